// The main window's File commands that bring data sources into the tree (Open) and take them out
// again (Remove from list).

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "automation/automation_error.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_journal.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/igdb_password.h"
#include "dbinterface/product_file_names.h"
#include "dbinterface/record_set_schema.h"
#include "flexible_grid.h"
#include "frm_main.h"
#include "globals.h"
#include "open_dialog.h"
#include "program_settings.h"
#include "prompts.h"
#include "records/file_system.h"
#include "records/program_names.h"
#include "records/text_utility.h"
#include "text_file_type.h"
#include "tree_view_handler.h"
#include "unlisted_file_names.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;

constexpr char kOpenTitle[] = "Open new data source";
constexpr char kAllFiles[] = "All Files (*.*)|*.*";
// An unrecognised version of a Qor database.
constexpr automation::ErrorNumber kUnknownVersion = automation::InterfaceError(999);

}  // namespace

void frmMain::OpenDatabaseCommand(const std::string& entry,
                                  void (frmMain::*open)(const std::string&, const std::string&),
                                  const std::string& failureLine) {
  RunCommand({[&] {
    std::vector<std::string> names;
    std::string folder;
    if (!FileHandler::ShowOpenDialog(names, folder, kOpenTitle, false, std::string(kAllFiles) + "|" + entry, 2))
      return;
    const auto failure = TryStep([&] { (this->*open)(folder, names.front()); });
    if (!failure) return;
    // A file that is not there, or that another program holds, says nothing of its kind.
    const bool fileUnavailable = failure->number == kDatabaseUnavailable && failure->source == kProductName;
    ui::MessageBox(this, fileUnavailable ? failure->description : failure->description + "\r\n\r\n" + failureLine,
                   kProductName, ui::MB_OK | ui::MB_ICONINFORMATION);
  }});
}

void frmMain::OpenTextFilesCommand() {
  RunCommand({[this] {
    if (const auto failure = TryStep([this] { OpenTextFiles(); }))
      ui::MessageBox(this, failure->description + "\r\n\r\nOne or more files may not have been added, please check.",
                     kProductName, ui::MB_OK | ui::MB_ICONINFORMATION);
  }});
}

// The record clipboard may keep the connection of a database removed from the list: opened again, the
// database takes it up, so that the manager never holds a file through a connection that no node of
// the tree shows.
std::shared_ptr<ado::Connection> frmMain::ConnectionTo(const std::string& path, const std::string& password) {
  const auto copied = RecordClipboard.DataSourcePtr();
  auto kept = copied ? copied->ADOConnection : nullptr;
  const auto& tree = *MainModule::AllDataSources;
  std::error_code error;
  if (!kept || !kept->IsOpen() || !std::filesystem::equivalent(path, kept->DataSource(), error) ||
      std::any_of(tree.begin(), tree.end(), [&](const auto& node) { return node->ADOConnection == kept; })) {
    kept.reset();
    MainModule::DatabaseInterface->OpenDatabase(path, password, kept);
  }
  return kept;
}

void frmMain::OpenQorDatabase(const std::string& folder, const std::string& file) {
  const auto connection = ConnectionTo(FileSystem::BuildPath(folder, file), "");
  const std::string version = MainModule::DatabaseInterface->LookupDatabaseVersion(*connection);
  const std::string lowerVersion = Utility::LowerAscii(version);
  if (lowerVersion == "2.0.1") {
    AddOpenedDatabase(Qor201Database, connection, folder, file,
                      {{Qor201Panes, "Panes"}, {Qor201Frames, "Frames"}, {Qor201Shadings, "Shadings"}});
  } else if (lowerVersion == "3.0.0") {
    AddOpenedDatabase(Qor300Database, connection, folder, file,
                      {{Qor300Panes, "Panes"}, {Qor300Frames, "Frames"}, {Qor300Shadings, "Shadings"}});
  } else {
    throw automation::AutomationError(kUnknownVersion,
                                      "Version number of this QOR database (" + version + ") was not recognized.",
                                      kProductName);
  }
}

void frmMain::OpenIGDB(const std::string& folder, const std::string& file) {
  OpenOptics5Schema(folder, file, IgdbPassword(*ProgramSettings()), IgdbDatabase);
}

void frmMain::OpenOptics5UserDatabase(const std::string& folder, const std::string& file) {
  OpenOptics5Schema(folder, file, "", Optics5UserDatabase);
}

// IGDB files and Optics5 user databases share one schema, recognised by its stored query, the record
// set of their panes, which the open probes before it adds them. Products that share a FileName are
// named once the database is in the tree: the others can be copied.
void frmMain::OpenOptics5Schema(const std::string& folder, const std::string& file, const std::string& password,
                                std::int32_t kind) {
  const auto connection = ConnectionTo(FileSystem::BuildPath(folder, file), password);
  AddOpenedDatabase(kind, connection, folder, file, {{Optics5Panes, "Panes"}});
  const auto shared = FileNamesOfSeveralProducts(*connection);
  if (!shared.empty())
    ui::MessageBox(this, SeveralProductsText(connection->DataSource(), shared), kProductName,
                   ui::MB_OK | ui::MB_ICONINFORMATION);
}

// A database whose first record set, the one the open shows, cannot be read is not added: the
// failure names what it lacks.
void frmMain::AddOpenedDatabase(std::int32_t kind, std::shared_ptr<ado::Connection> connection,
                                const std::string& folder, const std::string& file,
                                std::initializer_list<std::pair<std::int32_t, const char*>> children) {
  NamingAHeldDatabase(*connection, [&] {
    RequireReadableRecordSet(*connection, RecordSetNamesOf(children.begin()->first).display);
  });
  const auto database = MainModule::AllDataSources->AddDataSource(kind, file, connection, folder, file);
  for (const auto& [childKind, text] : children)
    database->DataSources().AddDataSource(childKind, text, connection, "", "")->SetParent(database);
  ShowOpenResult(database->DataSources().Item(1)->key);
}

void frmMain::OpenTextFiles() {
  const int type = Prompt::TextFileType(this);
  if (type != kPaneTextFiles && type != kShadingTextFiles) return;
  std::vector<std::string> names;
  std::string folder;
  if (!FileHandler::ShowOpenDialog(names, folder, kOpenTitle, true, kAllFiles, 1)) return;
  const std::int32_t fileKind = type == kPaneTextFiles ? PaneTextFile : ShadingTextFile;
  const auto files = MainModule::AllDataSources->AddDataSource(TextFileFolder, folder, nullptr, folder, "");
  for (const auto& name : names)
    files->DataSources().AddDataSource(fileKind, name, nullptr, folder, name)->SetParent(files);
  ShowOpenResult(files->DataSources().Item(1)->key);
  // The user chose from what the dialog listed: what it could not list is named.
  if (const auto unlisted = FileNamesNotUtf8(folder); !unlisted.empty())
    ui::MessageBox(this, UnlistedFilesText(folder, unlisted), kProductName, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// The tree rebuilt with the node selected and shown. The command state follows the new tree also
// when the node cannot be shown (the node stays; the failure goes on to the command).
void frmMain::ShowOpenResult(const std::string& key) {
  TreeViewHandler::FillTreeView(*tvDataSources, *MainModule::AllDataSources);
  TreeViewHandler::SelectTreeNode(*tvDataSources, key);
  ShowDataSourceAndCommands(key);
}

void frmMain::RemoveCommand() {
  RunCommand({[this] {
    if (!MainModule::CurrentDataSource) return;
    if (ui::MessageBox(this,
                       "Are you sure you want to remove this datasource from the list of available datasources?",
                       kProgramTitle, ui::MB_YESNOCANCEL) == ui::IDYES)
      RemoveCurrentDataSource();
  }});
}

// A database that leaves the list is one complete file from then on, also while the record clipboard
// keeps its connection for a later paste: that connection only reads from it and closes when nothing
// refers to it any more. Where the file cannot be made complete (a full disk), a box says so.
void frmMain::RemoveCurrentDataSource() {
  const auto current = MainModule::CurrentDataSource;
  if (!current) return;
  const auto parent = current->Parent();
  (parent ? parent->DataSources() : *MainModule::AllDataSources).RemoveDataSource(current->key);
  MainModule::CurrentDataSource = parent;
  // What the grid showed of the removed node goes with it: its rows, their selection, their record set.
  RecordGrid->Reset({}, 0);
  Selection = RecordSelection();
  MainModule::CurrentRecordset.reset();
  // The box while the tree still shows the database it speaks of.
  if (!parent && current->ADOConnection) {
    if (auto kept = ReturnToRollbackJournal(*current->ADOConnection)) ShowKeptLogs({std::move(*kept)});
  }
  TreeViewHandler::FillTreeView(*tvDataSources, *MainModule::AllDataSources);
  if (parent) TreeViewHandler::SelectTreeNode(*tvDataSources, parent->key);
  ShowDataSource(parent ? parent->key : "");
  UpdateCommands();
}

// Each connection once: the tree's databases and the one the record clipboard may keep of a database
// removed from the list.
void frmMain::ReturnDatabasesToOneFile() {
  std::vector<std::shared_ptr<ado::Connection>> connections;
  const auto add = [&connections](const std::shared_ptr<ado::Connection>& connection) {
    if (connection && std::find(connections.begin(), connections.end(), connection) == connections.end())
      connections.push_back(connection);
  };
  for (const auto& node : *MainModule::AllDataSources) add(node->ADOConnection);
  if (const auto copied = RecordClipboard.DataSourcePtr()) add(copied->ADOConnection);
  std::vector<KeptLog> keptLogs;  // a database open twice in the list is named once
  for (const auto& connection : connections) {
    auto kept = ReturnToRollbackJournal(*connection);
    if (kept && std::none_of(keptLogs.begin(), keptLogs.end(),
                             [&](const KeptLog& named) { return named.database == kept->database; }))
      keptLogs.push_back(std::move(*kept));
  }
  ShowKeptLogs(keptLogs);
}

void frmMain::ShowKeptLogs(const std::vector<KeptLog>& keptLogs) {
  if (keptLogs.empty()) return;
  std::string text;
  for (const KeptLog& kept : keptLogs) text += (text.empty() ? "" : "\r\n\r\n") + KeptLogText(kept);
  ui::MessageBox(this, text, kProductName, ui::MB_OK | ui::MB_ICONWARNING);
}

}  // namespace qor::dbm
