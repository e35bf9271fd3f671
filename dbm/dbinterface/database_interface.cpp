/*
 * Supplies the text of the unknown coating class through a classifier object that is created on
 * first use and then kept.
 */
#include "dbinterface/database_interface.h"

#include "automation/create_object.h"

namespace qor::dbm {

std::string QOR_DatabaseInterface::UnknownCoatingClass() {
  if (!coatingClassifier_) {
    // A failed creation throws before the assignment, so the next call tries again.
    coatingClassifier_ = automation::CreateObject<CoatGrade::CoatGrade_Class>(CoatGrade::kCoatGradeClassId);
  }
  using CoatGrade::CoatingCodeLetters;
  return coatingClassifier_->ConvertCodeToString(CoatingCodeLetters::CoatGrade_X, CoatingCodeLetters::CoatGrade_X);
}

}  // namespace qor::dbm
