/*
 * Sizes every column of a file dialog's detail view but the name to its contents and gives the
 * name the rest. ShowColumnsWhole attaches one NameColumn object to the dialog's tree view. From
 * then on a resize of the viewport or of another column refits the name, and each showing of the
 * dialog widens it where needed and keeps it on the screen.
 */
#include "file_dialog_columns.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace qor::dbm {
namespace {

constexpr int kName = 0;
constexpr char kFitted[] = "qorColumnsShownWhole";

// The name column takes the room that the others leave in the view.
class NameColumn final : public QObject {
public:
  // The view is the QObject parent and deletes this object, so nobody else has to keep it.
  NameColumn(QFileDialog& dialog, QTreeView& view) : QObject(&view), dialog_(dialog), view_(view) {
    QHeaderView* header = view.header();
    // A stretched last section would take the room meant for the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(kName, QHeaderView::Interactive);
    for (int i = kName + 1; i < header->count(); ++i) header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    connect(header, &QHeaderView::sectionResized, this, [this](int section) {
      // Fit resizes the name section itself, so answering that signal would call Fit from within
      // its own resize.
      if (section != kName) Fit();
    });
    view.viewport()->installEventFilter(this);
    dialog.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == view_.viewport()) Fit();
    if (event->type() == QEvent::Show && watched == &dialog_) FitOnScreen();
    // The filter only watches; false lets the event go on to its object.
    return false;
  }

private:
  int LeastNameWidth() const { return view_.fontMetrics().horizontalAdvance(QString(16, QLatin1Char('n'))); }
  int OthersWidth() const {
    int width = 0;
    for (int i = kName + 1; i < view_.header()->count(); ++i) width += view_.header()->sectionSize(i);
    return width;
  }
  void Fit() {
    // A viewport of 700 pixels with 380 taken by the others leaves 320 for the name.
    view_.header()->resizeSection(kName, std::max(LeastNameWidth(), view_.viewport()->width() - OthersWidth()));
  }
  // Room for a name beside the longest size, type and date the model writes (its own formats), as far
  // as the screen has it: a dialog larger than its screen would hide its own buttons.
  void FitOnScreen() {
    const QFontMetrics metrics = view_.fontMetrics();
    const QLocale locale = QLocale::system();
    const int padding = 2 * metrics.horizontalAdvance(QStringLiteral("nn"));
    const int wanted = LeastNameWidth() + padding +
                       metrics.horizontalAdvance(locale.formattedDataSize(1023ll * 1024 * 1024 - 1)) + padding +
                       metrics.horizontalAdvance(QStringLiteral("html File")) + padding +
                       metrics.horizontalAdvance(locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)),
                                                                 QLocale::ShortFormat)) +
                       padding + view_.verticalScrollBar()->sizeHint().width();
    // The dialog grows by what the viewport lacks, since the parts around the view keep their
    // width: wanted 760, viewport 500 and dialog 800 give 1060. It is never narrowed here.
    QSize size(dialog_.width() + std::max(0, wanted - view_.viewport()->width()), dialog_.height());
    const QRect room = dialog_.screen() ? dialog_.screen()->availableGeometry() : QRect();
    if (room.isValid()) {
      // The frame is not known before the window manager has framed the window: its title bar at most.
      const QSize frame = dialog_.frameGeometry().size() - dialog_.size();
      const QSize decoration(std::max(frame.width(), 0), std::max(frame.height(), metrics.height() * 2));
      size = size.boundedTo(room.size() - decoration);
    }
    // The dialog's minimum size wins over the bound set by the screen.
    if (size != dialog_.size()) dialog_.resize(size.expandedTo(dialog_.minimumSize()));
    if (!room.isValid()) return;
    const QRect frame = dialog_.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1: a room from 0 to 1919 and a frame of 1000
    // allow 0 to 920. The inner max keeps the bounds in order when the frame is wider than the
    // room; the left edge then wins.
    const int left = std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1));
    const int top = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1));
    if (left != frame.left() || top != frame.top()) dialog_.move(left, top);
  }

  QFileDialog& dialog_;
  QTreeView& view_;
};

}  // namespace

void ShowColumnsWhole(QFileDialog& dialog) {
  if (dialog.property(kFitted).toBool()) return;
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  // The dialog is marked only after this check, so a call that comes before the view has its
  // columns does not block a later one.
  if (!view || view->header()->count() <= kName + 1) return;
  dialog.setProperty(kFitted, true);
  new NameColumn(dialog, *view);
}

}  // namespace qor::dbm
