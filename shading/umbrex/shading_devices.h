#pragma once
// Umbrex: the shading-device dispatcher, driven by exchange files in the current directory.
//
// ShadingDevices reads ShadingDevices.dat, runs the venetian-blind model (Slatrix) or the
// pleated-blind model (Foldrix) for direct and for diffuse incidence and writes ShadingDevices.out:
// 0 on success, else the status of the failure (the model's own result when a model run fails),
// with no ShadingDevices.out left behind.
//
// CleanFiles deletes every exchange file: 0 when persiana.dat was there and removed, else -1 (also
// when the folder's lock cannot be taken, with the reason on standard error).
//
// Both run under the lock of the current directory's exchange files (geometry/exchange_lock.h):
// in a folder where another program's request runs, they wait for it to end; a program that holds
// the lock itself around its requests is served under its own hold.

#include "geometry/shading_export.h"

QOR_SHADING_EXPORT int ShadingDevices();
QOR_SHADING_EXPORT int CleanFiles();
