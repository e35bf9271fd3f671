#pragma once
// The fields of one exchange file, read in the order of its format, each whole and as the kind it
// is: a whole number where the format writes one with "%d", a real, a real read into single
// precision, a face optics line of six fractions from 0 to 1.
//
// A file that holds as many fields as its format is read in field order, whatever its line breaks,
// as formatted input reads it. One that holds more or fewer is read line by line against the lines
// of its format, so that the line short of a field, or holding one too many, is named; one whose
// lines end with the format's last line but number one fewer lacks a line before it, which is named
// (with the others that it could be, where they hold as many fields of the same kind). Every refusal
// is a ShadingFailure (BadContent) that names the file, the field or line, and the line of a field
// whose value is refused; a field that is no finite number is "missing or invalid", without its line.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/face_optics_line.h"

namespace qor::shading {

// A line of a format: how many fields it holds, what they are, as a message names them, and whether
// they are fractions from 0 to 1 (a face optics line).
struct FormatLine {
  int fields = 0;
  const char* what = "";
  bool fractions = false;
};

class FieldReader {
public:
  // The format is kept by reference: a constant of the file.
  FieldReader(std::string path, std::string text, std::span<const FormatLine> format);
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  double Real(const char* field);
  // A real that is read into single precision: one that would round to infinity is refused.
  float Single(const char* field);
  // A whole number of 32-bit range, in any notation of a real ("1e5" is 100000).
  int Integer(const char* field);
  // Six fractions, each from 0 to 1, named by the face and their symbols.
  FaceOpticsLine Optics(const char* face);
  // The file holds nothing after the last field of its format.
  void End() const;

private:
  struct Token {
    std::string_view text;
    int line = 0;
  };

  // The next field's token; refused as missing when the file, or in a read by lines the line, has no
  // more. Done then counts the field, refusing a field too many on the file's line that it ends.
  const Token& Next();
  void Done();
  // Refuses a read by lines whose file lacks one line before the last of its format, naming it.
  void RefuseMissingLine() const;
  double Number(const Token& token, const std::string& field) const;
  [[noreturn]] void Refuse(const std::string& what) const;
  [[noreturn]] void OutOfRange(const Token& token, const std::string& field, double value, const char* range) const;

  std::string path_;
  std::string text_;
  std::span<const FormatLine> format_;
  std::vector<Token> tokens_;  // views into text_
  bool byLines_ = false;
  std::size_t next_ = 0;    // the next token
  std::size_t formatLine_ = 0;  // the line of the format being read
  int fieldsRead_ = 0;      // of that line
  int textLine_ = 0;        // the file's line that holds that line, in a read by lines
};

}  // namespace qor::shading
