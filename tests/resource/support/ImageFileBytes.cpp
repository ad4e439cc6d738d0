/*
 * Puts BMP and icon file headers around packed bitmaps. Each function appends to one byte vector,
 * so a header must reach its full length before the image bytes are added behind it.
 */
#include "resource/support/ImageFileBytes.h"

#include "resource/support/DibBytes.h"

std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& packedDib, uint32_t headerBlock)
{
    std::vector<uint8_t> file = {'B', 'M'};
    PutLe32(file, 2, static_cast<uint32_t>(14 + packedDib.size()));
    PutLe32(file, 6, 0);
    PutLe32(file, 10, 14 + headerBlock);
    file.insert(file.end(), packedDib.begin(), packedDib.end());
    return file;
}

std::vector<uint8_t> IconFile(const std::vector<IconImage>& images)
{
    std::vector<uint8_t> file = {
        0, 0, 1, 0, static_cast<uint8_t>(images.size()), static_cast<uint8_t>(images.size() >> 8)};
    // Image data starts after the 6-byte header and 16 bytes per directory entry, so with two
    // images the first offset is 38.
    auto offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        size_t entry = file.size();
        file.resize(entry + 16);
        // A width or height of 256 wraps to 0, which is how the icon format writes it.
        file[entry] = static_cast<uint8_t>(image.width);
        file[entry + 1] = static_cast<uint8_t>(image.height);
        file[entry + 2] = static_cast<uint8_t>(image.colorCount);
        file[entry + 4] = 1;
        file[entry + 6] = static_cast<uint8_t>(image.bitCount);
        PutLe32(file, entry + 8, static_cast<uint32_t>(image.bytes.size()));
        PutLe32(file, entry + 12, offset);
        offset += static_cast<uint32_t>(image.bytes.size());
    }
    for (const IconImage& image : images)
        file.insert(file.end(), image.bytes.begin(), image.bytes.end());
    return file;
}
