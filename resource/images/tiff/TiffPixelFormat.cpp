/*
 * Decides whether a page's stored layout can be decoded and turns its rows into 0xAARRGGBB pixels.
 * ChooseTiffPixelFormat checks the properties common to every layout, then hands over to a chooser
 * per colour kind, which fills the grey or palette table and picks the alpha handling. The
 * resulting TiffPixelFormat is all that the row functions know of the page, and they check nothing
 * again: they rely on the combinations refused here. A row stored with differencing must go
 * through UndoTiffDifferencing before ConvertTiffRow, because conversion takes the samples as
 * final values.
 */
#include "resource/images/tiff/TiffPixelFormat.h"

#include <algorithm>

namespace {

constexpr uint32_t kTiffMinIsWhite = 0;
constexpr uint32_t kTiffMinIsBlack = 1;
constexpr uint32_t kTiffRgb = 2;
constexpr uint32_t kTiffPalette = 3;
constexpr uint32_t kTiffAssociatedAlpha = 1;
constexpr uint32_t kTiffUnassociatedAlpha = 2;

bool IsTiffDecodedCompression(uint32_t compression)
{
    return compression == kTiffNoCompression || compression == kTiffLzwCompression ||
           compression == kTiffPackBitsCompression;
}

// The one depth of every sample; false when the samples differ.
bool TiffCommonDepth(const TiffPageLayout& layout, uint32_t* bits)
{
    // Without the tag the depth is 1 bit, so an RGB page that omits it is refused later for not
    // being 8-bit.
    if (layout.bitsPerSample.empty()) {
        *bits = 1;
        return true;
    }
    *bits = layout.bitsPerSample[0];
    return std::all_of(layout.bitsPerSample.begin(), layout.bitsPerSample.end(),
                       [&](uint32_t value) { return value == *bits; });
}

bool IsTiffSmallDepth(uint32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

// The first extra sample as alpha; false when extra samples are there but none is known to
// be alpha (an unspecified sample is not guessed at).
bool ChooseTiffAlpha(const TiffPageLayout& layout, uint32_t colourSamples, TiffPixelFormat::Alpha* alpha)
{
    *alpha = TiffPixelFormat::Alpha::None;
    // Callers have already made sure that there are at least colourSamples samples, so a different
    // count means extra ones.
    if (layout.samplesPerPixel == colourSamples)
        return true;
    if (!layout.hasExtraSamples || layout.extraSamples.empty())
        return false;
    if (layout.extraSamples[0] == kTiffAssociatedAlpha)
        *alpha = TiffPixelFormat::Alpha::Associated;
    else if (layout.extraSamples[0] == kTiffUnassociatedAlpha)
        *alpha = TiffPixelFormat::Alpha::Unassociated;
    // Extra samples after the first are not looked at; ConvertTiffRow steps over them.
    return *alpha != TiffPixelFormat::Alpha::None;
}

bool ChooseTiffGrey(const TiffPageLayout& layout, TiffPixelFormat* format)
{
    format->kind = TiffPixelFormat::Kind::Grey;
    // Several samples per pixel need 8 bits, because the packed path of ConvertTiffRow reads one
    // sample per pixel.
    if (!IsTiffSmallDepth(format->bits) || (layout.samplesPerPixel > 1 && format->bits != 8))
        return false;
    uint32_t range = (1u << format->bits) - 1;
    for (uint32_t value = 0; value <= range; ++value) {
        uint32_t level = layout.photometric == kTiffMinIsWhite ? range - value : value;
        // Spreads the levels over 0..255. With 2 bits the range is 3 and values 0 to 3 give 0, 85,
        // 170 and 255, or the reverse when 0 is white.
        format->grey[value] = static_cast<uint8_t>(level * 255 / range);
    }
    return ChooseTiffAlpha(layout, 1, &format->alpha);
}

bool ChooseTiffPalette(const TiffPageLayout& layout, TiffPixelFormat* format)
{
    format->kind = TiffPixelFormat::Kind::Palette;
    if (!IsTiffSmallDepth(format->bits) || layout.samplesPerPixel != 1)
        return false;
    size_t entries = size_t{1} << format->bits;
    // The map must match the depth exactly: 4 bits need 16 entries, so 48 values. This also keeps
    // the index below in range.
    if (layout.colormap.size() != 3 * entries)
        return false;
    // Colour maps are 16-bit; some writers put 8-bit values there, which a map with no value
    // above 255 is taken to hold.
    bool eightBit = std::all_of(layout.colormap.begin(), layout.colormap.end(),
                                [](uint32_t value) { return value < 256; });
    for (size_t i = 0; i < entries; ++i) {
        uint32_t channel[3];
        for (size_t c = 0; c < 3; ++c) {
            // The map holds whole channels one after another: with 16 entries, the green of entry
            // 5 is value 16 + 5 = 21.
            uint32_t value = layout.colormap[c * entries + i];
            channel[c] = eightBit ? value : value >> 8 & 0xFF;
        }
        format->palette[i] = 0xFF000000u | channel[0] << 16 | channel[1] << 8 | channel[2];
    }
    return true;
}

bool ChooseTiffRgb(const TiffPageLayout& layout, TiffPixelFormat* format)
{
    format->kind = TiffPixelFormat::Kind::Rgb;
    return format->bits == 8 && layout.samplesPerPixel >= 3 && ChooseTiffAlpha(layout, 3, &format->alpha);
}

// A colour stored multiplied by alpha, straight again: divided by alpha rounding down, as
// the common decoders divide, and at most 255 where a writer stored more colour than alpha.
// Nothing of a colour is left under alpha 0.
uint32_t TiffStraightened(uint32_t value, uint32_t alpha)
{
    // Stored 64 under alpha 128 gives 16320 / 128 = 127; stored 200 under alpha 100 would give 510
    // and is held at 255.
    return alpha == 0 ? 0 : std::min<uint32_t>(value * 255 / alpha, 255);
}

} // namespace

// On false, format may already be partly filled and must not be used.
bool ChooseTiffPixelFormat(const TiffPageLayout& layout, TiffPixelFormat* format)
{
    if (layout.malformed || !IsTiffDecodedCompression(layout.compression) || layout.fillOrder != 1 ||
        layout.orientation != 1 || layout.samplesPerPixel == 0 || layout.samplesPerPixel > 64)
        return false;
    if (layout.planarConfiguration != 1 && layout.planarConfiguration != 2)
        return false;
    // An empty list passes, so a page that gives no sample format is taken as format 1.
    if (!std::all_of(layout.sampleFormat.begin(), layout.sampleFormat.end(),
                     [](uint32_t value) { return value == 1; }))
        return false;
    if (!TiffCommonDepth(layout, &format->bits))
        return false;
    format->samplesPerPixel = layout.samplesPerPixel;
    bool chosen = false;
    switch (layout.photometric) {
    case kTiffMinIsWhite:
    case kTiffMinIsBlack:
        chosen = ChooseTiffGrey(layout, format);
        break;
    case kTiffPalette:
        chosen = ChooseTiffPalette(layout, format);
        break;
    case kTiffRgb:
        chosen = ChooseTiffRgb(layout, format);
        break;
    default:
        break;
    }
    if (!chosen || (layout.predictor != 1 && layout.predictor != 2))
        return false;
    // Differencing is defined here for 8-bit samples only, and so are separate planes of
    // more than one sample.
    format->differenced = layout.predictor == 2;
    // With a single sample per pixel both planar configurations store the same thing, so such a
    // page counts as one plane at any depth.
    bool onePlane = layout.planarConfiguration == 1 || layout.samplesPerPixel == 1;
    return (!format->differenced || format->bits == 8) && (onePlane || format->bits == 8);
}

uint64_t TiffRowBytes(const TiffPixelFormat& format, uint64_t count)
{
    // Rows end on a whole byte: 10 pixels of one 1-bit sample take (10 + 7) / 8 = 2 bytes.
    return (count * format.samplesPerPixel * format.bits + 7) / 8;
}

void UndoTiffDifferencing(const TiffPixelFormat& format, uint8_t* row, uint32_t count)
{
    size_t samples = size_t{count} * format.samplesPerPixel;
    // Starts at the second pixel and runs left to right, since each sample adds the already
    // restored one of the same channel. Sums wrap at 256: 250 plus a stored 10 gives 4. One byte
    // per sample is assumed, which the 8-bit rule for differencing ensures.
    for (size_t i = format.samplesPerPixel; i < samples; ++i)
        row[i] = static_cast<uint8_t>(row[i] + row[i - format.samplesPerPixel]);
}

void ConvertTiffRow(const TiffPixelFormat& format, const uint8_t* row, uint32_t count, uint32_t* pixels)
{
    if (format.bits < 8) {
        // One sample per pixel, packed from the byte's highest bits down.
        uint32_t mask = (1u << format.bits) - 1;
        for (uint32_t x = 0; x < count; ++x) {
            uint32_t bit = x * format.bits;
            // For 2-bit samples and x = 5, bit is 10: byte 1, shifted right by 8 - 2 - 2 = 4, then
            // masked with 3.
            uint32_t value = row[bit / 8] >> (8 - format.bits - bit % 8) & mask;
            uint32_t grey = format.grey[value];
            pixels[x] = format.kind == TiffPixelFormat::Kind::Palette ? format.palette[value]
                                                                      : 0xFF000000u | grey * 0x010101u;
        }
        return;
    }
    const uint32_t step = format.samplesPerPixel;
    for (uint32_t x = 0; x < count; ++x, row += step) {
        // Alpha follows the colour samples, at index 3 for RGB and 1 for grey. It is read only
        // when ChooseTiffAlpha found an extra sample, so the index stays inside the pixel.
        uint32_t alpha = format.alpha == TiffPixelFormat::Alpha::None
                             ? 255
                             : row[format.kind == TiffPixelFormat::Kind::Rgb ? 3 : 1];
        const bool associated = format.alpha == TiffPixelFormat::Alpha::Associated;
        switch (format.kind) {
        case TiffPixelFormat::Kind::Grey: {
            uint32_t grey = format.grey[row[0]];
            if (associated)
                grey = TiffStraightened(grey, alpha);
            // The multiplication copies the grey into red, green and blue: 0x55 becomes 0x555555.
            pixels[x] = alpha << 24 | grey * 0x010101u;
            break;
        }
        case TiffPixelFormat::Kind::Palette:
            pixels[x] = format.palette[row[0]];
            break;
        case TiffPixelFormat::Kind::Rgb: {
            uint32_t red = row[0];
            uint32_t green = row[1];
            uint32_t blue = row[2];
            if (associated) {
                red = TiffStraightened(red, alpha);
                green = TiffStraightened(green, alpha);
                blue = TiffStraightened(blue, alpha);
            }
            pixels[x] = alpha << 24 | red << 16 | green << 8 | blue;
            break;
        }
        }
    }
}
