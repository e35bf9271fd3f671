/*
 * Runs WriteOutput and StartViewer in a scratch folder and checks three results together: the
 * file's content, the command lines started and the boxes shown. The fixture's starts_ and boxes_
 * record the last two, so a test can tell a refusal by the writer, a failed write and a failed
 * start apart. File names are relative, so the tests depend on the current directory being that
 * folder.
 */
#include "optics/output_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "files/testing/child_process.h"
#include "files/testing/full_disk.h"
#include "optics/testing/optics_output_test_support.h"
#include "process/launcher.h"
#include "data/testing/spectra_folder.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

using optics_test::ReadText;

using OutputFile = optics_test::OutputFolderTest;

TEST_F(OutputFile, EachTargetWritesItsFileAndStartsItsCommandLine) {
  // The command lines are spelled out here rather than taken from the targets, so a changed
  // constant makes the test fail.
  const std::pair<OutputTarget, std::string> targets[] = {{kReportOutput, "notepad.exe report.tmp"},
                                                          {kTableOutput, "notepad.exe qortable.tmp"},
                                                          {kGraphOutput, "qorplot.exe "}};
  std::vector<std::string> expected;
  for (const auto& [target, commandLine] : targets) {
    WriteOutput(target, [](std::ostream& out) {
      out << 0.5 << '\n';
      return true;
    });
    EXPECT_EQ(ReadText(target.file), "0.5\n");
    expected.push_back(commandLine);
  }
  // The comparison covers the order too: one start per write, in the order of the calls.
  EXPECT_EQ(starts_->CommandLines(), expected);
  EXPECT_TRUE(boxes_->Boxes().empty());
}

// The first text has 37 characters and the second 7, so overwriting in place without truncation
// would leave 30 old characters behind.
TEST_F(OutputFile, ASecondWriteLeavesOnlyItsOwnContent) {
  WriteOutput(kReportOutput, [](std::ostream& out) {
    out << "--- first report, the longer one ---\n";
    return true;
  });
  WriteOutput(kReportOutput, [](std::ostream& out) {
    out << "second\n";
    return true;
  });
  EXPECT_EQ(ReadText("report.tmp"), "second\n");
  EXPECT_EQ(starts_->CommandLines().size(), 2u);
}

// A refused request leaves the file of the one before, which its viewer may still show.
TEST_F(OutputFile, AWriterThatDeclinesLeavesTheEarlierFileAsItWasAndStartsNothing) {
  WriteOutput(kTableOutput, [](std::ostream& out) {
    out << "the earlier table\n";
    return true;
  });
  WriteOutput(kTableOutput, [](std::ostream& out) {
    out << "lines before the refusal\n";
    return false;
  });
  EXPECT_EQ(ReadText("qortable.tmp"), "the earlier table\n");
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{"notepad.exe qortable.tmp"});
  // With no earlier file, a declined request must not create one, not even an empty one.
  std::filesystem::remove("qortable.tmp");
  WriteOutput(kTableOutput, [](std::ostream&) { return false; });
  EXPECT_FALSE(std::filesystem::exists("qortable.tmp"));
}

// The file is written before the viewer is started, so a failed start shows its box but does not
// remove the file. The writer here puts out nothing and still returns true, which counts as a
// complete, empty file.
TEST_F(OutputFile, AFailedStartShowsCannotExecuteWithTheCommandLine) {
  starts_->SetResult(false);
  WriteOutput(kGraphOutput, [](std::ostream&) { return true; });
  StartViewer("notepad.exe report.tmp");
  const auto boxes = boxes_->Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Cannot execute qorplot.exe ");
  EXPECT_EQ(boxes[1].text, "Cannot execute notepad.exe report.tmp");
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
  }
  EXPECT_TRUE(std::filesystem::exists("qorplot.tmp"));
}

TEST_F(OutputFile, AFileThatCannotBeOpenedIsNamedInABoxAndNoViewerIsStarted) {
  std::filesystem::create_directory("qortable.tmp");  // a folder in the file's place: no one can open it
  WriteOutput(kTableOutput, [](std::ostream& out) {
    out << "a table\n";
    return true;
  });
  EXPECT_TRUE(std::filesystem::is_directory("qortable.tmp"));
  EXPECT_TRUE(starts_->CommandLines().empty());
  const auto boxes = boxes_->Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The text ends at the name: a folder stands there, so no reason is added.
  EXPECT_EQ(boxes[0].text, "Cannot write the file qortable.tmp");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONWARNING);
}

TEST_F(OutputFile, AFileThatCannotBeWrittenToTheEndIsNamedInABoxAndNoViewerIsStarted) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "report.tmp");  // a device, whose every write would fail
  WriteOutput(kReportOutput, [](std::ostream& out) {
    out << "--- Report pane : clear --- \n";
    return true;
  });
  EXPECT_TRUE(starts_->CommandLines().empty());
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  // No reason follows the name here either, which shows that the device was recognised as no
  // regular file instead of failing during the write.
  EXPECT_EQ(boxes_->Boxes()[0].text, "Cannot write the file report.tmp");
}

// A disk with room for none or only a part of a report (a full disk, or a limit on the size of files,
// in a child process): the report is named as not written, the one before stays as it was, no part
// of the new one is left beside it, and no viewer is started.
TEST_F(OutputFile, AReportThatCannotBeWrittenWholeIsNamedAndTheOneBeforeStays) {
  const std::string before = "--- the report before ---\n";
  // Longer than the 4096 bytes of the larger cases, so there a first part fits and the rest does
  // not; with room 0 not even the first byte does.
  const std::string report(5256, '-');
  struct Case {
    std::size_t room;
    bool diskFull;  // else a limit on the size of files
    const char* reason;
  };
  const Case cases[] = {{0, false, "File too large"}, {4096, false, "File too large"},
                        {0, true, "the disk is full"}, {4096, true, "the disk is full"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.room) + " bytes, " + c.reason);
    // Written anew for each case and outside the child, so neither the size limit nor the full
    // disk applies to it.
    std::ofstream("report.tmp", std::ios::binary | std::ios::trunc) << before;
    // The lowered limit and the ignored signal end with the child. Boxes and starts recorded there
    // are not seen by the parent, so they come back as the answer text.
    const std::string answer = qor::files::testing::InChildProcess([&]() -> std::optional<std::string> {
      // By default this signal ends the process when a write passes the limit; ignored, the write
      // fails with an error that can be reported.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlim_t limit = c.diskFull ? RLIM_INFINITY : c.room;
      const rlimit fileSize{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return std::nullopt;
      // Declared outside the if so that the full disk lasts until WriteOutput has returned.
      std::optional<qor::files::testing::ScopedFullDisk> disk;
      if (c.diskFull) disk.emplace(c.room);
      WriteOutput(kReportOutput, [&](std::ostream& out) {
        out << report;
        return true;
      });
      std::string shown;
      for (const auto& box : boxes_->Boxes()) shown += box.caption + ": " + box.text + "\n";
      return shown + std::to_string(starts_->CommandLines().size()) + " started";
    });
    EXPECT_EQ(answer, std::string("Warning: Cannot write the file report.tmp: ") + c.reason + "\n0 started");
    EXPECT_EQ(ReadText("report.tmp"), before);
    // Counts names that contain report.tmp, so a leftover with an added prefix or suffix is found
    // too; the one allowed entry is the earlier report itself.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      entries += entry.path().filename().string().find("report.tmp") != std::string::npos;
    EXPECT_EQ(entries, 1u);
  }
}

}  // namespace

}  // namespace qor::calc
