#pragma once
// Which commands of the main window are enabled, from the state they depend on. Open, Close and the
// View and Help commands are always enabled; the toolbar's buttons follow their commands.

#include <cstdint>

namespace qor::dbm {

struct CommandInputs {
  bool hasCurrentNode = false;
  std::int32_t currentDataType = 0;  // DataType of the current node; read only when there is one
  bool selectionHasRecords = false;
  bool clipboardHasRecords = false;
};

struct EnabledCommands {
  bool removeFromList = false;
  bool copyRecords = false;
  bool pasteRecords = false;
  bool deleteRecords = false;
  bool sortRecords = false;
  friend bool operator==(const EnabledCommands&, const EnabledCommands&) = default;
};

// Remove from list: a current node. Copy and Delete: a selection (whether the node allows deleting is
// checked when Delete runs). Paste: a filled clipboard, whatever node is current. Sort: a current
// record set or text-file folder (kinds 6 to 11, 16 and 17).
EnabledCommands CommandStateOf(const CommandInputs& inputs);

}  // namespace qor::dbm
