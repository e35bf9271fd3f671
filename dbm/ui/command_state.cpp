/*
 * Derives every flag from the inputs alone, so equal inputs give equal flags; the kind counts for
 * sorting only when there is a node.
 */
#include "command_state.h"

#include "data_source.h"

namespace qor::dbm {

EnabledCommands CommandStateOf(const CommandInputs& inputs) {
  EnabledCommands state;
  state.removeFromList = inputs.hasCurrentNode;
  state.copyRecords = inputs.selectionHasRecords;
  state.deleteRecords = inputs.selectionHasRecords;
  state.pasteRecords = inputs.clipboardHasRecords;
  state.sortRecords = inputs.hasCurrentNode && HasGridRows(inputs.currentDataType);
  return state;
}

}  // namespace qor::dbm
