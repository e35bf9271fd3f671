/*
 * Defines the shared objects and gives them their start-up state. The key counter and an empty
 * tree exist from static initialisation on, whereas the two interfaces and the coating object are
 * null until InitGlobals has run.
 */
#include "globals.h"

#include "ado/recordset.h"
#include "automation/create_object.h"
#include "coatgrade/coatgrade.h"
#include "dbinterface/database_interface.h"
#include "records/text_file_interface.h"

namespace qor::dbm::MainModule {

std::int32_t NextKeyNumber = 1;
std::shared_ptr<DataSources> AllDataSources = std::make_shared<DataSources>();
std::shared_ptr<datasource> CurrentDataSource;
// Declared after the tree, so that at exit it goes before the connections it reads from.
std::shared_ptr<ado::Recordset> CurrentRecordset;
std::unique_ptr<QOR_DatabaseInterface> DatabaseInterface;
std::unique_ptr<QOR_TextFileInterface> TextFileInterface;
std::shared_ptr<CoatGrade::CoatGrade_Class> CoatingClassifier;
ui::WindowHandle FileDialog = nullptr;

// CurrentDataSource and FileDialog are not touched here; Main sets FileDialog afterwards, once the
// main window that supplies it exists.
void InitGlobals() {
  NextKeyNumber = 1;
  AllDataSources = std::make_shared<DataSources>();
  CurrentRecordset.reset();
  DatabaseInterface = std::make_unique<QOR_DatabaseInterface>();
  TextFileInterface = std::make_unique<QOR_TextFileInterface>();
  CoatingClassifier = automation::CreateObject<CoatGrade::CoatGrade_Class>(CoatGrade::kCoatGradeClassId);
}

}  // namespace qor::dbm::MainModule
