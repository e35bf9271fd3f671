/*
 * Opens the modal text file question as a caller would and checks its answer, the confirmation box
 * it may raise and its layout. Ask runs the question and hands the open dialog to a callback,
 * which has to end by closing it, because the call under test returns only then. Message boxes
 * raised meanwhile go to the recording presenter boxes_, which replies with an answer queued
 * beforehand and lets the test inspect the box afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <string>

#include "text_file_options_dialog.h"
#include "text_file_type.h"
#include "ui/message_box.h"
#include "ui/modal_dialog_test.h"
#include "ui/qt_test_application.h"

namespace qor::dbm {
namespace {

// Compared as a whole string, so it has to match the text in dlgTextFileOptions::closeEvent
// character for character.
const std::string kCloseQuestion =
    "This will cancel the operation. Are you sure you want to close this window without making a choice?";

class TextFileTypeTest : public ::testing::Test {
protected:
  // Asks the question; once the dialog is open, act works on it.
  int Ask(const std::function<void(QDialog&)>& act, QWidget* owner = nullptr) {
    // The answers are 0, 1 and 2, so -1 keeps a question that never returned from passing for a
    // cancel, which is 0.
    int answer = -1;
    EXPECT_TRUE(ui::WhileModal([&] { answer = TextFileType(owner); }, act));
    return answer;
  }

  // Finds the button by the object name the dialog's constructor gives it. click() runs the
  // connected slot before it returns, so after OK or Cancel the answer is already set.
  static void Click(QDialog& dialog, const char* name) { dialog.findChild<QAbstractButton*>(name)->click(); }
  static void PressKey(QDialog& dialog, int key) {
    // Sent straight to the dialog, so keyboard focus plays no part: QDialog turns Return into a
    // click of its default button and Escape into reject().
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
  }

  QApplication& application_ = ui::TestApplication();
  ui::ScopedRecordingPresenter boxes_;
};

TEST_F(TextFileTypeTest, ButtonsAnswerWithoutAQuestion) {
  const struct {
    const char* name;
    std::function<void(QDialog&)> act;
    int answer;
  } cases[] = {
      {"OK untouched", [](QDialog& d) { Click(d, "OKButton"); }, kPaneTextFiles},
      {"shading data, OK",
       [](QDialog& d) {
         Click(d, "optTextFileType1");
         Click(d, "OKButton");
       },
       kShadingTextFiles},
      {"shading data, then pane data, OK",
       [](QDialog& d) {
         // The two option buttons share a parent and so exclude each other: checking the first
         // again unchecks the second, and OK reads only the first.
         Click(d, "optTextFileType1");
         Click(d, "optTextFileType0");
         Click(d, "OKButton");
       },
       kPaneTextFiles},
      {"shading data, Enter", [](QDialog& d) {
         Click(d, "optTextFileType1");
         PressKey(d, Qt::Key_Return);
       },
       kShadingTextFiles},
      {"Cancel", [](QDialog& d) { Click(d, "CancelButton"); }, kNoTextFileType},
      {"shading data, Cancel",
       [](QDialog& d) {
         Click(d, "optTextFileType1");
         Click(d, "CancelButton");
       },
       kNoTextFileType},
      {"Esc", [](QDialog& d) { PressKey(d, Qt::Key_Escape); }, kNoTextFileType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ask(c.act), c.answer);
    // These cases end in OKButton_Click or CancelButton_Click, which set ChoiceMade before done(),
    // so no confirmation may appear. That includes Esc, which arrives there through reject().
    EXPECT_TRUE(boxes_->Boxes().empty());
  }
}

TEST_F(TextFileTypeTest, ClosingWithoutChoiceAsksAndYesCancels) {
  QDialog* seen = nullptr;
  // Queued before the question, because the box is raised inside close() and needs its reply at
  // once.
  boxes_->QueueAnswer(ui::IDYES);
  EXPECT_EQ(Ask([&](QDialog& d) {
              seen = &d;
              // A checked option is not yet a choice: ChoiceMade stays false until OK or Cancel,
              // so closing still asks, and Yes gives 0 rather than 2.
              Click(d, "optTextFileType1");
              d.close();
            }),
            kNoTextFileType);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  const ui::Box box = boxes_->Boxes().front();
  EXPECT_EQ(box.text, kCloseQuestion);
  EXPECT_EQ(box.caption, "QOR");
  EXPECT_EQ(box.Buttons(), (std::vector<int>{ui::IDYES, ui::IDNO, ui::IDCANCEL}));
  // MB_DEFBUTTON3 selects the third of Yes, No and Cancel, so Enter in the box leaves the dialog
  // open.
  EXPECT_EQ(box.DefaultButton(), ui::IDCANCEL);
  EXPECT_EQ(box.BoxIcon(), ui::Icon::None);
  // Only the address is compared: the dialog was a local object of TextFileType() and no longer
  // exists here.
  EXPECT_EQ(box.owner, static_cast<QWidget*>(seen));
}

TEST_F(TextFileTypeTest, NoOrCancelToTheQuestionKeepsTheDialogWithItsChoice) {
  // closeEvent tests for IDYES alone, so both other replies must take the path that ignores the
  // event.
  for (const int refusal : {ui::IDNO, ui::IDCANCEL}) {
    SCOPED_TRACE(refusal);
    // Drops the box of the previous round, so that the count of 1 below holds in each round.
    boxes_->Clear();
    boxes_->QueueAnswer(refusal);
    EXPECT_EQ(Ask([](QDialog& d) {
                Click(d, "optTextFileType1");
                d.close();
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(d.findChild<QRadioButton*>("optTextFileType1")->isChecked());
                // Ends the modal loop that the refused close left running; without it Ask would
                // not return.
                Click(d, "OKButton");
              }),
              kShadingTextFiles);
    EXPECT_EQ(boxes_->Boxes().size(), 1u);
  }
}

TEST_F(TextFileTypeTest, EveryQuestionStartsWithPaneDataSelected) {
  Ask([](QDialog& d) {
    Click(d, "optTextFileType1");
    Click(d, "OKButton");
  });
  // A second call builds a second dialog, so the shading choice confirmed above must not show
  // here.
  Ask([](QDialog& d) {
    EXPECT_TRUE(d.findChild<QRadioButton*>("optTextFileType0")->isChecked());
    EXPECT_FALSE(d.findChild<QRadioButton*>("optTextFileType1")->isChecked());
    Click(d, "CancelButton");
  });
}

TEST_F(TextFileTypeTest, DialogIsAFixedModalDialogOverItsOwner) {
  QWidget owner;
  owner.show();
  Ask(
      [&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), &owner);
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.windowTitle(), "Text file type");
        EXPECT_EQ(d.windowType(), Qt::Dialog);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // 4695 by 1230 twips at 2760, 3750, 15 twips to a pixel.
        EXPECT_EQ(d.size(), QSize(313, 82));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        // PlaceOverOwner leaves the dialog here because the owner's frame holds all of it: x from
        // 184 to 497 and y from 250 to 332, plus the dialog's own frame.
        EXPECT_EQ(d.pos(), QPoint(184, 250));
        // Pixels, the constructor's twips divided by 15: 120, 240, 2055, 255 becomes 8, 16, 137,
        // 17.
        const struct {
          const char* name;
          const char* caption;
          QRect geometry;
        } controls[] = {{"optTextFileType0", "Spectral pane data", {8, 16, 137, 17}},
                        {"optTextFileType1", "Spectral shading data", {8, 40, 137, 17}},
                        {"OKButton", "OK", {216, 8, 81, 25}},
                        {"CancelButton", "Cancel", {216, 40, 81, 25}}};
        for (const auto& control : controls) {
          SCOPED_TRACE(control.name);
          auto* button = d.findChild<QAbstractButton*>(control.name);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->text(), control.caption);
          // As designed, only wider where the font needs room for the caption.
          EXPECT_EQ(button->pos(), control.geometry.topLeft());
          EXPECT_EQ(button->height(), control.geometry.height());
          EXPECT_EQ(button->width(), std::max(control.geometry.width(), button->sizeHint().width()));
        }
        // Place may widen a control for its caption, so the longer of the two option captions is
        // checked not to run into OK.
        EXPECT_LT(d.findChild<QWidget*>("optTextFileType1")->geometry().right(),
                  d.findChild<QWidget*>("OKButton")->x());
        EXPECT_TRUE(d.findChild<QPushButton*>("OKButton")->isDefault());
        Click(d, "OKButton");
      },
      &owner);
}

// Where the designed place is not over the owner (a window moved away, or a screen scaled so that
// the designed place lies elsewhere), the dialog stands centred over its owner.
TEST_F(TextFileTypeTest, AnOwnerAwayFromTheDesignedPlaceHasTheDialogCentredOverIt) {
  QWidget owner;
  // The left edge at 400 lies to the right of the designed 184, so the owner cannot contain the
  // designed place and the centring branch runs.
  owner.setGeometry(400, 300, 380, 260);
  owner.show();
  Ask(
      [&](QDialog& d) {
        EXPECT_TRUE(owner.frameGeometry().contains(d.frameGeometry()));
        // QRect::center() rounds to whole pixels, so an odd width centred on an even one may be a
        // pixel off.
        EXPECT_LE((d.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 1);
        Click(d, "CancelButton");
      },
      &owner);
}

}  // namespace
}  // namespace qor::dbm
