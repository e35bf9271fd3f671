// The gauge in a program without a Qt application (a console program): the styles without a window
// work, a style with a window is refused instead of ending the process.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "taskmeter/taskgauge.h"

namespace qor::tgxProject {
namespace {

using automation::Raises;

TEST(TaskGaugeWithoutQtApplication, OnlyStylesWithoutWindowStart) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  automation::ScopedTestRegistry registry{{TASKMETER_LIBRARY}};
  auto gauge = automation::CreateObject<TaskGauge>(kTaskGaugeClassId);
  for (const tgxWindowStyle style : {tgxWindowStyle::WindowNoCancelButton, tgxWindowStyle::WindowWithCancelButton}) {
    gauge->SetWindowStyle(style);
    EXPECT_TRUE(Raises([&] { gauge->StartTask(); },
                       {429, "A progress window needs the program's QApplication.", "TaskGauge"}));
    EXPECT_TRUE(Raises([&] { gauge->SetStatusText("x"); },
                       {0x800403E9, "Task has not been started or has been stopped.", "TaskGauge"}));
  }
  gauge->SetWindowStyle(tgxWindowStyle::NoWindow);
  gauge->StartTask();
  gauge->SetPercentage(50);
  EXPECT_EQ(gauge->Percentage(), 50);
  gauge->StopTask();
}

}  // namespace
}  // namespace qor::tgxProject
