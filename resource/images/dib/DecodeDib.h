#pragma once

#include <cstddef>
#include <cstdint>

class CLQImageData;
class ICOByteStream;

// Reads a device-independent bitmap from the stream: headerBytes bytes of info header,
// masks and palette, then the pixel rows into the picture, allocated opaque black at the
// header's width and |height| / heightDivisor (icon images count their mask rows in the
// height). topDown, or a negative height: the first row read is the top one. Masks with an
// alpha mask give alpha, and the picture has alpha. False, with nothing read, when the
// header block is under 40 bytes or the stream does not hold it; false after reading it,
// with the picture left as it was, when the bit count and compression are not a layout
// decoded here (an embedded JPEG or PNG, run lengths stored top-down, bit fields without
// masks). A size above the picture limit leaves a picture without pixels.
bool DecodeDibFromStream(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, CLQImageData* picture,
                         int64_t headerBytes, int heightDivisor, bool topDown);
// A new picture (no hook) of width x height, opaque black, with the rows of the bit count
// from memory (the first at the bottom); only 1-bit and 32-bit rows decode this way. Null
// when no decoder takes the bit count or memory runs out.
CLQImageData* DecodeDibFromMemory(int width, int height, int bitCount, const uint8_t* bytes, size_t length);
