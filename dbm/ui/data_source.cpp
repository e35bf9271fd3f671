/*
 * Builds the data-source nodes and finds or removes them by key or position. A new node takes its
 * key from the run-wide counter in MainModule and its record-set names from a table by kind. Item
 * and RemoveDataSource look only at their own collection and throw when nothing matches, while
 * FindDataSource walks the whole tree and returns null instead.
 */
#include "data_source.h"

#include <algorithm>

#include "ado/connection.h"
#include "automation/automation_error.h"
#include "globals.h"
#include "records/program_names.h"

namespace qor::dbm {
namespace {

// Tests the node before its children, and the first match ends the walk. The node must not be
// null.
std::shared_ptr<datasource> FindDataSourceIn(const std::string& key, const std::shared_ptr<datasource>& node) {
  if (node->key == key) return node;
  for (const auto& child : node->DataSources())
    if (auto found = FindDataSourceIn(key, child)) return found;
  return nullptr;
}

}  // namespace

// Defined here because DataSources is still incomplete where the header defines this class, and
// the unique_ptr needs the full type to create and delete it.
datasource::datasource() : children_(std::make_unique<dbm::DataSources>()) {}
datasource::~datasource() = default;

bool HasGridRows(std::int32_t DataType) {
  using namespace DataSourceType;
  // Relies on kinds 6 to 11 being contiguous; 16 and 17 are tested singly.
  return (DataType >= Qor201Panes && DataType <= TextFileFolder) || DataType == Qor201Shadings ||
         DataType == Qor300Shadings;
}

RecordSetNames RecordSetNamesOf(std::int32_t DataType) {
  using namespace DataSourceType;
  switch (DataType) {
    case Qor201Panes: return {"Pane", "Pane"};
    case Qor201Frames: return {"Frame", "Frame"};
    case Qor300Panes: return {"Pane", "qryPaneImport"};
    case Qor300Frames: return {"Frame", "qryFrameImport"};
    case Optics5Panes: return {"qryOptics5Grid", "qryOptics5Grid"};
    case Qor201Shadings: return {"Shading", "Shading"};
    case Qor300Shadings: return {"Shading", "qryShadingImport"};
    // Text-file folders end here too: they have grid rows but no record set.
    default: return {};
  }
}

std::shared_ptr<datasource> DataSources::AddDataSource(std::int32_t DataType, const std::string& text,
                                                       std::shared_ptr<ado::Connection> connection,
                                                       const std::string& folder, const std::string& filename) {
  auto node = std::make_shared<datasource>();
  node->ADOConnection = std::move(connection);
  node->Folder = folder;
  node->filename = filename;
  node->DataType = DataType;
  node->key = "key" + std::to_string(MainModule::NextKeyNumber);
  node->text = text;
  RecordSetNames names = RecordSetNamesOf(DataType);
  node->RecordSetName = std::move(names.recordSet);
  node->DisplayRecordSetName = std::move(names.display);
  nodes_.push_back(node);
  // Raised only once the node is stored, so a failed insertion uses up no number.
  ++MainModule::NextKeyNumber;
  return node;
}

void DataSources::RemoveDataSource(const std::string& key) {
  const auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& node) { return node->key == key; });
  if (it == nodes_.end()) throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
  nodes_.erase(it);
}

std::shared_ptr<datasource> DataSources::Item(std::int32_t index) const {
  // Item(1) reads element 0; Item(0) throws.
  if (index < 1 || index > count()) throw automation::PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
  return nodes_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<datasource> DataSources::Item(const std::string& key) const {
  for (const auto& node : nodes_)
    if (node->key == key) return node;
  throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
}

std::shared_ptr<datasource> FindDataSource(const std::string& key) {
  for (const auto& node : *MainModule::AllDataSources)
    if (auto found = FindDataSourceIn(key, node)) return found;
  return nullptr;
}

}  // namespace qor::dbm
