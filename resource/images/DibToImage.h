#pragma once

#include <cstddef>
#include <cstdint>

#include "common/object/RefPtr.h"
#include "resource/images/CBitmapData.h"

class CLQImageData;

// Where a device-independent bitmap's bits are and how many of them a decoder reads, as
// its header says once CheckDib has held the header against the blocks that carry it.
struct GPDibLayout
{
    CBitmapInfoHeader header;
    uint32_t headerBytes; // the header, its bit masks and its colour table: where the bits start
    uint32_t bitsBytes;   // the rows, or the run-length data that lies within the bits' block
};

// The bytes before the bits, located as GDI locates them: the header's own size (at least
// 40; 52 when a 40-byte header has compression 3, whose three masks follow it) and 4 bytes
// per colour of the table: the colours used (at most 256), or 2^bits for 8 bits and
// fewer when that is 0. -1 for a header size below 40.
int64_t DibHeaderSize(const CBitmapInfoHeader& header);

// Reads the header at the start of the header block and checks it, see note [DIB checks]
// in the .cpp; false for anything a decoder or GDI could not take safely. bitsLength is
// the size of the block holding the bits.
[[nodiscard]] bool CheckDib(const uint8_t* header, size_t headerLength, size_t bitsLength, GPDibLayout& out);
// The same for a packed bitmap: the header block, then the bits, in one block.
[[nodiscard]] bool CheckPackedDib(const uint8_t* packed, size_t length, GPDibLayout& out);

// A new picture of the bitmap's width and |height| decoded from the bits through a memory
// stream, marked as having alpha when the colours-important field is 1 (drag-and-drop
// writers set it so); null when the checks fail, no decoder takes the bit count or
// memory runs out. Both blocks are borrowed for the call.
[[nodiscard]] RefPtr<CLQImageData> DibToImage(const uint8_t* header, size_t headerLength, const uint8_t* bits,
                                              size_t bitsLength);
// DibToImage of a packed bitmap: the bits follow the header, its masks and its table.
[[nodiscard]] RefPtr<CLQImageData> PackedDibToImage(const uint8_t* packed, size_t length);
