// The plot program end to end: started as a separate process in a folder with "qorplot.tmp".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "curve_style.h"
#include "test_support.h"

namespace qor::plot {
namespace {

using ::testing::HasSubstr;

// These tests launch the plot program as a child process and judge it by its exit code, its
// printed text and the picture left on disk. A test first puts a graph file, good or bad, in the
// fixture's temporary folder, then calls Start, which runs the program there and returns exit code
// and standard error together as a ProgramRun. The codes expected are 0 for success, 1 for a graph
// or picture that fails and 2 for a wrong command line; -1 marks a process that did not end
// normally.
struct ProgramRun {
  int exitCode = -1;
  std::string errors;
};

class Qorplot : public ::testing::Test {
protected:
  void SetUp() override {
    // The first test creates the application and the later ones share it, as Qt allows one per
    // process.
    test::EnsureApplication();
    // A fatal failure in SetUp keeps the test body from running without a folder.
    ASSERT_TRUE(folder_.isValid());
  }

  // Runs the program off screen in the folder, with the environment less the variables of removed.
  ProgramRun Start(const QStringList& arguments, const QStringList& removed = {}) {
    QProcess process;
    process.setWorkingDirectory(folder_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Removal follows the insert, so a name in removed wins even over the platform setting above.
    for (const QString& name : removed) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(QORPLOT_PROGRAM, arguments);
    // An ASSERT cannot stand here, because it needs a function that returns void.
    EXPECT_TRUE(process.waitForFinished(60000));
    // The exit code means something only after a normal exit, so a crash becomes -1 and cannot
    // pass for an expected 1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
  }

  void PutGraphFile(const std::filesystem::path& source) {
    std::filesystem::copy_file(source, Path("qorplot.tmp").toStdString(), std::filesystem::copy_options::overwrite_existing);
  }
  void PutGraphText(const std::string& text) {
    QFile file(Path("qorplot.tmp"));
    // A failed ASSERT leaves only this method; the calling test would go on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text reaches the disk at the latest when file closes at the end of the method, before
    // Start runs.
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  QString Path(const char* name) const { return folder_.filePath(name); }

  QTemporaryDir folder_;
};

TEST_F(Qorplot, WritesAPictureOfTheRequestedSizeWithTheCurvesInIt) {
  PutGraphFile(QORPLOT_TESTDATA "/spectral_graph.tmp");
  const ProgramRun run = Start({"--png", "graph.png", "--size", "720x450"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const QImage image(Path("graph.png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(720, 450));
  // More than two colours rules out a blank picture and one with a single pen on its background.
  EXPECT_GT(test::DistinctColours(image), 2u);
  // Far more pixels than the legend's short stretch of each pen.
  for (std::size_t c = 0; c < 2; ++c) EXPECT_GT(test::CountPixelsNear(image, CurvePen(c).color()), 300) << "curve " << c;
}

// Without XDG_RUNTIME_DIR (a root shell, a container, cron) the toolkit's runtime folder is chosen
// quietly: a picture written prints nothing.
TEST_F(Qorplot, WithoutXdgRuntimeDirAPictureIsWrittenWithoutAWordOnStandardError) {
  PutGraphFile(QORPLOT_TESTDATA "/spectral_graph.tmp");
  const ProgramRun run = Start({"--png", "graph.png"}, {"XDG_RUNTIME_DIR"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_FALSE(QImage(Path("graph.png")).isNull());
}

TEST_F(Qorplot, ABadGraphFileIsReportedAndWritesNoPicture) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the file is empty"},
      {"ncurves= 2\nnpoints= 1\nT\nx\ny\na\nb\nlegpos= 18 10 \n300.0000 0.5 \n", "line 9: expected 3 numbers"},
  };
  for (const auto& [text, reason] : cases) {
    // Opening for writing truncates, so nothing of the previous case's text remains.
    PutGraphText(text);
    const ProgramRun run = Start({"--png", "graph.png"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.errors, HasSubstr("qorplot.tmp"));
    EXPECT_THAT(run.errors, HasSubstr(reason));
    EXPECT_FALSE(QFile::exists(Path("graph.png")));
  }
}

TEST_F(Qorplot, AMissingGraphFileIsReported) {
  const ProgramRun run = Start({"--png", "graph.png"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("cannot be opened"));
}

TEST_F(Qorplot, APictureThatCannotBeWrittenIsReported) {
  PutGraphFile(QORPLOT_TESTDATA "/spectral_graph.tmp");
  const ProgramRun run = Start({"--png", "no-such-folder/graph.png"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("Cannot write the picture \"no-such-folder/graph.png\""));
}

// A range one denormal wide gets an axis; values near the largest double are refused, no picture.
TEST_F(Qorplot, DegenerateRangesArePlottedAndValuesBeyondAPlotAreRefused) {
  const std::string head = "ncurves= 1\nnpoints= 2\nT\nx\ny\na\nlegpos= 18 10 \n";
  // 5e-324 is the smallest positive double: half of it already rounds to 0, so dividing this range
  // into steps fails without special care.
  PutGraphText(head + "0 0 \n5e-324 5e-324 \n");
  ProgramRun run = Start({"--png", "graph.png", "--size", "600x400"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(QImage(Path("graph.png")).size(), QSize(600, 400));

  PutGraphText(head + "0 0.5 \n1 1.7e308 \n");
  // The picture gets a new name because graph.png still exists from the first run.
  run = Start({"--png", "huge.png"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("line 9: \"1.7e308\" is beyond what a plot can show"));
  EXPECT_FALSE(QFile::exists(Path("huge.png")));
}

// The graph file's name holding a pipe, a device or a folder: the program says so and writes no picture.
TEST_F(Qorplot, WhatIsNoRegularFileAtTheGraphFilesNameIsRefused) {
  const std::filesystem::path graph = Path("qorplot.tmp").toStdString();
  // Opening a pipe that has no writer blocks, and /dev/zero has no end, so a program that simply
  // read the name would hang until the timeout in Start.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { ASSERT_EQ(mkfifo(graph.c_str(), 0600), 0); }, "a named pipe"},
      {[&] { std::filesystem::create_symlink("/dev/zero", graph); }, "a device"},
      {[&] { std::filesystem::create_directory(graph); }, "a folder"},
  };
  for (const auto& [make, kind] : cases) {
    make();
    const ProgramRun run = Start({"--png", "graph.png"});
    EXPECT_EQ(run.exitCode, 1) << kind;
    EXPECT_THAT(run.errors, HasSubstr("qorplot.tmp\": it is " + kind + ", not a file"));
    EXPECT_FALSE(QFile::exists(Path("graph.png")));
    // The name must be free for the next case. For the symbolic link this removes the link, not
    // the device.
    std::filesystem::remove(graph);
  }
}

TEST_F(Qorplot, HelpPrintsTheUsageAndSucceeds) {
  for (const char* option : {"--help", "-h"}) {
    QProcess process;
    // Start is not used here because it returns standard error, while the usage is expected on
    // standard output.
    process.start(QORPLOT_PROGRAM, {option});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string usage = process.readAllStandardOutput().toStdString();
    EXPECT_THAT(usage, HasSubstr("usage: qorplot"));
    EXPECT_THAT(usage, HasSubstr("--png FILE [--size WxH]"));
  }
}

TEST_F(Qorplot, AWrongCommandLineShowsTheUsage) {
  // The folder holds no graph file, which would give 1, so a 2 shows that the command line is
  // judged first.
  const ProgramRun run = Start({"--size", "10x10"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.errors, HasSubstr("usage: qorplot"));
}

}  // namespace
}  // namespace qor::plot
