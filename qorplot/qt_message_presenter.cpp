/*
 * Shows a box as a modal Qt dialog and turns the button pressed back into the box's own answer id.
 * The table kButtons is read by id on the way in and by button on the way out, so neither column
 * may repeat a value.
 */
#include "qt_message_presenter.h"

#include <QMessageBox>
#include <QWidget>
#include <utility>

namespace qor::plot {
namespace {

constexpr std::pair<int, QMessageBox::StandardButton> kButtons[] = {
    {ui::IDOK, QMessageBox::Ok},       {ui::IDCANCEL, QMessageBox::Cancel}, {ui::IDABORT, QMessageBox::Abort},
    {ui::IDRETRY, QMessageBox::Retry}, {ui::IDIGNORE, QMessageBox::Ignore}, {ui::IDYES, QMessageBox::Yes},
    {ui::IDNO, QMessageBox::No}};

QMessageBox::StandardButton ButtonOf(int answer) {
  for (const auto& [id, button] : kButtons)
    if (id == answer) return button;
  // An id without a row is shown as Ok, and Show then answers IDOK.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::Error: return QMessageBox::Critical;
    case ui::Icon::Question: return QMessageBox::Question;
    case ui::Icon::Warning: return QMessageBox::Warning;
    case ui::Icon::Information: return QMessageBox::Information;
    case ui::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int QtMessagePresenter::Show(const ui::Box& box) {
  // The cast is not checked at run time: an owner must be a QWidget or null.
  QMessageBox dialog(IconOf(box.BoxIcon()), QString::fromStdString(box.caption), QString::fromStdString(box.text),
                     QMessageBox::NoButton, static_cast<QWidget*>(box.owner));
  for (const int answer : box.Buttons()) dialog.addButton(ButtonOf(answer));
  // Qt looks the default up among the buttons already added, so this must follow the loop.
  dialog.setDefaultButton(ButtonOf(box.DefaultButton()));
  const int pressed = dialog.exec();
  for (const auto& [id, button] : kButtons)
    if (button == pressed) return id;
  return box.DefaultButton();
}

}  // namespace qor::plot
