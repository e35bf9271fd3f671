/*
 * Exercises ReadTextFile and ReadTextFileOrRaise on real files in a scratch folder, with a
 * presenter answering the message boxes in place of a user. A failed read shows a box, and the
 * answer decides whether the reader tries again, so the tests check the result, the caller's text
 * and the boxes shown. The fixture's recording presenter ends a box without a retry unless one is
 * queued; ActingPresenter changes the folder while the box is up. Where a failure must leave the
 * text alone, it starts as "before".
 */
#include "file_handler.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "ado/connection.h"
#include "automation/expect_error.h"
#include "held_locks.h"
#include "program_names.h"
#include "test_database.h"
#include "testing/encoded_text.h"
#include "testing/scratch_folder.h"
#include "ui/message_box.h"

namespace qor::dbm::FileHandler {
namespace {

using testing::Encoded;
using testing::ScratchFolder;

// A presenter that runs an action when a box is shown, then answers.
class ActingPresenter : public ui::Presenter {
public:
  ActingPresenter(std::function<void()> action, int answer) : action_(std::move(action)), answer_(answer) {}
  // The box is recorded before the action runs and the answer is returned after it, so whatever
  // the action changes is in place when the reader tries again.
  int Show(const ui::Box& box) override {
    boxes.push_back(box);
    action_();
    return answer_;
  }
  std::vector<ui::Box> boxes;

private:
  std::function<void()> action_;
  // The same answer goes to each box, so with IDRETRY the action has to cure the failure, or the
  // reader would ask without end.
  int answer_;
};

class ReadTextFileTest : public ::testing::Test {
protected:
  // Both members are built anew for each test, so neither files nor recorded boxes carry over to
  // the next.
  ScratchFolder folder_;
  ui::ScopedRecordingPresenter boxes_;
};

TEST_F(ReadTextFileTest, ReadsAWholeFile) {
  // The line ends must come back as CR LF: the reader does not turn them into single line feeds.
  folder_.Write("a.txt", "SI\r\n3 1\r\n");
  std::string text = "before";
  EXPECT_EQ(ReadTextFile(folder_.Path(), "a.txt", text), 0);
  EXPECT_EQ(text, "SI\r\n3 1\r\n");
  EXPECT_EQ(ReadTextFile(folder_.Path() + "/", "a.txt", text), 0);  // one separator either way
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(ReadTextFileTest, AnEmptyFileIsAnEmptyText) {
  folder_.Write("empty.txt", "");
  std::string text = "before";
  EXPECT_EQ(ReadTextFile(folder_.Path(), "empty.txt", text), 0);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(ReadTextFileTest, CancelReturnsTheErrorAndKeepsTheText) {
  std::string text = "before";
  // The folder exists and the file does not, so ENOENT becomes 53 and not 76. No answer is queued,
  // so one box ends the loop.
  EXPECT_EQ(ReadTextFile(folder_.Path(), "missing.txt", text), 53);
  EXPECT_EQ(text, "before");
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  const ui::Box box = boxes_->Boxes().front();
  EXPECT_EQ(box.text, "File not found");
  EXPECT_EQ(box.caption, "QOR Database Manager");
  EXPECT_EQ(box.Buttons(), (std::vector<int>{ui::IDRETRY, ui::IDCANCEL}));
  EXPECT_EQ(box.BoxIcon(), ui::Icon::None);
  EXPECT_EQ(box.DefaultButton(), ui::IDCANCEL);  // a presenter that cannot ask does not retry for ever
}

TEST_F(ReadTextFileTest, OtherFailuresCarryTheirOwnNumbers) {
  std::filesystem::create_directory(folder_.Path() + "/sub");
  std::string text;
  // Opening fails with ENOENT here as it does for a missing file; the missing parent folder turns
  // the 53 into 76.
  EXPECT_EQ(ReadTextFile(folder_.Path() + "/nowhere", "a.txt", text), 76);  // path not found
  // A folder can be opened for reading, so it is the check for a regular file that refuses it,
  // with EISDIR, which FileError maps to its default 75.
  EXPECT_EQ(ReadTextFile(folder_.Path(), "sub", text), 75);                 // a folder, not a file
  EXPECT_EQ(boxes_->Boxes().size(), 2u);
}

TEST_F(ReadTextFileTest, TheFilesOfADatabaseThatTheProgramHasOpenAreRefusedAndItsLocksStay) {
  const dbbuild::TestDatabase database;
  const std::string folder = database.Folder().string();
  ado::Connection connection;
  connection.OpenFile(database.Path().string(), "");
  // WAL mode gives the database its -wal and -shm companions and the insert writes through them,
  // so the names in the loop exist on disk.
  connection.Execute("PRAGMA journal_mode = WAL;");
  connection.Execute("INSERT INTO Groups (GroupName) VALUES ('User');");
  for (const char* name : {"QOR.mdb", "QOR.mdb-wal", "QOR.mdb-shm"}) {
    std::string text = "before";
    // The refusal has to come before the file is opened: under POSIX, closing any descriptor of a
    // file drops the process's record locks on it, even those taken through another descriptor.
    EXPECT_EQ(ReadTextFile(folder, name, text), 75) << name;
    EXPECT_EQ(text, "before");
    EXPECT_EQ(boxes_->Boxes().back().text, "The file " + folder + "/" + name +
                                               " belongs to a database that this program has open: it is read only "
                                               "as that database, not as a text file.");
  }
  EXPECT_TRUE(test::HoldsRecordLock(database.Path()));
  EXPECT_TRUE(test::HoldsRecordLock(database.Path().string() + "-shm"));
  connection.Close();
  std::string text;
  EXPECT_EQ(ReadTextFile(folder, "QOR.mdb", text), 0);  // a closed database is a file like any other
  // An SQLite file begins with these 15 characters and a zero byte. They are ASCII, so they come
  // out alike whether the file is taken as UTF-8 or as code page 1252.
  EXPECT_EQ(text.substr(0, 15), "SQLite format 3");
}

TEST_F(ReadTextFileTest, RetryReadsTheFileOnceItIsThere) {
  // The first read fails, the action writes the file while the box is up, and Retry then finds it:
  // one box and the result 0.
  auto presenter = std::make_shared<ActingPresenter>([&] { folder_.Write("late.txt", "rows"); }, ui::IDRETRY);
  const auto previous = ui::SetPresenter(presenter);
  std::string text;
  const std::int32_t result = ReadTextFile(folder_.Path(), "late.txt", text);
  // Restored before the checks, because the action refers to this test's folder_ and must not
  // outlive it as the current presenter.
  ui::SetPresenter(previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(text, "rows");
  EXPECT_EQ(presenter->boxes.size(), 1u);
}

TEST_F(ReadTextFileTest, RetryAsksAgainWhileTheFailureLasts) {
  // Two queued retries and then the unqueued answer make three reads, each failing with a box of
  // its own.
  boxes_->QueueAnswer(ui::IDRETRY);
  boxes_->QueueAnswer(ui::IDRETRY);
  std::string text;
  EXPECT_EQ(ReadTextFile(folder_.Path(), "missing.txt", text), 53);
  EXPECT_EQ(boxes_->Boxes().size(), 3u);
}

TEST_F(ReadTextFileTest, ReadsUtf8WithAByteOrderMarkAndTheWindowsCodePage) {
  folder_.Write("bom.txt", "\xEF\xBB\xBF{ Product Name: Optifloat\xE2\x84\xA2 }");
  // Bytes 99 and B0 hex are continuation bytes with no lead byte before them, so the file is not
  // UTF-8 and is read as code page 1252: 99 becomes U+2122 (E2 84 A2), B0 becomes U+00B0 (C2 B0).
  folder_.Write("cp1252.txt", "{ Product Name: Optifloat\x99 Clear, 6\xB0 }");
  std::string text;
  EXPECT_EQ(ReadTextFile(folder_.Path(), "bom.txt", text), 0);
  EXPECT_EQ(text, "{ Product Name: Optifloat\xE2\x84\xA2 }");
  EXPECT_EQ(ReadTextFile(folder_.Path(), "cp1252.txt", text), 0);
  EXPECT_EQ(text, "{ Product Name: Optifloat\xE2\x84\xA2 Clear, 6\xC2\xB0 }");
}

// As Windows editors save "Unicode" text: UTF-16 after its byte-order mark, in either byte order;
// characters beyond the first 65536 come as surrogate pairs.
TEST_F(ReadTextFileTest, ReadsUtf16WithItsByteOrderMarkInEitherByteOrder) {
  // The last symbol, U+1D6D5, takes the pair D835 DED5 in UTF-16 and four bytes in UTF-8; the
  // other characters cover the lengths one, two and three.
  const std::string text = "SI\r\n3 1\r\n{ Product Name: Optifloat\xE2\x84\xA2 6\xC2\xB0 \xF0\x9D\x9B\x95 }\r\n";
  for (const char* encoding : {"UTF-16LE", "UTF-16BE"}) {
    const std::string mark = std::string(encoding) == "UTF-16LE" ? "\xFF\xFE" : "\xFE\xFF";
    folder_.Write("unicode.txt", mark + Encoded(text, encoding));
    std::string read;
    EXPECT_EQ(ReadTextFile(folder_.Path(), "unicode.txt", read), 0) << encoding;
    EXPECT_EQ(read, text) << encoding;
  }
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(ReadTextFileTest, AFileThatSaysUtf16AndIsNotIsRefusedSayingWhatIsWrong) {
  const std::string pi = Encoded("\xF0\x9D\x9B\x91", "UTF-16LE");  // a surrogate pair
  // Offsets count from 0 and include the two bytes of the mark. "SI" fills bytes 2 to 5, so what
  // follows it starts at byte 6. The rows are a single byte left over, a pair with its halves
  // swapped, a high half at the end of the file, and a high half followed by an ordinary
  // character.
  const struct {
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"\xFF\xFE" + Encoded("SI", "UTF-16LE") + "\n",
       "it has an odd number of bytes after its UTF-16 byte-order mark (its last byte, at byte 6, is half a "
       "character)"},
      {"\xFF\xFE" + Encoded("SI", "UTF-16LE") + pi.substr(2, 2) + pi.substr(0, 2),
       "half of a UTF-16 surrogate pair stands alone at byte 6"},
      {"\xFF\xFE" + Encoded("SI", "UTF-16LE") + pi.substr(0, 2), "half of a UTF-16 surrogate pair stands alone at byte 6"},
      {"\xFF\xFE" + pi.substr(0, 2) + Encoded("SI", "UTF-16LE"), "half of a UTF-16 surrogate pair stands alone at byte 2"},
  };
  for (const auto& c : cases) {
    folder_.Write("broken.txt", c.bytes);
    std::string text = "before";
    EXPECT_EQ(ReadTextFile(folder_.Path(), "broken.txt", text), 75) << c.fault;
    // Decoding throws before its result is assigned, so no half-decoded text reaches the caller.
    EXPECT_EQ(text, "before");
    EXPECT_EQ(boxes_->Boxes().back().text, "The file " + folder_.Path() + "/broken.txt cannot be read as text: " +
                                               c.fault +
                                               ". Text files are read as UTF-8, as UTF-16 with its byte-order mark, "
                                               "or in the Windows code page 1252 (Latin-1).");
  }
}

TEST_F(ReadTextFileTest, ReadTextFileOrRaiseRaisesTheCancelledFailure) {
  folder_.Write("a.txt", "x");
  EXPECT_EQ(ReadTextFileOrRaise(folder_.Path(), "a.txt"), "x");
  EXPECT_TRUE(automation::Raises([&] { ReadTextFileOrRaise(folder_.Path(), "missing.txt"); },
                                 {53, "File not found", kProjectSource}));
}

}  // namespace
}  // namespace qor::dbm::FileHandler
