#pragma once
// The data-source tree: every database, record set, text-file folder and text file the user has
// opened, as nodes (datasource) in keyed, ordered collections (DataSources). The tree lives in memory
// for the whole run; the tree view of the main window mirrors it.
//
// Ownership: a collection keeps its nodes alive, so does every other holder of a node (the current
// node, a record selection). The link to the parent is not owning, so that a tree never keeps itself
// alive; whoever holds a node beyond the tree's lifetime holds its ancestors too (RecordSelection).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::ado {
class Connection;
}

namespace qor::dbm {

// The node kinds, the values of datasource::DataType.
namespace DataSourceType {
inline constexpr std::int32_t Qor201Database = 2;
inline constexpr std::int32_t Qor300Database = 3;
inline constexpr std::int32_t IgdbDatabase = 4;
inline constexpr std::int32_t Optics5UserDatabase = 5;
inline constexpr std::int32_t Qor201Panes = 6;
inline constexpr std::int32_t Qor201Frames = 7;
inline constexpr std::int32_t Qor300Panes = 8;
inline constexpr std::int32_t Qor300Frames = 9;
inline constexpr std::int32_t Optics5Panes = 10;  // panes of an IGDB file or an Optics5 user database
inline constexpr std::int32_t TextFileFolder = 11;
inline constexpr std::int32_t Qor201Shadings = 16;
inline constexpr std::int32_t Qor300Shadings = 17;
inline constexpr std::int32_t PaneTextFile = 18;
inline constexpr std::int32_t ShadingTextFile = 19;
}  // namespace DataSourceType

// A record set or a text-file folder (kinds 6 to 11, 16 and 17): its rows are shown in the record
// grid, where they can be sorted and selected.
bool HasGridRows(std::int32_t DataType);

class DataSources;

class datasource {
public:
  datasource();
  ~datasource();
  datasource(const datasource&) = delete;
  datasource& operator=(const datasource&) = delete;

  // The node above, or none for a top-level node (or once the parent has gone).
  std::shared_ptr<datasource> Parent() const { return parent_.lock(); }
  void SetParent(const std::shared_ptr<datasource>& parent) { parent_ = parent; }

  std::string RecordSetName;         // the kind of record the rows are: "Pane", "Frame", ...; "" for none
  std::string DisplayRecordSetName;  // the table or stored query shown for the node; "" for none
  std::string key;                   // "key" followed by a decimal number, unique for the run
  std::string text;                  // the label in the tree view
  std::int32_t DataType = 0;         // a DataSourceType code
  std::string filename;              // file name without folder (database and text-file nodes)
  std::string Folder;                // folder of a database, a text-file folder or a text file
  std::shared_ptr<ado::Connection> ADOConnection;  // a database node's open connection, shared by its children

  // The child nodes, in the order they were added.
  dbm::DataSources& DataSources() { return *children_; }
  const dbm::DataSources& DataSources() const { return *children_; }

private:
  std::weak_ptr<datasource> parent_;
  std::unique_ptr<dbm::DataSources> children_;
};

class DataSources {
public:
  // Creates a node with the next key ("key" + NextKeyNumber, which then grows by 1), its record-set
  // names by kind and no children, adds it last and returns it. The parent link is the caller's to set.
  std::shared_ptr<datasource> AddDataSource(std::int32_t DataType, const std::string& text,
                                            std::shared_ptr<ado::Connection> connection, const std::string& folder,
                                            const std::string& filename);
  // Takes the node with that key out of this collection (not out of other holders). A key that the
  // collection does not hold raises the platform's error 5 (invalid procedure call or argument).
  void RemoveDataSource(const std::string& key);

  // The node at a 1-based position (none there: the platform's error 9, subscript out of range), or
  // with a key (none: error 5).
  std::shared_ptr<datasource> Item(std::int32_t index) const;
  std::shared_ptr<datasource> Item(const std::string& key) const;
  std::int32_t count() const { return static_cast<std::int32_t>(nodes_.size()); }

  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

private:
  std::vector<std::shared_ptr<datasource>> nodes_;
};

// The record-set names of a kind: {RecordSetName, DisplayRecordSetName}; both "" for kinds without rows.
struct RecordSetNames {
  std::string recordSet;
  std::string display;
};
RecordSetNames RecordSetNamesOf(std::int32_t DataType);

// The node with that key anywhere under AllDataSources, depth first in order; none when no node has it.
std::shared_ptr<datasource> FindDataSource(const std::string& key);

}  // namespace qor::dbm
