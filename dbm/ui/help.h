#pragma once
// The program's help: an HTML file beside the program, opened at its first topic with the desktop's
// program for HTML from Help > Contents and by F1 in any window of the program. When no program can
// show it (none is installed, or it fails), a box says that the help could not be opened and where
// the help file is.

#include <QObject>

#include <string>

namespace qor::dbm {

inline constexpr char kHelpFileName[] = "QOR database manager help.html";

// The help file in the running program's folder.
std::string HelpFilePath();

// The text of the box shown when the help could not be opened.
std::string HelpFailureText();

void ShowHelpContents();

// Opens the help when F1 is pressed in any window of the application, while the object lives.
class HelpKey : public QObject {
public:
  explicit HelpKey(QObject& application);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qor::dbm
