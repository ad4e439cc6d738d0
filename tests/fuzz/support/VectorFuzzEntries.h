#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the metafile reader fuzz targets, under names of their own so that the
// native tests can run them beside other entry points. The Windows metafile is read through
// the vector registry (with a placeable header, or by the name "wmf") and as a metafile
// picture without one; the enhanced metafile through the registry. Every item is walked.
int FuzzVectorWmf(const uint8_t* data, size_t size);
int FuzzVectorEmf(const uint8_t* data, size_t size);
