#pragma once
// The database object of one exported call: the connection and the twelve record tables, each
// built with the sibling tables its records link to. A table whose class the library does not have
// yet stays an empty slot; an export that needs it is told "<class> is not available".

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "data/database.h"
#include "data/show_message.h"
#include "data/table.h"

namespace qor::calc {

class GasTable;
class PaneTable;
class LayerTable;
class EnvironmentTable;
class Transparent_systemTable;
class FrameTable;
class Window_systemTable;
class Data_record_intTable;
class Data_recordTable;
class ShadingTable;
class Data_record_shading_intTable;
class Data_record_shadingTable;

// Shows "<className> is not available" (caption "Error", error icon).
void ShowTableNotAvailable(const char* className);

// One table member of the database object: owned, typed, or empty.
template <class T>
class TableSlot {
public:
  explicit TableSlot(const char* className) : className_(className) {}

  T* get() const { return table_; }
  explicit operator bool() const { return table_ != nullptr; }
  const char* ClassName() const { return className_; }

  // The table, or null after the "is not available" box.
  T* Required() const {
    if (!table_) ShowTableNotAvailable(className_);
    return table_;
  }

  // Creates the table; false after the call's one box of running out of memory (ShowOutOfMemory)
  // when its memory cannot be had.
  template <class... Args>
  bool Create(Args&&... args) {
    try {
      auto table = std::make_unique<T>(std::forward<Args>(args)...);
      table_ = table.get();
      owned_ = std::move(table);
      return true;
    } catch (const std::bad_alloc&) {
      ShowOutOfMemory();
      return false;
    }
  }

  void Reset() {
    table_ = nullptr;
    owned_.reset();
  }

private:
  const char* className_;
  std::unique_ptr<Table> owned_;
  T* table_ = nullptr;
};

class QorDB : public Database {
public:
  explicit QorDB(const std::string& path);  // opens the connection, then creates the tables
  ~QorDB() override;

  // 1 when every table the library has was created, 0 after the box of running out of memory
  // (the tables after the failed one stay empty).
  int CreateTables();

  const TableSlot<GasTable>& GasMixes() const { return gas_; }
  const TableSlot<PaneTable>& Panes() const { return pane_; }
  const TableSlot<LayerTable>& Layers() const { return layer_; }
  const TableSlot<EnvironmentTable>& Environments() const { return environment_; }
  const TableSlot<Transparent_systemTable>& TransparentSystems() const { return transparentSystem_; }
  const TableSlot<FrameTable>& Frames() const { return frame_; }
  const TableSlot<Window_systemTable>& WindowSystems() const { return windowSystem_; }
  const TableSlot<Data_record_intTable>& PaneAngleData() const { return paneAngleData_; }
  const TableSlot<Data_recordTable>& PaneSpectralData() const { return paneSpectralData_; }
  const TableSlot<ShadingTable>& Shadings() const { return shading_; }
  const TableSlot<Data_record_shading_intTable>& ShadingAngleData() const { return shadingAngleData_; }
  const TableSlot<Data_record_shadingTable>& ShadingSpectralData() const { return shadingSpectralData_; }

private:
  void DeleteTables();

  TableSlot<GasTable> gas_{"GasTable"};
  TableSlot<PaneTable> pane_{"PaneTable"};
  TableSlot<LayerTable> layer_{"LayerTable"};
  TableSlot<EnvironmentTable> environment_{"EnvironmentTable"};
  TableSlot<Transparent_systemTable> transparentSystem_{"Transparent_systemTable"};
  TableSlot<FrameTable> frame_{"FrameTable"};
  TableSlot<Window_systemTable> windowSystem_{"Window_systemTable"};
  TableSlot<Data_record_intTable> paneAngleData_{"Data_record_intTable"};
  TableSlot<Data_recordTable> paneSpectralData_{"Data_recordTable"};
  TableSlot<ShadingTable> shading_{"ShadingTable"};
  TableSlot<Data_record_shading_intTable> shadingAngleData_{"Data_record_shading_intTable"};
  TableSlot<Data_record_shadingTable> shadingSpectralData_{"Data_record_shadingTable"};
};

}  // namespace qor::calc
