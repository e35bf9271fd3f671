#include "line_break_places.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace qor::dbm {
namespace {

// The text with its places shown as '|'.
QString Marked(const QString& text) {
  QString marked = WithLineBreakPlaces(text);
  marked.replace(QChar(0x200B), QLatin1Char('|'));
  return marked;
}

// The letters of a plain word with a place between each two.
QString EveryLetterApart(const QString& word) {
  QString apart;
  for (const QChar letter : word) apart += (apart.isEmpty() ? QString() : QStringLiteral("|")) + letter;
  return apart;
}

// A long path breaks after its separators; a name in it too long for a line after its own ('_', '-',
// '.'), and a piece of that still too long anywhere.
TEST(LineBreakPlaces, LongWordsBreakAfterTheirSeparatorsAndPartsTooLongForALineAnywhere) {
  const QString longName = QString(45, QLatin1Char('n')) + QStringLiteral(".mdb");
  const struct {
    QString text, marked;
  } cases[] = {
      {QStringLiteral("Could not find file 'C:\\short\\path.mdb'."),
       QStringLiteral("Could not find file 'C:\\short\\path.mdb'.")},
      {QStringLiteral("The database /home/user/products/2024/catalogue/qordata.mdb is held"),
       QStringLiteral("The database /home/|user/|products/|2024/|catalogue/|qordata.mdb is held")},
      {QStringLiteral("/srv/long_folder_of_the_product_catalogue_2024/x.mdb"),
       QStringLiteral("/srv/|long_|folder_|of_|the_|product_|catalogue_|2024/|x.mdb")},
      {QStringLiteral("/data/") + longName,
       QStringLiteral("/data/|") + EveryLetterApart(QString(45, QLatin1Char('n'))) + QStringLiteral(".|mdb")},
      {QStringLiteral("line one\r\n\r\nline two"), QStringLiteral("line one\r\n\r\nline two")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marked(c.text).toStdString(), c.marked.toStdString());
    EXPECT_EQ(WithoutLineBreakPlaces(WithLineBreakPlaces(c.text)).toStdString(), c.text.toStdString());
  }
}

// A letter with its accent, and a character beyond 16 bits, are never parted.
TEST(LineBreakPlaces, TheCharactersOfOneLetterStayTogether) {
  const QString accented = QStringLiteral("e\u0301");            // é as e and a combining accent
  const QString beyond = QString::fromUcs4(U"\U0001F3E0", 1);  // a house, two 16-bit units
  QString word;
  for (int i = 0; i < 30; ++i) word += accented + beyond;
  const QStringList letters = WithLineBreakPlaces(word).split(QChar(0x200B));
  ASSERT_EQ(letters.size(), 60);
  for (qsizetype i = 0; i < letters.size(); ++i) EXPECT_EQ(letters[i], i % 2 == 0 ? accented : beyond) << i;
}

}  // namespace
}  // namespace qor::dbm
