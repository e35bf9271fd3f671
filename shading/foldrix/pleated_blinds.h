#pragma once
// Foldrix: the pleated-blind model driven by exchange files in the current directory. Reads
// Rayo.dat and EstorPlegado.dat, writes OptlPrpt.out; 0 on success, else the status of the failure,
// with no OptlPrpt.out left behind.

#include "geometry/shading_export.h"

QOR_SHADING_EXPORT int PleatedBlinds();
