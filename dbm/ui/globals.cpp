#include "globals.h"

#include "ado/recordset.h"
#include "automation/create_object.h"
#include "coatgrade/coatgrade.h"

namespace qor::dbm::MainModule {

std::int32_t NextKeyNumber = 1;
std::shared_ptr<DataSources> AllDataSources = std::make_shared<DataSources>();
std::shared_ptr<datasource> CurrentDataSource;
// Declared after the tree, so that at exit it goes before the connections it reads from.
std::shared_ptr<ado::Recordset> CurrentRecordset;
std::shared_ptr<CoatGrade::CoatGrade_Class> CoatingClassifier;
ui::WindowHandle FileDialog = nullptr;

void InitGlobals() {
  NextKeyNumber = 1;
  AllDataSources = std::make_shared<DataSources>();
  CurrentRecordset.reset();
  CoatingClassifier = automation::CreateObject<CoatGrade::CoatGrade_Class>(CoatGrade::kCoatGradeClassId);
}

}  // namespace qor::dbm::MainModule
