/*
 * Copies the records of a clipboard selection into the record set of the target node. Run picks
 * one step by the target's RecordSetName and hands it to RunRecordByRecord, which calls it for one
 * index after another and deals with failures. A step reads its record from the source node,
 * passes it through GroupStep for the common group name and inserts it over the target connection.
 * The steps share the group name, the progress window and the state that FailureText reads.
 */
#include "record_paste.h"

#include <vector>

#include "ado/connection.h"
#include "automation/automation_error.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/product_file_names.h"
#include "frm_main.h"
#include "globals.h"
#include "group_name.h"
#include "prompts.h"
#include "record_task.h"
#include "records/program_names.h"
#include "records/text_file_interface.h"
#include "records/text_utility.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;

// A failure of a record that has no error of its own.
[[noreturn]] void RecordFails(const std::string& description) {
  throw DatabaseInterfaceError(kDataRetrievalFailed, description);
}

// Turns a null result into an error of this record, so the run can offer Abort, Retry and Ignore
// for it.
template <class Record>
Record& Found(const std::shared_ptr<Record>& record) {
  if (!record) RecordFails("The record was not found in its data source.");
  return *record;
}

// A missing connection becomes an object-not-set error at the point where a step needs it, and so
// a failure of that record.
ado::Connection& ConnectionOf(const std::shared_ptr<ado::Connection>& connection) {
  if (!connection) throw automation::PlatformError(automation::kObjectNotSet, kProjectSource);
  return *connection;
}

}  // namespace

std::int32_t PasteTargetKind(const datasource& clipboardNode) {
  switch (clipboardNode.DataType) {
    case Qor201Panes:
    case Qor300Panes:
    case Optics5Panes: return Qor300Panes;
    case Qor201Frames:
    case Qor300Frames: return Qor300Frames;
    case Qor201Shadings:
    case Qor300Shadings: return Qor300Shadings;
    case TextFileFolder: {
      const auto& files = clipboardNode.DataSources();
      // Item counts from 1, so an empty folder is answered before its first file is read.
      if (files.count() == 0) return 0;
      const std::int32_t fileKind = files.Item(1)->DataType;
      return fileKind == PaneTextFile ? Qor300Panes : fileKind == ShadingTextFile ? Qor300Shadings : 0;
    }
    default: return 0;
  }
}

// The initialisers rely on the declaration order of the members: source_ reads clipboard_ after
// the move into it, and targetConnection_ reads target_, which must not be null.
PasteRun::PasteRun(frmMain& window, RecordSelection clipboard, std::shared_ptr<datasource> target)
    : window_(window),
      clipboard_(std::move(clipboard)),
      source_(clipboard_.DataSourcePtr()),
      target_(std::move(target)),
      targetConnection_(target_->ADOConnection) {}

std::string PasteRun::Run() {
  // The step is chosen before the progress window exists, so another record set name returns
  // without showing anything.
  void (PasteRun::*paste)(std::int32_t) = nullptr;
  const std::string& kind = target_->RecordSetName;
  if (kind == "Pane") {
    paste = &PasteRun::PastePanes;
  } else if (kind == "Frame") {
    paste = &PasteRun::PasteFrames;
    groupName_ = "Unknown";
  } else if (kind == "Shading") {
    paste = &PasteRun::PasteShadings;
  } else {
    return "";
  }
  RecordTaskProgress progress(window_, "Pasting records...");
  // Points at a local object, so the steps may use it only until Run returns.
  progress_ = &progress;
  const std::int32_t count = clipboard_.RecordsCount();
  const std::int32_t copied = RunRecordByRecord(
      window_, targetConnection_.get(), RecordChange::Store, count,
      [&](std::int32_t i) {
        // Cleared for every attempt, retries included, so a refused file does not put its format
        // hint on the failure of a later record.
        fileRefused_ = false;
        (this->*paste)(i);
      },
      [this](std::int32_t i, const CommandError& error) { return FailureText(i, error); });
  const std::string summary = RunSummary(copied, count, "copied");
  progress.Finish(summary);
  return summary;
}

template <class Read>
auto PasteRun::ReadFile(Read read) {
  // Set before the read, so it stays true when read throws or Found rejects a null record, and
  // FailureText then adds its hint. It is cleared once a record is there, because a later failure
  // of the insert is not the file's.
  fileRefused_ = true;
  auto record = read();
  Found(record);
  fileRefused_ = false;
  return record;
}

void PasteRun::GroupStep(const std::function<void(const std::string&)>& setGroup) {
  // Once a name is chosen, later records and the further angles of the same pane take this branch
  // without a prompt.
  if (groupChosen_) {
    setGroup(groupName_);
    return;
  }
  for (;;) {
    // Blanks around the name are not part of it: they would let a reserved name through.
    const std::string answer = GroupNameOf(
        Prompt::InputBox(&window_, "Supply a new groupname for all of these records:", kProductName, groupName_));
    if (answer.empty()) throw EndOfRun{};
    if (IsValidGroupName(answer)) {
      // The name is stored before setGroup and the flag is set after it: if setGroup throws, the
      // next attempt asks again with this name as the suggestion.
      groupName_ = answer;
      setGroup(answer);
      groupChosen_ = true;
      return;
    }
    ui::MessageBox(&window_, answer + " is not a valid group name.", kProductName, ui::MB_OK | ui::MB_ICONERROR);
  }
}

// One identifier can stand for several stored angles. With angles 0, 30 and 60 the loop reads and
// inserts three times, yet the run counts one record and the percentage stays at that of i.
void PasteRun::PastePanes(std::int32_t i) {
  auto& database = *MainModule::DatabaseInterface;
  const std::string& identifier = Identifier(i);
  const std::int32_t count = clipboard_.RecordsCount();
  // Sources without an angle query go through the loop once, with angle 0.
  std::vector<std::int16_t> angles{0};
  if (source_->DataType == Qor201Panes)
    angles = database.RetrieveAnglesOfPaneDataQOR_20(NumericRecordID(identifier), ConnectionOf(source_->ADOConnection));
  else if (source_->DataType == Qor300Panes)
    angles = database.RetrieveAnglesOfPaneDataQOR_30(NumericRecordID(identifier), ConnectionOf(source_->ADOConnection));
  if (angles.empty()) RecordFails("The pane has no stored angles.");

  for (const std::int16_t angle : angles) {
    // Emptied so that a failure before the read completes does not name the previous pane.
    recordName_.clear();
    progress_->Record(i, count, "Reading " + identifier + "...");
    std::shared_ptr<GlazingData> record;
    switch (source_->DataType) {
      case Qor201Panes:
        record = database.RetrievePaneQOR_20(ConnectionOf(source_->ADOConnection), NumericRecordID(identifier), "",
                                             angle, 0);
        break;
      case Qor300Panes:
        record = database.RetrievePaneQOR_30(ConnectionOf(source_->ADOConnection), NumericRecordID(identifier), "",
                                             "", angle, 0);
        break;
      case Optics5Panes: {
        ado::Connection& connection = ConnectionOf(source_->ADOConnection);
        // A file name shared by several products is ambiguous, so the record fails and none of
        // them is picked.
        if (const auto products = ProductsOfFileName(connection, identifier); products.size() > 1)
          RecordFails(SeveralProductsText(connection.DataSource(), products));
        record = database.RetrievePaneIGDB(connection, identifier);
        // These products are spectral panes: without their spectrum they are no product.
        if (!Found(record).SpectralData()) {
          RecordFails("The glazing " + identifier + " has no rows in SpectralData of the database " +
                      connection.DataSource() + ": a spectral pane is not copied without its spectrum.");
        }
        record->SetQOR_Angle(0);
        const auto sourceDatabase = source_->Parent();
        // Panes of an IGDB database get their group without a prompt: with the flag set, GroupStep
        // takes its short branch. The parent can be null, hence the first test.
        if (sourceDatabase && sourceDatabase->DataType == IgdbDatabase) {
          groupName_ = "IGDB";
          groupChosen_ = true;
        }
        break;
      }
      case TextFileFolder:
        record =
            ReadFile([&] { return MainModule::TextFileInterface->ParseSpectralFile(source_->Folder, identifier); });
        record->SetQOR_Angle(0);
        break;
      // Any other kind leaves record null, and Found below reports it.
      default: break;
    }
    GlazingData& pane = Found(record);
    recordName_ = pane.filename();
    const std::string angleText = std::to_string(pane.QOR_Angle());
    progress_->Record(i, count, "Reading " + pane.filename() + ", angle = " + angleText + " degrees...");
    GroupStep([&](const std::string& group) { pane.Setgroup(group); });
    progress_->Record(i, count, "Writing " + pane.filename() + " angle = " + angleText + " degrees...");
    database.InsertPane(pane, ConnectionOf(targetConnection_));
  }
}

void PasteRun::PasteFrames(std::int32_t i) {
  auto& database = *MainModule::DatabaseInterface;
  const std::string& identifier = Identifier(i);
  recordName_.clear();
  progress_->Record(i, clipboard_.RecordsCount(), "Pasting " + identifier + "...");
  std::shared_ptr<SashsetClass::Sashset> record;
  if (source_->DataType == Qor201Frames)
    record = database.RetrieveFrameQOR_20(ConnectionOf(source_->ADOConnection), NumericRecordID(identifier), "");
  else if (source_->DataType == Qor300Frames)
    record = database.RetrieveFrameQOR_30(ConnectionOf(source_->ADOConnection), NumericRecordID(identifier), "", "");
  // A source that is neither kind of frame set leaves record null and fails here, before a group
  // name is asked for.
  SashsetClass::Sashset& frame = Found(record);
  recordName_ = frame.Name();
  GroupStep([&](const std::string& group) { frame.SetGroup(group); });
  database.InsertFrame(frame, ConnectionOf(targetConnection_));
}

void PasteRun::PasteShadings(std::int32_t i) {
  const std::string& identifier = Identifier(i);
  const std::int32_t count = clipboard_.RecordsCount();
  progress_->Record(i, count, "Reading " + identifier + "...");
  // Text files are the one source of shadings handled here, although PasteTargetKind also gives a
  // target for database shadings.
  if (source_->DataType != TextFileFolder) RecordFails("Shadings of a QOR database cannot be copied.");
  const auto record =
      ReadFile([&] { return MainModule::TextFileInterface->ParseSpectralFileShading(source_->Folder, identifier); });
  UmbrasetClass::Umbraset& shading = *record;
  progress_->Record(i, count, "Reading " + shading.Productname());
  GroupStep([&](const std::string& group) { shading.SetGroup(group); });
  progress_->Record(i, count, "Writing " + shading.Productname());
  MainModule::DatabaseInterface->InsertShading(shading, ConnectionOf(targetConnection_));
}

std::string PasteRun::FailureText(std::int32_t i, const CommandError& error) const {
  std::string text = error.description;
  if (error.number == kRecordExists) text = "A record with this name (" + recordName_ + ") already exists.";
  text = "The record " + Utility::VisibleText(Identifier(i)) + " could not be copied: " + text;
  // Only a text file that its reader refused has a format to check; a write that failed has not.
  if (fileRefused_) text += "\r\n\r\nIf this is a text file, check its format.";
  return text;
}

}  // namespace qor::dbm
