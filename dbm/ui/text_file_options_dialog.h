#pragma once
// The dialog "Text file type": two option buttons, pane or shading files, with OK and Cancel. Leaving
// it by its close button (or the system menu) without a choice asks whether to cancel the operation;
// Esc is the Cancel button.

#include <QDialog>

class QCloseEvent;
class QPushButton;
class QRadioButton;

namespace qor::dbm {

class dlgTextFileOptions : public QDialog {
  Q_OBJECT

public:
  // A fresh dialog, "Spectral pane data" selected.
  explicit dlgTextFileOptions(QWidget* owner = nullptr);

  // Shows the dialog modally over its owner's window and, once it has closed, returns the answer:
  // kPaneTextFiles, kShadingTextFiles or kNoTextFileType (text_file_type.h).
  int TextFileType();

  // Esc: the Cancel button.
  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void PlaceOverOwner();
  void OKButton_Click();
  void CancelButton_Click();

  QRadioButton* optTextFileType[2];
  QPushButton* OKButton;
  QPushButton* CancelButton;
  int Result;
  bool ChoiceMade;
};

}  // namespace qor::dbm
