// The component library CoatGrade: the coating-class helper.

#include <array>

#include "automation/automation_string.h"
#include "automation/component_server.h"
#include "automation/property_check.h"
#include "coatgrade/coatgrade.h"

namespace qor::CoatGrade {
namespace {

// CoatingErrorText and CheckCoating: the description of each error offset, and the raise.
const automation::PropertyChecker& Checks() {
  static const automation::PropertyChecker checker(
      kCoatGradeSource, {{kNotAValidCoatingClassLetter, "This is not a valid coating class letter."},
                         {kNotAValidCoatingClass, "This is not a valid coating class."}});
  return checker;
}

void CheckCoating(bool condition, automation::ErrorNumber number) {
  Checks().CheckProperty(condition, number);
}

// Letter code of a character: its place in the alphabet for 'A' to 'Z'.
CoatingCodeLetters LetterCode(char16_t character) {
  return CoatingCodeLetters{static_cast<std::int32_t>(character) - 'A' + 1};
}

char16_t UpperCase(char16_t character) {
  return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A') : character;
}

class CoatGradeObject final : public CoatGrade_Class {
public:
  bool ValidCoatingClassLetter(CoatingCodeLetters Letter) const override {
    switch (Letter) {
      case CoatingCodeLetters::CoatGrade_A:
      case CoatingCodeLetters::CoatGrade_B:
      case CoatingCodeLetters::CoatGrade_C:
      case CoatingCodeLetters::CoatGrade_D:
      case CoatingCodeLetters::CoatGrade_S:
      case CoatingCodeLetters::CoatGrade_U:
      case CoatingCodeLetters::CoatGrade_X:
        return true;
      default:
        return false;
    }
  }

  bool ValidCoatingClass(const std::string& TestString) const override {
    const std::u16string text = automation::ToUtf16(TestString);
    if (text.size() != 2) return false;
    for (char16_t character : text) {
      if (!ValidCoatingClassLetter(LetterCode(character))) return false;
    }
    return true;
  }

  std::string ConvertCodeToString(CoatingCodeLetters Letter1, CoatingCodeLetters Letter2) const override {
    std::string text;
    for (CoatingCodeLetters letter : {Letter1, Letter2}) {
      const std::int64_t character = 64 + static_cast<std::int64_t>(letter);
      if (character < 0 || character > 255) {
        throw automation::PlatformError(automation::kInvalidProcedureCall, kCoatGradeSource);
      }
      text += static_cast<char>(character);
    }
    // Only class letters, all of them ASCII, make a valid text, so the text of other codes (which
    // would need their 8-bit characters) is never handed out.
    CheckCoating(ValidCoatingClassLetter(Letter1) && ValidCoatingClassLetter(Letter2),
                 kNotAValidCoatingClassLetter);
    return text;
  }

  void ConvertStringToCode(const std::string& CodeString, CoatingCodeLetters& Letter1,
                           CoatingCodeLetters& Letter2) const override {
    CheckCoating(ValidCoatingClass(CodeString), kNotAValidCoatingClass);
    const std::u16string text = automation::ToUtf16(CodeString);
    Letter1 = LetterCode(UpperCase(text.front()));
    Letter2 = LetterCode(UpperCase(text.back()));
  }
};

std::unique_ptr<automation::Object> NewCoatGrade() { return std::make_unique<CoatGradeObject>(); }

constexpr std::array<automation::ComponentClass, 1> kClasses{{
    {kCoatGradeClassId, "CoatGrade.CoatGrade_Class", &NewCoatGrade},
}};

}  // namespace
}  // namespace qor::CoatGrade

QOR_COMPONENT_SERVER(qor::CoatGrade::kClasses);
