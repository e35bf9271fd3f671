// Drives the real qorprobe, off screen, against the recording stand-in of the calculation library.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "process/process_environment.h"
#include "test_scratch_folder.h"
#include "testing/probe_run.h"

namespace {

using probe::testing::ProbeRun;
using probe::testing::RunEnvironment;
using probe::testing::RunProbe;
using probe::testing::RunProgram;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Names the owner by window class and title, as the records of boxes do. The leading blank lets it
// be appended straight to a box's text or title.
const std::string kOwner = " owner=QorWClass 'Calculating Window Properties'";

// Expected in two places: as the first line of the help and directly after the warning about an
// unknown pair.
const std::string kUsageLine = "usage: qorprobe OBJECT FUNCTION ID FLAGS";

// The driver as a script or an ssh session starts it: no display and no Qt platform chosen, and the
// recording stand-in of the library.
ProbeRun RunWithoutDisplay(const std::vector<std::string>& arguments) {
  // The folder's name has to end with a separator, since file names are appended to it directly.
  const std::string bin = qor::process::ExecutableFolder();
  // LD_LIBRARY_PATH makes the loader look in the folder of the recording library first.
  // QT_QPA_PLATFORM needs no mention among the unset variables, because RunProgram does not pass
  // on an inherited one. RunProbe would set it to offscreen; here the driver has to cope by
  // itself.
  return RunProgram(bin + "qorprobe", arguments,
                    RunEnvironment{{{"LD_LIBRARY_PATH", bin + "recording"}}, {"DISPLAY", "WAYLAND_DISPLAY"}});
}

// Splits at runs of white space, so no word is empty and a text of blanks gives an empty vector. A
// test that needs an argument holding a blank has to build its vector itself, as WithoutArguments
// does.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A test name from the words of a case: letters and digits, the rest as '_', at most 40 of them.
std::string CaseName(std::size_t index, const std::string& words) {
  // The index keeps the names unique, which googletest demands, when two cases agree in their
  // first 40 characters. "Transparent_System CreateTableSolAbs 12 8195" and the same line ending
  // in "12 3" are both cut right after "12 ", so only the number in front tells them apart.
  std::string name = std::to_string(index) + "_";
  // The cast is needed because isalnum is undefined for negative values other than EOF, and a
  // plain char may be negative.
  for (char c : words.substr(0, 40)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// The text as the record file holds it: each line break written as the two characters \n.
std::string Recorded(const std::string& text) {
  // A record has to stay on one line because RunProbe cuts the record file at its line breaks.
  // Backslashes already in the text are not doubled.
  std::string recorded;
  for (char c : text) recorded += c == '\n' ? std::string("\\n") : std::string(1, c);
  return recorded;
}

// One case of CommandLineCall: what the driver is given and the exact record it must leave.
struct CallCase {
  // Object, function, id and flags with blanks between them, without the program's name; id and
  // flags may be missing.
  const char* commandLine;
  const char* call;  // the one export called, with its arguments and the status text during the call
};

// Found by googletest through the argument's namespace, so a failing case is reported with its
// command line instead of the bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* out) { *out << '"' << c.commandLine << '"'; }

class CommandLineCall : public ::testing::TestWithParam<CallCase> {};
// Index and command line together: "Pane CalcRC 0 0" as the first case of a suite becomes
// 0_Pane_CalcRC_0_0.
std::string CallCaseName(const ::testing::TestParamInfo<CallCase>& info) {
  return CaseName(info.index, info.param.commandLine);
}

// ElementsAre wants exactly two records in this order, so a second export call or an unexpected
// box fails the case as well. QOR_RECORD_MENU is what adds the record about the menu; runs without
// it expect none.
TEST_P(CommandLineCall, CallsTheExportWithItsArgumentsThenEnds) {
  const ProbeRun run = RunProbe(Words(GetParam().commandLine), {{"QOR_RECORD_MENU", "1"}});
  ASSERT_TRUE(run.ended) << run.errors;
  EXPECT_EQ(run.exitCode, 0);
  // The window gets no menu on a run with a command line.
  EXPECT_THAT(run.records, ElementsAre("menu none", GetParam().call)) << run.errors;
}

// These cases fix how the flags reach an export. Layer CalcRC and the reports get the number
// whole: 9 4 gives (9,4). Graphs and tables get one argument for each bit, lowest first: 2 gives
// 0,1 and, for a transparent system, 4 gives 0,0,1. CreateTableSolAbs splits the number in two:
// 8195 is 8192 + 3 and gives 3,1, while 3 alone gives 3,0 and 8192 alone gives 0,1.
INSTANTIATE_TEST_SUITE_P(
    EachPair, CommandLineCall,
    ::testing::Values(
        CallCase{"Pane CalcRC 7 0", "CalcRCPane(7) status=calculating pane properties"},
        CallCase{"Pane CalcAll 7 0", "CalcRCPane(7) status=calculating pane properties"},
        CallCase{"Pane CreateGraph 3 2", "CreateGraphPane(3,0,1) status=preparing graphics"},
        CallCase{"Pane CreateTable 3 1", "CreateTablePane(3,1,0) status=creating tabular output"},
        CallCase{"Pane CreateReport 4 255", "CreateReportPane(4,255) status=creating report output"},
        CallCase{"Shading CalcAll 2 0", "CalcRCShading(2) status=calculating shading properties"},
        CallCase{"Shading CreateGraph 2 3", "CreateGraphShading(2,1,1) status=preparing graphics"},
        CallCase{"Shading CreateTable 2 2", "CreateTableShading(2,0,1) status=creating tabular output"},
        CallCase{"Shading CreateReport 2 7", "CreateReportShading(2,7) status=creating report output"},
        CallCase{"Layer CalcRC 9 4", "CalcRCLayer(9,4) status=calculating layer properties"},
        CallCase{"Transparent_System CreateGraph 8 7",
                 "CreateGraphTranspSys(8,1,1,1) status=preparing graphics"},
        CallCase{"Transparent_System CreateTable 8 4",
                 "CreateTableTranspSys(8,0,0,1) status=creating tabular output"},
        CallCase{"Transparent_System CreateTableSolAbs 12 8195",
                 "CreateTableTranspSysSolAbs(12,3,1) status=creating report output"},
        CallCase{"Transparent_System CreateTableSolAbs 12 3",
                 "CreateTableTranspSysSolAbs(12,3,0) status=creating report output"},
        CallCase{"Transparent_System CalcAll 6 1",
                 "CalcAllTransp_sys(6,1,0,0) status=calculating transparent system"},
        CallCase{"Window_System CalcAll 4 6", "CalcAllWindow_system(4,0,1,1) status=calculating window system"},
        CallCase{"Window_System CreateTableSolAbs 3 8192",
                 "CreateTableWindowSysSolAbs(3,0,1) status=creating report output"}),
    CallCaseName);

// A parameter of 0 (id and flags both 0, also after the modulo) stands for the command's defaults.
INSTANTIATE_TEST_SUITE_P(
    ParameterZero, CommandLineCall,
    ::testing::Values(
        CallCase{"Pane CalcRC 0 0", "CalcRCPane(1) status=calculating pane properties"},
        CallCase{"Pane CalcRC 65536 65536", "CalcRCPane(1) status=calculating pane properties"},
        CallCase{"Pane CalcRC", "CalcRCPane(1) status=calculating pane properties"},
        CallCase{"Layer CalcRC 0 0", "CalcRCLayer(1,5) status=calculating layer properties"},
        CallCase{"Shading CalcAll 0 0", "CalcRCShading(1) status=calculating shading properties"},
        CallCase{"Transparent_System CalcAll 0 0",
                 "CalcAllTransp_sys(50,1,1,0) status=calculating transparent system"},
        CallCase{"Transparent_System CreateGraph 0 0", "CreateGraphTranspSys(5,1,1,0) status=preparing graphics"},
        CallCase{"Transparent_System CreateTable 0 0",
                 "CreateTableTranspSys(5,1,1,0) status=creating tabular output"},
        CallCase{"Transparent_System CreateTableSolAbs 0 0",
                 "CreateTableTranspSysSolAbs(5,3,0) status=creating report output"},
        CallCase{"Window_System CreateTableSolAbs 0 0",
                 "CreateTableWindowSysSolAbs(5,3,0) status=creating report output"},
        CallCase{"Window_System CalcAll 0 0", "CalcAllWindow_system(10,1,0,1) status=calculating window system"},
        // Commands without defaults pass zeros.
        CallCase{"Pane CreateGraph 0 0", "CreateGraphPane(0,0,0) status=preparing graphics"},
        CallCase{"Pane CreateReport 0 0", "CreateReportPane(0,0) status=creating report output"},
        CallCase{"Shading CreateTable 0 0", "CreateTableShading(0,0,0) status=creating tabular output"}),
    CallCaseName);

// Numbers: each taken modulo 65536; missing or not decimal, 0; anything after the second ignored.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CommandLineCall,
    ::testing::Values(
        CallCase{"Pane CalcRC 65537 0", "CalcRCPane(1) status=calculating pane properties"},
        CallCase{"Pane CreateGraph 7 65538", "CreateGraphPane(7,0,1) status=preparing graphics"},
        CallCase{"Pane CreateGraph x7 3", "CreateGraphPane(0,1,1) status=preparing graphics"},
        CallCase{"Pane CreateGraph 7", "CreateGraphPane(7,0,0) status=preparing graphics"},
        CallCase{"Pane CreateGraph 5 1 2 extra words", "CreateGraphPane(5,1,0) status=preparing graphics"},
        CallCase{"Pane CreateReport 4 -1", "CreateReportPane(4,65535) status=creating report output"}),
    CallCaseName);

// The parameter is the argument list as the driver receives it, already split into words.
class UnknownPair : public ::testing::TestWithParam<std::vector<std::string>> {};
std::string UnknownPairName(const ::testing::TestParamInfo<std::vector<std::string>>& info) {
  // A blank follows each word, the last one too, so the case of the single word Pane, at index 4,
  // is named 4_Pane_. The case of 300 letters is cut to 40 by CaseName.
  std::string words;
  for (const std::string& word : info.param) words += word + " ";
  return CaseName(info.index, words);
}

// Looks for the same warning in two places: in the record file, with its line breaks escaped, and
// on standard error, with real ones. The exit code stays 0 although nothing was calculated.
TEST_P(UnknownPair, ShowsTheWarningNamingBothWordsThenEnds) {
  const std::vector<std::string>& words = GetParam();
  // A call of one word leaves function empty; the warning must still show the FunctionName line,
  // with nothing after its colon.
  const std::string object = words.at(0), function = words.size() > 1 ? words[1] : "";
  const std::string text = "TableName   : " + object + "\n FunctionName : " + function +
                           "\n are not correct \n Please contact the QOR team";
  const std::string recorded = Recorded(text);
  const ProbeRun run = RunProbe(words);
  ASSERT_TRUE(run.ended) << run.errors;
  EXPECT_EQ(run.exitCode, 0);
  // The only record allowed. Owner and kind of box are compared along with the text.
  EXPECT_THAT(run.records, ElementsAre("box Warning|" + recorded + kOwner));  // and no call
  EXPECT_THAT(run.errors, HasSubstr("Warning: " + text));               // on the console off screen
  // Stricter than the check before it: the usage line has to follow the warning after exactly one
  // line break.
  EXPECT_THAT(run.errors, HasSubstr("Warning: " + text + "\n" + kUsageLine));  // then how to call it
}

// The first two cases differ from a known pair only in the case of a letter, so the lookup must
// tell capitals from small letters. "Shading CalcRC" joins two known words that do not belong
// together, and "Transparent_system" is the menu's spelling, not the command line's. The last case
// has words of 300 and 400 characters, which must reach both the box and the console uncut.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownPair,
    ::testing::Values(std::vector<std::string>{"pane", "CalcRC", "7", "0"},
                      std::vector<std::string>{"Pane", "calcRC", "7", "0"},
                      std::vector<std::string>{"Shading", "CalcRC", "1", "0"},
                      std::vector<std::string>{"Transparent_system", "CalcAll"},
                      std::vector<std::string>{"Pane"},
                      std::vector<std::string>{std::string(300, 'P'), std::string(400, 'C'), "1", "0"}),
    UnknownPairName);

// Without a display no one could see the window or close it: the driver says how a script calls it.
TEST(WithoutArguments, AndWithoutADisplayItSaysTheWindowNeedsOneAndHowAScriptCallsItThenEnds) {
  // A single argument holding just a blank has to count as no command line, the same as an empty
  // list.
  const std::vector<std::vector<std::string>> calls = {{}, {" "}};
  for (const std::vector<std::string>& arguments : calls) {
    const ProbeRun run = RunWithoutDisplay(arguments);
    // A driver that opened its window here would run until RunProgram kills it at the time limit,
    // which leaves ended false.
    ASSERT_TRUE(run.ended) << "the driver waits for a user who cannot see it";
    EXPECT_EQ(run.exitCode, 1);
    // Compared whole, so a further line from the toolkit about the missing display would fail the
    // test too.
    EXPECT_EQ(run.errors,
              "qorprobe: its window needs a display (set DISPLAY); from a script call qorprobe OBJECT FUNCTION ID "
              "FLAGS, which needs none (qorprobe --help lists the words)\n");
  }
}

// Checks the start of the output literally and the table of words by content, so text around the
// table can change freely.
TEST(Usage, HelpPrintsTheCommandLineAndTheWordsOfEachObjectAndSucceedsWithoutADisplay) {
  // The pairs of words the driver knows, by object, in the order they are looked up.
  const std::vector<std::vector<std::string>> rows = {
      {"Pane", "CalcRC", "CalcAll", "CreateGraph", "CreateTable", "CreateReport"},
      {"Shading", "CalcAll", "CreateGraph", "CreateTable", "CreateReport"},
      {"Layer", "CalcRC"},
      {"Transparent_System", "CreateGraph", "CreateTable", "CreateTableSolAbs", "CalcAll"},
      {"Window_System", "CalcAll", "CreateTableSolAbs"}};
  // In the third call --help stands before a valid command and must still give the help, with the
  // same exit code and an empty standard error.
  const std::vector<std::vector<std::string>> calls = {{"--help"}, {"-h"}, {"--help", "Pane", "CalcRC", "3"}};
  for (const std::vector<std::string>& arguments : calls) {
    SCOPED_TRACE(arguments.size() == 1 ? arguments[0] : "with words after it");
    const ProbeRun run = RunWithoutDisplay(arguments);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_THAT(run.output, StartsWith(kUsageLine + "\n"));
    // Each line is kept as its list of words, which makes indentation and column widths irrelevant
    // while the words and their order still count.
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) lines.push_back(Words(line));
    // A count of 1 rejects both a missing and a repeated row. Lines that match no row go
    // unnoticed, so an object added to the driver is tested only once it is added to rows as well.
    for (const std::vector<std::string>& row : rows)
      EXPECT_EQ(std::count(lines.begin(), lines.end(), row), 1) << row[0] << "\n" << run.output;
  }
}

// Without XDG_RUNTIME_DIR (a root shell, a container, cron) the toolkit's runtime folder is made
// quietly, private to the user, where the toolkit itself would make it.
TEST(WithoutXdgRuntimeDir, ACallPrintsNothingOnStandardError) {
  // TMPDIR is set for the child alone. The scratch folder that RunProgram creates in this process
  // is therefore not steered here by it, and the listing below shows what the driver made.
  const qor::test::ScratchFolder temporary("qorprobe-tmp");
  // The third argument removes XDG_RUNTIME_DIR even when the session running the tests has it set.
  const ProbeRun run =
      RunProbe({"Pane", "CalcRC", "7", "0"}, {{"TMPDIR", temporary.Path().string()}}, {"XDG_RUNTIME_DIR"});
  ASSERT_TRUE(run.ended) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_THAT(run.records, ElementsAre("CalcRCPane(7) status=calculating pane properties"));
  std::vector<std::filesystem::path> made;
  for (const auto& entry : std::filesystem::directory_iterator(temporary.Path())) made.push_back(entry.path());
  // Asserted rather than expected, because made[0] is read next and does not exist in an empty
  // vector.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_THAT(made[0].filename().string(), StartsWith("runtime-"));
  // perms::all covers the bits 0777, so set-id and sticky bits are left out of the comparison.
  // What remains must be exactly 0700: one bit for the group or others fails the test.
  EXPECT_EQ(std::filesystem::status(made[0]).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

// QOR_RECORD_MESSAGE carries the text of a box to be shown in the course of the export call. The
// record of the call comes first, then that of the box with its owner, and the same text must
// appear on standard error.
TEST(LibraryBox, IsOwnedByTheDriverWindowAndGoesToTheConsoleOffScreen) {
  const ProbeRun run = RunProbe({"Pane", "CalcRC", "7", "0"}, {{"QOR_RECORD_MESSAGE", "Unknown id"}});
  ASSERT_TRUE(run.ended) << run.errors;
  EXPECT_THAT(run.records,
              ElementsAre("CalcRCPane(7) status=calculating pane properties", "box Message|Unknown id" + kOwner));
  EXPECT_THAT(run.errors, HasSubstr("Message: Unknown id"));
}

// Walks through the whole menu in one run of the driver. The window therefore keeps its status
// from one click to the next, and the record after each click shows what the command left there.
TEST(Menu, ItemsAndTheirCalls) {
  // The captions of the Calculate popup in menu order, with their & and double blanks. They
  // address the items in the script below, so a caption changed in AttachMenu has to be changed
  // here and in the expected records.
  const char* calculate[] = {"RC of &Pane",
                             "RC of &Layer",
                             "RC of &Shading",
                             "&Graph Shading",
                             "All of &Transparent_system",
                             "Graph  Transparent_system",
                             "Table  Transparent_system",
                             "TableSolAbs Transparent_system",
                             "&All of Window_system",
                             "TableSolAbs &Window_system"};
  // The script is a list of steps separated by semicolons. The step "menu" records the popups and
  // their items; a step "click" names a popup and an item with a slash between them.
  std::string drive = "menu";
  for (const char* item : calculate) drive += std::string(";click &Calculate/") + item;
  // Exit has to be the last step, since it closes the window that the other steps need.
  drive += ";click &Help/&About;click &File/E&xit";

  // Without arguments the driver keeps its window open, so this run ends through the last click or
  // at the time limit.
  const ProbeRun run = RunProbe({}, {{"QOR_DRIVE", drive}, {"QOR_RECORD_MESSAGE", "Note"}});
  ASSERT_TRUE(run.ended) << "E&xit did not end the program";
  EXPECT_EQ(run.exitCode, 0);
  const std::string box = "box Message|Note" + kOwner;
  // A library command leaves three records: the call, the box and the status after the click. The
  // arguments are those of parameter 0, as in the ParameterZero cases: RC of Layer gives (1,5),
  // and Graph Shading, which has no defaults, gives zeros. The calculations leave "ready
  // calculating" behind, the graphs and tables an empty status.
  EXPECT_THAT(run.records,
              ElementsAreArray<std::string>({
                  "menu &File: E&xit",
                  "menu &Calculate: RC of &Pane|RC of &Layer|RC of &Shading|&Graph Shading|"
                  "All of &Transparent_system|Graph  Transparent_system|Table  Transparent_system|"
                  "TableSolAbs Transparent_system|&All of Window_system|TableSolAbs &Window_system",
                  "menu &Help: &About",
                  "CalcRCPane(1) status=calculating pane properties", box,
                  "after RC of &Pane status=ready calculating",
                  "CalcRCLayer(1,5) status=calculating layer properties", box,
                  "after RC of &Layer status=ready calculating",
                  "CalcRCShading(1) status=calculating shading properties", box,
                  "after RC of &Shading status=ready calculating",
                  "CreateGraphShading(0,0,0) status=preparing graphics", box,
                  "after &Graph Shading status=",
                  "CalcAllTransp_sys(50,1,1,0) status=calculating transparent system", box,
                  "after All of &Transparent_system status=ready calculating",
                  "CreateGraphTranspSys(5,1,1,0) status=preparing graphics", box,
                  "after Graph  Transparent_system status=",
                  "CreateTableTranspSys(5,1,1,0) status=creating tabular output", box,
                  "after Table  Transparent_system status=",
                  "CreateTableTranspSysSolAbs(5,3,0) status=creating report output", box,
                  "after TableSolAbs Transparent_system status=",
                  "CalcAllWindow_system(10,1,0,1) status=calculating window system", box,
                  "after &All of Window_system status=ready calculating",
                  "CreateTableWindowSysSolAbs(5,3,0) status=creating report output", box,
                  "after TableSolAbs &Window_system status=",
                  // The About box is modal, owned by the window, and leaves the status alone.
                  "modal About Testing QOR.DLL" + kOwner + ": Test of connection to QOR database through QOR.DLL|OK",
                  "after &About status=",
                  "after E&xit status=",
              }))
      << run.errors;
}

}  // namespace
