#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/object/RefPtr.h"
#include "platform_win32/win32/Win32Handles.h"

class CLQImageData;
class IGPBitmap;
class IGPVector;

// Conversions between the system's bitmaps, icons and metafiles and the images and vector
// pictures of the resource library. DIB bits are decoded by the resource library's
// decoders after its header checks (resource/images/DibToImage.h). Every function answers
// null or none when a handle, a decoder or a bitmap cannot be obtained; everything made on
// the way is released.

// A 32-bit top-down DIB section of the image's width and height holding its pixels.
[[nodiscard]] GdiBitmap ImageToDibSection(IGPBitmap* image);
// An 8-bit bottom-up DIB section of the size with the fixed system palette (entry 0
// black) and zero bits, which go to bits (may be null).
[[nodiscard]] GdiBitmap MakeMaskDibSection(int width, int height, void** bits);
// A cursor (hot spot (0, 0)) of the image's top-left part, at most the maximum size: a
// 32-bit colour bitmap of those pixels and a zero mask.
[[nodiscard]] OwnedIcon ImageToIconCursor(IGPBitmap* image, int maxWidth, int maxHeight);

// A bitmap's bits as GetDIBits gives them, at its own bit count (planes x bits per pixel).
struct GdiBitmapBits
{
    BITMAP bitmap;
    // The info header (size 40, BI_RGB, the bits' size, a negative height when read
    // top-down) and room for the colour table of 8 bits and fewer.
    std::unique_ptr<uint8_t[]> header;
    size_t headerSize;
    std::unique_ptr<uint8_t[]> bits; // ((width x bit count + 31) / 32) x 4 x height bytes
    size_t bitsSize;
};
// Reads the bitmap's bits through a memory device context compatible with the screen;
// false when the bitmap cannot be read.
[[nodiscard]] bool ReadBitmapBits(HBITMAP bitmap, bool topDown, GdiBitmapBits& out);
// The bitmap read bottom-up and decoded.
[[nodiscard]] RefPtr<CLQImageData> BitmapToImage(HBITMAP bitmap);
// The icon's colour bitmap decoded (rows read top-down or bottom-up as asked), its alpha
// from the mask: see note [icon masks] in the .cpp.
[[nodiscard]] RefPtr<CLQImageData> IconToImage(HICON icon, bool topDown);

// Vector pictures of enhanced and Windows metafile bytes (borrowed; the Windows metafile
// without a placeable header, as a metafile picture holds it): null for bytes the readers
// do not take.
[[nodiscard]] RefPtr<IGPVector> EmfBitsToVector(const uint8_t* bytes, size_t size);
[[nodiscard]] RefPtr<IGPVector> WmfBitsToVector(const uint8_t* bytes, size_t size);
