#pragma once
// Marks the C entry points that the shading libraries export; everything else in them is hidden.

#define QOR_SHADING_EXPORT extern "C" __attribute__((visibility("default")))
