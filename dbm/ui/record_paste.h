#pragma once
// One paste of the record clipboard into a record set of a Qor database of version 3.0.0: every record
// read from its source by its identifier, given the one group name of the paste and inserted, with a
// progress window and Abort, Retry and Ignore for a record that fails.
//
// The run works on what it was given at its start (the clipboard's identifiers and node, the target
// node and their connections), whatever the window does while the progress updates let its events
// run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "command_error.h"
#include "data_source.h"
#include "record_selection.h"

namespace qor::dbm {

class frmMain;
class RecordTaskProgress;

// The kind of record set that the records of a clipboard node go into (Qor300Panes, Qor300Frames or
// Qor300Shadings); a text-file folder by the kind of its first file; 0 for any other node.
std::int32_t PasteTargetKind(const datasource& clipboardNode);

class PasteRun {
public:
  PasteRun(frmMain& window, RecordSelection clipboard, std::shared_ptr<datasource> target);

  // Runs the paste by the target's record set ("Pane", "Frame", "Shading"; any other runs nothing).
  // Returns the run's last status text, how many records were copied ("" when nothing ran).
  std::string Run();

private:
  void PastePanes(std::int32_t i);
  void PasteFrames(std::int32_t i);
  void PasteShadings(std::int32_t i);
  // Gives the record the group name of the paste; asks for it, once per run, when none is chosen yet.
  // An empty answer ends the run (EndOfRun).
  void GroupStep(const std::function<void(const std::string&)>& setGroup);
  std::string FailureText(std::int32_t i, const CommandError& error) const;
  // The record that read() gives of a text file: a failure there, or no record, is the file's own.
  template <class Read>
  auto ReadFile(Read read);
  const std::string& Identifier(std::int32_t i) const { return clipboard_.SelectedRecordID(i); }

  frmMain& window_;
  const RecordSelection clipboard_;
  const std::shared_ptr<datasource> source_;
  const std::shared_ptr<datasource> target_;
  std::shared_ptr<ado::Connection> targetConnection_;
  RecordTaskProgress* progress_ = nullptr;
  std::string groupName_;
  bool groupChosen_ = false;
  // The name of the record being copied, for the text of a record that exists already.
  std::string recordName_;
  // Whether the record being copied failed as its text file's reader refused the file.
  bool fileRefused_ = false;
};

}  // namespace qor::dbm
