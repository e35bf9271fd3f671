/*
 * Tests the data-source tree without a window: fields and names by kind, key numbering, positions
 * and errors, the search, and the lifetime of removed nodes. The fixture resets the global counter
 * and tree before each test, so the expected keys can be written as literals. AddDatabase builds a
 * database with three linked children, the shape that the search and lifetime tests rely on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ado/connection.h"
#include "records/testing/expected_errors.h"
#include "data_source.h"
#include "globals.h"
#include "record_selection.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;

class DataSourcesTest : public ::testing::Test {
protected:
  DataSourcesTest() {
    // Makes the first node of each test key1; otherwise the expected keys would depend on the
    // tests run before.
    MainModule::NextKeyNumber = 1;
    MainModule::AllDataSources = std::make_shared<DataSources>();
  }
  // Drops the test's nodes from the global tree, so that it does not keep them alive after the
  // test.
  ~DataSourcesTest() override { MainModule::AllDataSources = std::make_shared<DataSources>(); }

  // A database node with its three record-set children, as an open adds it.
  std::shared_ptr<datasource> AddDatabase(std::int32_t kind, const std::string& file) {
    // One connection object goes to the database and to its children, so they share it.
    auto connection = std::make_shared<ado::Connection>();
    auto database = MainModule::AllDataSources->AddDataSource(kind, file, connection, "/data", file);
    const bool v3 = kind == Qor300Database;
    // The order of the pairs fixes positions and keys: panes 1, frames 2, shadings 3. Under a
    // database with key5 they get key6, key7 and key8. AddDataSource leaves the parent empty, so
    // each child is linked afterwards.
    for (const auto& [child, text] : {std::pair{v3 ? Qor300Panes : Qor201Panes, "Panes"},
                                      std::pair{v3 ? Qor300Frames : Qor201Frames, "Frames"},
                                      std::pair{v3 ? Qor300Shadings : Qor201Shadings, "Shadings"}})
      database->DataSources().AddDataSource(child, text, connection, "", "")->SetParent(database);
    return database;
  }
};

TEST_F(DataSourcesTest, NodesGetTheirFieldsAndTheRecordSetNamesOfTheirKind) {
  // Kind 12 is not a named kind and has to take the default of empty names.
  const struct {
    std::int32_t kind;
    const char* recordSet;
    const char* display;
  } kinds[] = {{Qor201Database, "", ""},
               {Qor300Database, "", ""},
               {IgdbDatabase, "", ""},
               {Optics5UserDatabase, "", ""},
               {Qor201Panes, "Pane", "Pane"},
               {Qor201Frames, "Frame", "Frame"},
               {Qor300Panes, "Pane", "qryPaneImport"},
               {Qor300Frames, "Frame", "qryFrameImport"},
               {Optics5Panes, "qryOptics5Grid", "qryOptics5Grid"},
               {TextFileFolder, "", ""},
               {Qor201Shadings, "Shading", "Shading"},
               {Qor300Shadings, "Shading", "qryShadingImport"},
               {PaneTextFile, "", ""},
               {ShadingTextFile, "", ""},
               {12, "", ""}};
  auto connection = std::make_shared<ado::Connection>();
  for (const auto& kind : kinds) {
    // The same label, connection and file fields go to every kind: they are stored as given, and
    // only the record-set names depend on the kind.
    const auto node = MainModule::AllDataSources->AddDataSource(kind.kind, "label", connection, "/folder", "file.mdb");
    EXPECT_EQ(node->DataType, kind.kind);
    EXPECT_EQ(node->RecordSetName, kind.recordSet) << kind.kind;
    EXPECT_EQ(node->DisplayRecordSetName, kind.display) << kind.kind;
    EXPECT_EQ(node->text, "label");
    EXPECT_EQ(node->Folder, "/folder");
    EXPECT_EQ(node->filename, "file.mdb");
    EXPECT_EQ(node->ADOConnection, connection);
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_EQ(node->DataSources().count(), 0);
  }
}

TEST_F(DataSourcesTest, KeysCountUpForTheWholeRunAndAreNeverReused) {
  auto& all = *MainModule::AllDataSources;
  const auto first = all.AddDataSource(TextFileFolder, "a", nullptr, "", "");
  const auto second = all.AddDataSource(TextFileFolder, "b", nullptr, "", "");
  EXPECT_EQ(first->key, "key1");
  EXPECT_EQ(second->key, "key2");
  // Both nodes go, so a key derived from the count or from the highest key left would come out as
  // key1 again.
  all.RemoveDataSource("key2");
  all.RemoveDataSource("key1");
  EXPECT_EQ(all.AddDataSource(TextFileFolder, "c", nullptr, "", "")->key, "key3");
  // The first node has left the collection but is still held here, so it can take a child, and
  // that child draws on the same counter.
  EXPECT_EQ(first->DataSources().AddDataSource(PaneTextFile, "d", nullptr, "", "")->key, "key4");
  // Four nodes were created, so the next number is 5; the removals did not change it.
  EXPECT_EQ(MainModule::NextKeyNumber, 5);
}

TEST_F(DataSourcesTest, CollectionsKeepTheirOrderAndRefuseWhatTheyDoNotHold) {
  auto& all = *MainModule::AllDataSources;
  for (const char* text : {"one", "two", "three"}) all.AddDataSource(TextFileFolder, text, nullptr, "", "");
  // Taking out the middle node closes the gap: "three" moves from position 3 to position 2 but
  // keeps key3.
  all.RemoveDataSource("key2");
  ASSERT_EQ(all.count(), 2);
  EXPECT_EQ(all.Item(1)->text, "one");
  EXPECT_EQ(all.Item(2)->text, "three");
  EXPECT_EQ(all.Item("key3")->text, "three");
  EXPECT_TRUE(automation::Raises([&] { all.RemoveDataSource("key2"); }, testing::kInvalidArgument));
  // The collection does hold key1, so it is the difference in case alone that makes this fail.
  EXPECT_TRUE(automation::Raises([&] { all.Item("KEY1"); }, testing::kInvalidArgument));
  // Two nodes are left, so 0 and 3 are the nearest positions outside the range on either side.
  EXPECT_TRUE(automation::Raises([&] { all.Item(0); }, testing::kOutOfRange));
  EXPECT_TRUE(automation::Raises([&] { all.Item(3); }, testing::kOutOfRange));
  // The refused calls have to leave the collection as it was.
  EXPECT_EQ(all.count(), 2);
}

TEST_F(DataSourcesTest, FindDataSourceSearchesTheWholeTreeDepthFirst) {
  const auto first = AddDatabase(Qor300Database, "qordata.mdb");   // key1, children key2..key4
  const auto second = AddDatabase(Qor201Database, "old.mdb");      // key5, children key6..key8
  const auto folder = MainModule::AllDataSources->AddDataSource(TextFileFolder, "/panes", nullptr, "/panes", "");
  // This is key10: two databases of four nodes each take key1 to key8, and the folder takes key9.
  folder->DataSources().AddDataSource(PaneTextFile, "CLEAR_3.DAT", nullptr, "/panes", "CLEAR_3.DAT")->SetParent(folder);

  // The node lies in the second database, so the search has to come back empty from the whole
  // first subtree before it gets there.
  EXPECT_EQ(FindDataSource("key7"), second->DataSources().Item(2));
  EXPECT_EQ(FindDataSource("key7")->text, "Frames");
  EXPECT_EQ(FindDataSource("key3")->Parent(), first);
  EXPECT_EQ(FindDataSource("key5"), second);
  EXPECT_EQ(FindDataSource("key10")->filename, "CLEAR_3.DAT");
  // The number 11 is the next one to be given out, so no node has it yet.
  EXPECT_EQ(FindDataSource("key11"), nullptr);
  EXPECT_EQ(FindDataSource("Key1"), nullptr);  // keys compare exactly
  EXPECT_EQ(FindDataSource(""), nullptr);
}

TEST_F(DataSourcesTest, ChildrenShareTheirDatabaseConnection) {
  const auto database = AddDatabase(Qor300Database, "qordata.mdb");
  // Comparing shared pointers compares addresses, so an equal but separate connection would fail.
  for (const auto& child : database->DataSources()) EXPECT_EQ(child->ADOConnection, database->ADOConnection);
}

// The record clipboard keeps a removed record set complete: the node, its parent (whose kind the
// paste reads) and the connection.
TEST_F(DataSourcesTest, ASelectionKeepsARemovedNodeWithItsParentAndConnection) {
  RecordSelection clipboard;
  // Weak pointers watch the objects without keeping them alive, so expired() tells whether another
  // holder is left.
  std::weak_ptr<datasource> database;
  std::weak_ptr<ado::Connection> connection;
  {
    // The block ends this local reference; after it, the clipboard alone can keep the tree alive.
    const auto node = AddDatabase(Qor300Database, "qordata.mdb");
    database = node;
    connection = node->ADOConnection;
    // The clipboard is given the child, whose link to its parent is weak, so the database survives
    // only if the selection holds the parent as well.
    clipboard.SetDataSourcePtr(node->DataSources().Item(1));
    MainModule::AllDataSources->RemoveDataSource(node->key);
  }
  ASSERT_FALSE(database.expired());
  EXPECT_EQ(clipboard.DataSourcePtr()->Parent()->DataType, Qor300Database);
  EXPECT_FALSE(connection.expired());

  clipboard.SetDataSourcePtr(nullptr);  // the next copy: the removed tree goes, with its connection
  // If parent and child owned each other, they would form a cycle and this would never expire.
  EXPECT_TRUE(database.expired());
  EXPECT_TRUE(connection.expired());
}

}  // namespace
}  // namespace qor::dbm
