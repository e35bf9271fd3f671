// Fuzz target of the pane file reader: a text is read or refused with one of the reader's errors, and
// a record that was read is written and read back to the same spectrum and header values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/testing/fuzz_expectation.h"
#include "records/glazing_data.h"
#include "records/pane_file_reader.h"
#include "records/pane_file_writer.h"
#include "records/spectral_tokenizer.h"

using namespace qor::dbm;
using qor::automation::AutomationError;

namespace {

constexpr std::initializer_list<qor::automation::ErrorNumber> kReaderErrors = {
    1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, SpectralText::kCommentError, 5, 6, 13};

bool SameSpectrum(const SpectralData& a, const SpectralData& b) {
  if (a.count() != b.count() || a.WavelengthUnit() != b.WavelengthUnit()) return false;
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(a.count()); ++i) {
    if (a.wl(i) != b.wl(i) || a.Tf(i) != b.Tf(i) || a.Tb(i) != b.Tb(i) || a.Rf(i) != b.Rf(i) || a.Rb(i) != b.Rb(i)) {
      return false;
    }
  }
  return true;
}

void WriteAndReadBack(GlazingData& record) {
  try {
    record.EnforceSemantics();
  } catch (const AutomationError&) {
    // the fills are made all the same, and the text does not depend on the rules
  }
  std::string text;
  try {
    text = SpectralFileText(record);
  } catch (const AutomationError& error) {
    fuzzing::ExpectDocumentedError(error, {5, 1022});
    return;
  }
  GlazingData again;
  try {
    ParsePaneText(text, again);
  } catch (const AutomationError& error) {
    std::fprintf(stderr, "%s\n", text.c_str());
    fuzzing::Finding(("a written file does not read back: " + error.Description()).c_str());
  }
  if (!SameSpectrum(*again.SpectralData(), *record.SpectralData()) || again.unit() != record.unit() ||
      again.Thickness() != record.Thickness() || again.Conductivity() != record.Conductivity() ||
      again.TfIR() != record.TfIR() || again.ef() != record.ef() || again.eb() != record.eb() ||
      again.productname() != record.productname() || again.GlazingType() != record.GlazingType()) {
    fuzzing::Finding("a written file reads back differently");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GlazingData record;
  try {
    ParsePaneText(text, record);
  } catch (const AutomationError& error) {
    fuzzing::ExpectDocumentedError(error, kReaderErrors);
    return 0;
  }
  if (!record.SpectralData()) fuzzing::Finding("a record read without a spectrum");
  WriteAndReadBack(record);
  return 0;
}
