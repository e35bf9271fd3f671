#pragma once
// What one call of a shading model reads from its exchange files: its ray request (Rayo.dat) and the
// files of its cell. The models' exports read them from the current directory; the requests that the
// calculation library runs side by side, from folders of their own in memory.

#include "geometry/exchange_files.h"
#include "geometry/monte_carlo_run.h"

namespace qor::shading {

struct ModelInputs {
  ModelCell cell;
  Vec3 incidence;  // towards the source, normalised; the zero vector in diffuse mode
  double density = 0;
};

// A model's reader of its cell's files.
using CellReader = ModelCell (*)(ExchangeFolder& folder);

// Rayo.dat of the folder, then the cell that readCell reads there; a ShadingFailure when a file is
// missing or bad or the cell cannot be built.
ModelInputs ReadModelInputs(ExchangeFolder& folder, CellReader readCell);

// The work of a model's export: the four runs of the call in the current directory, seeded by the
// clock, written to OptlPrpt.out (none is left when they fail, with a ShadingFailure).
void RunModelInCurrentDirectory(CellReader readCell);

}  // namespace qor::shading
