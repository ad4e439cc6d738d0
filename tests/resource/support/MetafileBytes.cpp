/*
 * Serialises records into complete Windows and enhanced metafiles, low byte first. WmfWords and
 * EmfLongs turn literal numbers into parameter bytes; WmfFile and EmfFile add the header, a size
 * for each record and the closing record. Both headers state totals, so the records are measured
 * in one pass and written in a second. Windows metafiles count in 16-bit words, enhanced ones in
 * bytes.
 */
#include "resource/support/MetafileBytes.h"

#include <algorithm>

#include <algorithm>

namespace {

void PutMetafile16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutMetafile32(std::vector<uint8_t>& out, uint32_t value)
{
    PutMetafile16(out, value & 0xFFFF);
    PutMetafile16(out, value >> 16);
}

} // namespace

std::vector<uint8_t> WmfWords(std::initializer_list<int> words)
{
    std::vector<uint8_t> bytes;
    for (int w : words)
        PutMetafile16(bytes, static_cast<uint32_t>(w) & 0xFFFF);
    return bytes;
}

// Parameters must have an even number of bytes, because sizes are halved into words, and bounds
// must hold four values for the placeable header to keep its length.
std::vector<uint8_t> WmfFile(const std::vector<WmfRecord>& records, uint16_t objects, int unitsPerInch,
                             std::initializer_list<int> bounds)
{
    std::vector<uint8_t> out;
    if (unitsPerInch > 0) {
        std::vector<int> words = {0xCDD7, 0x9AC6, 0};
        words.insert(words.end(), bounds.begin(), bounds.end());
        words.push_back(unitsPerInch);
        words.push_back(0);
        words.push_back(0);
        uint16_t checksum = 0;
        // XOR of the ten words so far; the checksum is appended afterwards and takes no part in
        // it.
        for (int w : words)
            checksum ^= static_cast<uint16_t>(w);
        words.push_back(checksum);
        for (int w : words)
            PutMetafile16(out, static_cast<uint32_t>(w) & 0xFFFF);
    }
    // Nine header words and three for the closing record; the placeable header is not counted. A
    // record with two parameter words adds 5.
    uint32_t size = 9 + 3;
    uint32_t largest = 3;
    for (const WmfRecord& r : records) {
        auto words = static_cast<uint32_t>(3 + r.parameters.size() / 2);
        size += words;
        largest = std::max(largest, words);
    }
    PutMetafile16(out, 1);
    PutMetafile16(out, 9);
    PutMetafile16(out, 0x0300);
    PutMetafile32(out, size);
    PutMetafile16(out, objects);
    PutMetafile32(out, largest);
    PutMetafile16(out, 0);
    for (const WmfRecord& r : records) {
        PutMetafile32(out, static_cast<uint32_t>(3 + r.parameters.size() / 2));
        PutMetafile16(out, r.function);
        out.insert(out.end(), r.parameters.begin(), r.parameters.end());
    }
    PutMetafile32(out, 3);
    PutMetafile16(out, 0);
    return out;
}

// The 64-bit element type lets a list mix negative numbers with values above the signed 32-bit
// range; the low 32 bits are kept.
std::vector<uint8_t> EmfLongs(std::initializer_list<int64_t> values)
{
    std::vector<uint8_t> bytes;
    for (int64_t v : values)
        PutMetafile32(bytes, static_cast<uint32_t>(v));
    return bytes;
}

std::vector<uint8_t> EmfFile(const std::vector<EmfRecord>& records, std::initializer_list<int> bounds,
                             std::initializer_list<int> frame)
{
    // The 88-byte header and the 20-byte closing record; each record then adds 8 bytes for type
    // and size to its parameters.
    uint32_t total = 88 + 20;
    for (const EmfRecord& r : records)
        total += static_cast<uint32_t>(8 + r.parameters.size());
    std::vector<uint8_t> out;
    PutMetafile32(out, 1);
    PutMetafile32(out, 88);
    for (int v : bounds)
        PutMetafile32(out, static_cast<uint32_t>(v));
    for (int v : frame)
        PutMetafile32(out, static_cast<uint32_t>(v));
    PutMetafile32(out, 0x464D4520);
    PutMetafile32(out, 0x10000);
    PutMetafile32(out, total);
    // The header and the closing record count as records too, hence 2 more.
    PutMetafile32(out, static_cast<uint32_t>(records.size() + 2));
    // The handle count is fixed, so object indexes in the records must stay below 8.
    PutMetafile16(out, 8);
    PutMetafile16(out, 0);
    PutMetafile32(out, 0);
    PutMetafile32(out, 0);
    PutMetafile32(out, 0);
    for (int v : {1920, 1080, 508, 286})
        PutMetafile32(out, static_cast<uint32_t>(v));
    for (const EmfRecord& r : records) {
        PutMetafile32(out, r.type);
        PutMetafile32(out, static_cast<uint32_t>(8 + r.parameters.size()));
        out.insert(out.end(), r.parameters.begin(), r.parameters.end());
    }
    // The closing record repeats its own length, 20, as its last value.
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u})
        PutMetafile32(out, v);
    return out;
}

std::vector<ImageFileFixture> WmfFixtures()
{
    // Words go out low byte first, so 'A' | 'r' << 8 puts the characters in reading order, and the
    // final 'l' alone leaves a zero byte after the name. A 32-bit value goes low word first:
    // 0x3344, 0x1122 is 0x11223344.
    std::vector<WmfRecord> records = {
        {0x001E, {}},
        {0x0103, WmfWords({8})},
        {0x020C, WmfWords({200, 300})},
        {0x02FA, WmfWords({0, 3, 0, 0x00FF, 0})},
        {0x02FC, WmfWords({2, 0x00FF, 0x0011, 3})},
        {0x01F0, WmfWords({0})},
        {0x02FB, WmfWords({-12, 0, 0, 0, 400, 0, 0, 0, 0, 'A' | 'r' << 8, 'i' | 'a' << 8, 'l'})},
        {0x0324, WmfWords({3, 0, 0, 150, 0, 150, 300})},
        {0x0A32, WmfWords({10, 20, 2, 0, 'H' | 'i' << 8})},
        {0x0B41, WmfWords({0x0020, 0x00CC, 1, 1, 0, 0, 2, 2, 5, 6, 40, 0, 1, 0, 1,      0,
                           1,      32,     0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0x3344, 0x1122})},
        {0x0127, WmfWords({-1})},
    };
    return {
        {"placeable", WmfFile(records, 4, 1440, {0, 0, 1440, 720})},
        {"no-placeable", WmfFile(records, 4)},
        {"polylines", WmfFile({{0x0325, WmfWords({3, 0, 0, 150, 0, 150, 300})},
                               {0x0538, WmfWords({2, 3, 2, 0, 0, 150, 0, 150, 150, 300, 300, 450, 300})}},
                              0, 1440, {0, 0, 1440, 720})},
    };
}

std::vector<ImageFileFixture> EmfFixtures()
{
    // A value such as 0x00020001 packs two 16-bit numbers, low half first: 1, then 2.
    std::vector<EmfRecord> records = {
        {17, EmfLongs({8})},
        {9, EmfLongs({1000, 500})},
        {12, EmfLongs({0, 0})},
        {38, EmfLongs({1, 0, 2, 0, 0x0000FF})},
        {39, EmfLongs({2, 2, 0x00FF00, 3})},
        {37, EmfLongs({1})},
        {27, EmfLongs({100, 200})},
        {88, EmfLongs({0, 0, 10, 10, 3, 0x00020001, 0x00040003, 0x00060005})},
        {59, {}},
        {91, EmfLongs({0, 0, 10, 10, 2, 6, 3, 3, 0x00000000, 0x00000010, 0x00100010, 0x00200020, 0x00200030,
                       0x00300030})},
        {60, {}},
        {62, EmfLongs({0, 0, 10, 10})},
        {95, EmfLongs({3, 0, 0, 0, 0, 0x00012200, 2, 0, 0xFF, 0, 0})},
        {40, EmfLongs({1})},
        {70, EmfLongs({1, 2, 3})},
    };
    // The bounds are in pixels and the frame in hundredths of a millimetre: 100 of 1920 pixels
    // across 508 mm are 26.46 mm, hence 2646.
    return {
        {"drawing", EmfFile(records, {0, 0, 99, 49}, {0, 0, 2646, 1323})},
    };
}
