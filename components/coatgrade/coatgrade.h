#pragma once
// CoatGrade.CoatGrade_Class: validates and converts the two-letter coating classes of EN 1096 that a
// pane carries in the column coatingcode. A class is two letters, each from A, B, C, D, S, U, X, in
// upper case. Created by class identifier (kCoatGradeClassId); the object holds no state.

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/object.h"

namespace qor::CoatGrade {

inline constexpr std::string_view kCoatGradeClassId = "{BD5CB8FD-5877-412A-94C0-0F89C9E3D186}";

// The code of a letter is its place in the alphabet; seven of them are class letters.
enum class CoatingCodeLetters : std::int32_t {
  CoatGrade_A = 1,
  CoatGrade_B = 2,
  CoatGrade_C = 3,
  CoatGrade_D = 4,
  CoatGrade_S = 19,
  CoatGrade_U = 21,
  CoatGrade_X = 24,
};

// Offsets of the component's errors above the interface-error base; raised with the source "CoatGrade".
enum class CoatGrade_ErrorNumbers : std::int32_t {
  NotAValidCoatingClassLetter = 1,
  NotAValidCoatingClass = 2
};
inline constexpr char kCoatGradeSource[] = "CoatGrade";
inline constexpr automation::ErrorNumber kNotAValidCoatingClassLetter = automation::InterfaceError(1);
inline constexpr automation::ErrorNumber kNotAValidCoatingClass = automation::InterfaceError(2);

class CoatGrade_Class : public automation::Object {
public:
  // True for the seven class-letter codes 1, 2, 3, 4, 19, 21 and 24; never fails.
  virtual bool ValidCoatingClassLetter(CoatingCodeLetters Letter) const = 0;
  // True for a text of exactly two characters, each a class letter (case-sensitive); never fails.
  virtual bool ValidCoatingClass(const std::string& TestString) const = 0;
  // The two letters of the codes: (CoatGrade_X, CoatGrade_X) gives "XX". A code without an 8-bit
  // character (64 + code outside 0 to 255) raises 5; a code that is not a class letter raises
  // kNotAValidCoatingClassLetter.
  virtual std::string ConvertCodeToString(CoatingCodeLetters Letter1, CoatingCodeLetters Letter2) const = 0;
  // The codes of the first and last letter of a valid class; a text that is not one raises
  // kNotAValidCoatingClass and leaves both letters unchanged.
  virtual void ConvertStringToCode(const std::string& CodeString, CoatingCodeLetters& Letter1,
                                   CoatingCodeLetters& Letter2) const = 0;
};

}  // namespace qor::CoatGrade
