#pragma once

#include <cstddef>
#include <cstdint>

// Undoes a row's filter (type 0..4) in place against the unfiltered row above; distance is
// PngFilterDistance of a legal layout: 1, 2, 3, 4, 6 or 8. Another type or distance leaves
// the row as it is. See note [PNG row filters] in the .cpp.
void UnfilterPngRow(int type, uint8_t* row, const uint8_t* above, size_t length, size_t distance);
