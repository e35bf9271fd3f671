// Fuzz target of the shading file reader: a text is read into a shading record of the component or
// refused with one of the reader's or the record's errors.

#include <cstddef>
#include <dlfcn.h>
#include <cstdint>
#include <memory>
#include <string_view>

#include "automation/create_object.h"
#include "automation/scoped_test_registry.h"
#include "records/testing/fuzz_expectation.h"
#include "records/shading_file_reader.h"
#include "records/spectral_tokenizer.h"

using namespace qor;
using namespace qor::dbm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The component's coverage counters must stay mapped for the whole run: keep its library loaded.
  if (!dlopen(UMBRASET_LIBRARY, RTLD_NOW | RTLD_NODELETE)) fuzzing::Finding("the shading component cannot be loaded");
  static automation::ScopedTestRegistry registry({UMBRASET_LIBRARY});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = automation::CreateObject<UmbrasetClass::Umbraset>(UmbrasetClass::kUmbrasetClassId);
  try {
    ParseShadingText(text, *record);
  } catch (const automation::AutomationError& error) {
    fuzzing::ExpectDocumentedError(error, {1012, 1013, SpectralText::kCommentError, 5, 6, 13,
                                           UmbrasetClass::kTextTooLong, UmbrasetClass::kValueNotPositive,
                                           UmbrasetClass::kValueNegative});
    return 0;
  }
  if (!record->SpectralData() || record->SpectralData()->count() < 1) fuzzing::Finding("a record without rows");
  return 0;
}
