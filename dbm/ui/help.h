#pragma once
// The program's help: an HTML file beside the program, opened at its first topic with the platform's
// viewer from Help > Contents and by F1 in any window of the program. A file that cannot be shown is
// reported by the viewer; the program shows nothing of its own.

#include <QObject>

#include <string>

namespace qor::dbm {

inline constexpr char kHelpFileName[] = "QOR database manager help.html";

// The help file in the running program's folder.
std::string HelpFilePath();

void ShowHelpContents();

// Opens the help when F1 is pressed in any window of the application, while the object lives.
class HelpKey : public QObject {
public:
  explicit HelpKey(QObject& application);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qor::dbm
