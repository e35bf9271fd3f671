// grab_screen FILE: writes a picture of the whole screen to FILE (PNG), for a look at the plot window
// under a virtual X server; see screenshot.sh.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: grab_screen FILE\n";
    return 2;
  }
  if (!QGuiApplication::primaryScreen()->grabWindow(0).save(argv[1], "PNG")) {
    std::cerr << "grab_screen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
