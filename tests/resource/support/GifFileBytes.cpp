/*
 * Assembles GIF files in memory, from the bit level up to whole named fixtures. WriteGif emits the
 * header, then for each image its extensions, descriptor, palette and pixel data; the pixels pass
 * through GifLzwCodes, which packs variable-width codes, and GifSubBlocks, which cuts the result
 * into length-prefixed pieces. The noise and palette generators depend only on their arguments, so
 * the fixtures come out the same on each run.
 */
#include "resource/support/GifFileBytes.h"

#include <algorithm>
#include <map>

namespace {

// Packs codes of a given width from bit 0 up.
class GifCodePacker
{
public:
    void Put(uint32_t code, int width)
    {
        // Fewer than 8 bits are pending here, so a 12-bit code fits easily. Putting 4 and then 5
        // at width 3 leaves 4 | 5 << 3 = 0x2C pending.
        m_bits |= uint64_t{code} << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    std::vector<uint8_t> Finish()
    {
        // The last partial byte goes out with its unused high bits zero.
        if (m_count > 0)
            m_bytes.push_back(static_cast<uint8_t>(m_bits));
        return m_bytes;
    }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_bits = 0;
    int m_count = 0;
};

// Finds the smallest exponent, at least 1, whose table of 3-byte colours holds the given bytes: 12
// bytes give 2 and 768 give 8. The file stores only this exponent, so a palette whose length is
// not 3 << bits would not match the table size a reader expects.
int PaletteBits(size_t bytes)
{
    int bits = 1;
    while ((size_t{3} << bits) < bytes)
        ++bits;
    return bits;
}

void PutLe16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

} // namespace

std::vector<uint8_t> GifLzwCodes(const std::vector<uint8_t>& indexes, int rootBits, bool clearWhenFull)
{
    const uint32_t clear = 1u << rootBits;
    GifCodePacker packer;
    // Maps a known string's code plus one more index to the code of the longer string. Single
    // indexes are their own codes and have no entry.
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> dictionary;
    // The two values after the root codes are taken: clear itself and clear + 1, the end code.
    uint32_t next = clear + 2;
    int width = rootBits + 1;
    packer.Put(clear, width);
    if (indexes.empty()) {
        packer.Put(clear + 1, width);
        return packer.Finish();
    }
    uint32_t prefix = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        auto found = dictionary.find({prefix, indexes[i]});
        // The string is still known, so nothing is sent; prefix now stands for the longer match.
        if (found != dictionary.end()) {
            prefix = found->second;
            continue;
        }
        packer.Put(prefix, width);
        if (next < 4096) {
            // With rootBits 2 the entries start at 6 and codes at 3 bits. The third entry takes
            // code 8 and moves next to 9, above 8, so the fourth code is the first sent with 4
            // bits.
            dictionary[{prefix, indexes[i]}] = next++;
            // The reader adds its entry one code later: widen when it will need the wider code.
            if (next > (1u << width) && width < 12)
                ++width;
        }
        // The clear code goes out at the old width, before the reset, since the reader narrows
        // only after reading it. The current index is not lost: it becomes the first prefix under
        // the new dictionary.
        if (clearWhenFull && next == 4096) {
            packer.Put(clear, width);
            dictionary.clear();
            next = clear + 2;
            width = rootBits + 1;
        }
        prefix = indexes[i];
    }
    // The loop sends a prefix only on a mismatch, so the final match is still pending here.
    packer.Put(prefix, width);
    // The reader's entry for the last code may widen the end code.
    if (next < 4096 && next + 1 > (1u << width) && width < 12 && !dictionary.empty())
        ++width;
    packer.Put(clear + 1, width);
    return packer.Finish();
}

// Needs a blockSize from 1 to 255, because the length is one byte and the loop advances by
// blockSize. 300 bytes become blocks of 255 and 45 plus the zero; empty data gives the zero alone.
std::vector<uint8_t> GifSubBlocks(const std::vector<uint8_t>& data, size_t blockSize)
{
    std::vector<uint8_t> out;
    for (size_t at = 0; at < data.size(); at += blockSize) {
        size_t n = std::min(blockSize, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> GifExtension(uint8_t label, const std::vector<uint8_t>& data, size_t blockSize)
{
    std::vector<uint8_t> out{0x21, label};
    std::vector<uint8_t> blocks = GifSubBlocks(data, blockSize);
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

std::vector<uint8_t> WriteGif(const GifFileLayout& layout)
{
    std::vector<uint8_t> out{'G', 'I', 'F', '8', static_cast<uint8_t>(layout.version), 'a'};
    PutLe16(out, layout.width);
    PutLe16(out, layout.height);
    // Bit 7 announces a global table and the low three bits hold its exponent less one: a
    // four-colour palette turns 0x70 into 0xF1.
    uint8_t packed = 0x70;
    if (!layout.globalPalette.empty())
        packed |= static_cast<uint8_t>(0x80 | (PaletteBits(layout.globalPalette.size()) - 1));
    out.push_back(packed);
    out.push_back(static_cast<uint8_t>(layout.backgroundIndex));
    out.push_back(0);
    out.insert(out.end(), layout.globalPalette.begin(), layout.globalPalette.end());
    for (const GifImageLayout& image : layout.images) {
        out.insert(out.end(), image.before.begin(), image.before.end());
        if (image.control) {
            // Disposal sits in bits 2 to 4 and the transparency flag in bit 0, so disposal 2
            // without transparency gives 8. The flag, not the index byte, tells a reader whether
            // index 0 is transparent.
            uint8_t flags =
                static_cast<uint8_t>((image.disposal & 7) << 2 | (image.transparentIndex >= 0 ? 1 : 0));
            out.insert(out.end(), {0x21, 0xF9, 4, flags});
            PutLe16(out, image.delay);
            out.push_back(static_cast<uint8_t>(image.transparentIndex >= 0 ? image.transparentIndex : 0));
            out.push_back(0);
        }
        out.push_back(0x2C);
        PutLe16(out, image.left);
        PutLe16(out, image.top);
        PutLe16(out, image.width);
        PutLe16(out, image.height);
        uint8_t imagePacked = image.interlaced ? 0x40 : 0;
        if (!image.localPalette.empty())
            imagePacked |= static_cast<uint8_t>(0x80 | (PaletteBits(image.localPalette.size()) - 1));
        out.push_back(imagePacked);
        out.insert(out.end(), image.localPalette.begin(), image.localPalette.end());
        int rootBits = image.rootBits;
        // A local palette takes precedence over the global one. The floor of 2 also covers a
        // two-colour palette or none at all, since GIF allows no smaller code size.
        if (rootBits == 0) {
            const std::vector<uint8_t>& palette =
                image.localPalette.empty() ? layout.globalPalette : image.localPalette;
            rootBits = std::max(2, PaletteBits(palette.size()));
        }
        std::vector<uint8_t> ordered = image.indexes;
        // Rows are stored in four passes, so a height of 3 gives the order 0, 2, 1. The indexes
        // must hold width * height values, as whole rows are copied by position.
        if (image.interlaced) {
            ordered.clear();
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < image.height; y += step)
                    ordered.insert(ordered.end(), image.indexes.begin() + y * image.width,
                                   image.indexes.begin() + (y + 1) * image.width);
        }
        out.push_back(static_cast<uint8_t>(rootBits));
        std::vector<uint8_t> blocks = GifSubBlocks(GifLzwCodes(ordered, rootBits, image.clearWhenFull));
        out.insert(out.end(), blocks.begin(), blocks.end());
    }
    if (layout.trailer)
        out.push_back(0x3B);
    return out;
}

std::vector<uint8_t> GifNoiseIndexes(int width, int height, int entries, uint32_t seed)
{
    std::vector<uint8_t> indexes(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            int smooth = (x * 3 + y * 2) / 5;
            // The top bits are used because the low bits of such a generator repeat with short
            // periods. The modulo below keeps each index within the palette, so entries must be
            // positive.
            int noise = static_cast<int>(state >> 29); // 0..7
            indexes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>((smooth + noise) % entries);
        }
    }
    return indexes;
}

std::vector<uint8_t> GifTestPalette(int entries, uint32_t seed)
{
    std::vector<uint8_t> palette(static_cast<size_t>(entries) * 3);
    uint32_t state = seed + 7;
    for (uint8_t& byte : palette) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return palette;
}

std::vector<GifFixture> GifFixtures()
{
    const std::vector<uint8_t> palette = GifTestPalette(4, 1);
    // Indexes stay below 4, which suits both the four-colour global palette and the larger local
    // one.
    auto image = [](int left, int top, int width, int height, uint32_t seed) {
        GifImageLayout layout;
        layout.left = left;
        layout.top = top;
        layout.width = width;
        layout.height = height;
        layout.indexes = GifNoiseIndexes(width, height, 4, seed);
        return layout;
    };
    std::vector<GifFixture> fixtures;

    GifFileLayout still;
    still.width = 6;
    still.height = 5;
    still.globalPalette = palette;
    still.images = {image(0, 0, 6, 5, 1)};
    fixtures.push_back({"still-89a", WriteGif(still)});
    GifFileLayout old = still;
    old.version = '7';
    fixtures.push_back({"still-87a", WriteGif(old)});

    GifFileLayout animation = still;
    GifImageLayout first = image(0, 0, 6, 5, 2);
    first.control = true;
    first.delay = 10;
    first.disposal = 2;
    // The block size of 11 puts the application identifier in a block of its own, as the format
    // requires, and leaves the three loop bytes for a second one.
    first.before = GifExtension(0xFF, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 1, 0, 0}, 11);
    GifImageLayout second = image(1, 1, 4, 3, 3);
    second.control = true;
    second.delay = 20;
    second.transparentIndex = 1;
    second.interlaced = true;
    // Eight colours raise this image's root size to 3, while the first image uses 2 from the
    // global palette.
    second.localPalette = GifTestPalette(8, 2);
    second.before = GifExtension(0xFE, {'n', 'o', 't', 'e'});
    animation.images = {first, second};
    fixtures.push_back({"animation", WriteGif(animation)});

    GifFileLayout full;
    full.width = 64;
    full.height = 48;
    // With 256 colours any byte is a valid index, the root size is 8 and codes start at 9 bits.
    full.globalPalette = GifTestPalette(256, 3);
    GifImageLayout noisy;
    noisy.width = 64;
    noisy.height = 48;
    noisy.indexes.resize(64 * 48);
    uint32_t state = 5;
    for (uint8_t& index : noisy.indexes) {
        state = state * 1664525u + 1013904223u;
        index = static_cast<uint8_t>(state >> 24);
    }
    noisy.clearWhenFull = false;
    full.images = {noisy};
    fixtures.push_back({"full-dictionary", WriteGif(full)});
    return fixtures;
}
