/*
 * Builds a window of fixed size, paints its client area and turns menu picks and direct calls into
 * commands. Both routes meet in Execute, which handles About and exit itself and passes other
 * commands to RunLibraryCommand, with a callback that leads to SetStatus. SetStatus stores the
 * text in status_, which the canvas reads at its next paint. The menu comes from a separate call
 * of AttachMenu, so a window can also run commands without one.
 */
#include "probe_window.h"

#include <QMenuBar>
#include <QPainter>

#include "about_box.h"
#include "commands.h"
#include "probe_icon.h"

namespace probe {
namespace {

// The client area: the icon at (120, 80) and the status text centred on the bottom edge.
class Canvas : public QWidget {
public:
  Canvas(QWidget* parent, const QString& status) : QWidget(parent), status_(status) {
    // Qt fills the widget with the palette's Window colour before paintEvent, which therefore
    // never has to erase the previous text.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(120, 80, ProbeIcon());
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, status_);
  }

private:
  // Refers to the window's own string, so a new status needs only a repaint. A temporary passed to
  // the constructor would leave it dangling.
  const QString& status_;
};

struct MenuItem {
  int command;
  const char* caption;
};

}  // namespace

ProbeWindow::ProbeWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      registration_(static_cast<QWidget*>(this), qor::calc::kDriverWindowClass, qor::calc::kDriverWindowTitle) {
  setObjectName(qor::calc::kDriverWindowClass);
  setWindowTitle(qor::calc::kDriverWindowTitle);
  setWindowIcon(ProbeIcon());
  setAttribute(Qt::WA_DeleteOnClose);  // closing destroys the window, which ends its registration
  setFixedSize(300, 250);
  setCentralWidget(new Canvas(this, status_));
}

void ProbeWindow::AttachMenu() {
  struct Popup {
    const char* title;
    std::initializer_list<MenuItem> items;
  };
  const Popup popups[] = {
      {"&File", {{kExit, "E&xit"}}},
      {"&Calculate",
       {{kCalcRCPane, "RC of &Pane"},
        {kCalcRCLayer, "RC of &Layer"},
        {kCalcRCShading, "RC of &Shading"},
        {kCreateGraphShading, "&Graph Shading"},
        {kCalcAllTranspSys, "All of &Transparent_system"},
        {kCreateGraphTranspSys, "Graph  Transparent_system"},
        {kCreateTableTranspSys, "Table  Transparent_system"},
        {kCreateTableTranspSysSolAbs, "TableSolAbs Transparent_system"},
        {kCalcAllWindowSystem, "&All of Window_system"},
        {kCreateTableWindowSysSolAbs, "TableSolAbs &Window_system"}}},
      {"&Help", {{kAbout, "&About"}}},
  };
  QMenuBar* bar = menuBar();
  bar->setObjectName("CalculateMenu");
  for (const Popup& popup : popups) {
    QMenu* menu = bar->addMenu(popup.title);
    for (const MenuItem& item : popup.items) {
      // Captured by value: popups and its items are gone when an action is triggered later.
      const int command = item.command;
      connect(menu->addAction(item.caption), &QAction::triggered, this, [this, command] { Execute(command, 0); });
    }
  }
}

void ProbeWindow::Execute(int command, std::uint32_t parameter) {
  if (command == kAbout) {
    AboutBox(this).exec();
  } else if (command == kExit) {
    // With WA_DeleteOnClose Qt defers the deletion to the event loop, so this object still exists
    // when close() returns.
    close();
  } else {
    RunLibraryCommand(command, parameter, [this](const std::string& text) { SetStatus(text); });
  }
}

void ProbeWindow::SetStatus(const std::string& text) {
  status_ = QString::fromStdString(text);
  centralWidget()->update();  // the next paint shows the new text
}

}  // namespace probe
