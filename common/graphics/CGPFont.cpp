/*
 * Packs a font description into two words of bit fields, a presence word and a compact array that
 * has room only for the colours that were set. A setter writes its value and raises the presence
 * bit of its attribute; getters answer a default for an absent colour. MergeInto uses the presence
 * bits to fill gaps in another font, while CopyFrom replaces the whole description. The presence
 * bits also locate each colour in the array, so the two must change together. The face texts and
 * the array belong to the font and are freed with it.
 */
#include "common/graphics/CGPFont.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "common/graphics/GPSparseBits.h"
#include "common/text/LQText.h"

namespace {

// A bit field of one of the font's words.
struct Field
{
    // The mask is given before shifting: shift 16 with mask 0xFF covers bits 16-23.
    int shift;
    uint32_t mask;
};

constexpr Field kAngle{0, 0x1FF};
constexpr Field kCarveKind{9, 0x7};
constexpr Field kCarveWidth{12, 0x7};
constexpr Field kTransparentBack{15, 0x1};
constexpr Field kInterval{16, 0xFF};
constexpr Field kUnderline{24, 0xF};
constexpr Field kStrikeOut{28, 0xF};

constexpr Field kSize{0, 0xFF};
constexpr Field kShadowX{8, 0xF};
constexpr Field kShadowY{12, 0xF};
constexpr Field kScaleX{16, 0xFF};
constexpr Field kShowStyle{24, 0x7};
constexpr Field kBold{27, 0x1};
constexpr Field kItalic{28, 0x1};
constexpr Field kAequilate{29, 0x1};
constexpr Field kSpareB{30, 0x3};

constexpr Field kScaleY{24, 0xFF}; // in the presence word

// Bits 8-22 of the presence word, which CopyFrom raises in a copy.
constexpr uint32_t kPlainBits = 0x7FFF00;
constexpr int kShadowBias = 8;
// Size 9, both shadow offsets 0 (stored as 8) and horizontal scale 100, which makes 0x648809.
constexpr uint32_t kDefaultWordB = 9u | (8u << 8) | (8u << 12) | (100u << 16);
// Vertical scale 100 with no presence bit raised: a new font has usable values, yet a merge may
// still replace them.
constexpr uint32_t kDefaultPresence = 100u << 24;

uint32_t Read(uint32_t word, Field field)
{
    return (word >> field.shift) & field.mask;
}

void Write(uint32_t& word, Field field, uint32_t value)
{
    // The value is masked before it is shifted, so an oversized one loses its high bits instead of
    // spilling into the neighbouring field.
    word = (word & ~(field.mask << field.shift)) | ((value & field.mask) << field.shift);
}

} // namespace

// MergeInto walks this table in order: each attribute present in the source and absent
// in the target goes through the target's setter.
struct CGPFont::MergeStep
{
    // Tested in both fonts; the setter called by apply raises it in the target.
    uint32_t bit;
    void (*apply)(const CGPFont& from, CGPFont& to);
};

// An attribute without a row here is not merged. Most rows read the stored bits directly, whereas
// CopyFrom asks the getters for the style flags and the vertical scale.
const CGPFont::MergeStep CGPFont::kMergeSteps[] = {
    {kFaceBit, [](const CGPFont& from, CGPFont& to) { to.SetFace(from.m_face); }},
    {kFace2Bit, [](const CGPFont& from, CGPFont& to) { to.SetFace2(from.m_face2); }},
    {kSizeBit, [](const CGPFont& from, CGPFont& to) { to.SetSize(Read(from.m_wordB, kSize)); }},
    {kBoldBit, [](const CGPFont& from, CGPFont& to) { to.SetBold(Read(from.m_wordB, kBold)); }},
    {kItalicBit, [](const CGPFont& from, CGPFont& to) { to.SetItalic(Read(from.m_wordB, kItalic)); }},
    {kAequilateBit, [](const CGPFont& from, CGPFont& to) { to.SetAequilate(Read(from.m_wordB, kAequilate)); }},
    {kTransparentBackBit,
     [](const CGPFont& from, CGPFont& to) { to.SetTransparentBack(Read(from.m_wordA, kTransparentBack)); }},
    {kBackColorBit, [](const CGPFont& from, CGPFont& to) { to.SetBackColor(from.GetBackColor()); }},
    {kTextColorBit, [](const CGPFont& from, CGPFont& to) { to.SetTextColor(from.GetTextColor()); }},
    {kCoverColorBit, [](const CGPFont& from, CGPFont& to) { to.SetCoverColor(from.GetCoverColor()); }},
    {kUnderlineBit, [](const CGPFont& from, CGPFont& to) { to.SetUnderline(Read(from.m_wordA, kUnderline)); }},
    {kStrikeOutBit, [](const CGPFont& from, CGPFont& to) { to.SetStrikeOut(Read(from.m_wordA, kStrikeOut)); }},
    {kAngleBit, [](const CGPFont& from, CGPFont& to) { to.SetAngle(Read(from.m_wordA, kAngle)); }},
    {kIntervalBit,
     [](const CGPFont& from, CGPFont& to) { to.SetInterval(static_cast<int8_t>(Read(from.m_wordA, kInterval))); }},
    {kScaleXBit, [](const CGPFont& from, CGPFont& to) { to.SetScaleX(Read(from.m_wordB, kScaleX)); }},
    {kScaleYBit, [](const CGPFont& from, CGPFont& to) { to.SetScaleY(Read(from.m_presence, kScaleY)); }},
    {kShowStyleBit, [](const CGPFont& from, CGPFont& to) { to.SetShowStyle(Read(from.m_wordB, kShowStyle)); }},
    {kShadowBit,
     [](const CGPFont& from, CGPFont& to) {
         // SetShadow adds the bias again, so it is taken off here: a stored 11 is passed on as 3.
         to.SetShadow(static_cast<int>(Read(from.m_wordB, kShadowX)) - kShadowBias,
                      static_cast<int>(Read(from.m_wordB, kShadowY)) - kShadowBias);
     }},
    {kCarveBit,
     [](const CGPFont& from, CGPFont& to) { to.SetCarve(from.GetCarve(), from.GetCarveWidth(), from.GetCarveColor()); }},
    {kUnderlineColorBit, [](const CGPFont& from, CGPFont& to) { to.SetUnderlineColor(from.GetUnderlineColor()); }},
    {kStrikeOutColorBit, [](const CGPFont& from, CGPFont& to) { to.SetStrikeOutColor(from.GetStrikeOutColor()); }},
};

CGPFont::CGPFont() : m_presence(kDefaultPresence), m_wordB(kDefaultWordB) {}

// The members must be valid before CopyFrom runs, since it frees the old texts and array. The
// spare bits come from the defaults, because CopyFrom does not take them from the other font.
CGPFont::CGPFont(const CGPFont& other) : CGPFont()
{
    CopyFrom(&other);
}

CGPFont& CGPFont::operator=(const CGPFont& other)
{
    CopyFrom(&other);
    return *this;
}

CGPFont::~CGPFont()
{
    FreeOwned();
}

const char* CGPFont::GetFace() const
{
    // The text is borrowed and lasts until the face is replaced or the font is reset or destroyed.
    return m_face != nullptr ? m_face : "";
}

void CGPFont::SetFace(const char* face)
{
    ReplaceText(m_face, face);
    // The bit is raised whatever the text was, so a font given an empty face still counts as
    // having one and keeps it in a merge.
    m_presence |= kFaceBit;
}

const char* CGPFont::GetFace2() const
{
    return m_face2 != nullptr ? m_face2 : "";
}

void CGPFont::SetFace2(const char* face)
{
    ReplaceText(m_face2, face);
    m_presence |= kFace2Bit;
}

uint8_t CGPFont::GetSize() const
{
    return static_cast<uint8_t>(Read(m_wordB, kSize));
}

void CGPFont::SetSize(uint8_t size)
{
    Write(m_wordB, kSize, size);
    m_presence |= kSizeBit;
}

bool CGPFont::IsBold() const
{
    return Read(m_wordB, kBold) != 0;
}

void CGPFont::SetBold(bool bold)
{
    Write(m_wordB, kBold, bold);
    m_presence |= kBoldBit;
}

bool CGPFont::IsItalic() const
{
    return Read(m_wordB, kItalic) != 0;
}

void CGPFont::SetItalic(bool italic)
{
    Write(m_wordB, kItalic, italic);
    m_presence |= kItalicBit;
}

bool CGPFont::IsAequilate() const
{
    return Read(m_wordB, kAequilate) != 0;
}

void CGPFont::SetAequilate(bool aequilate)
{
    Write(m_wordB, kAequilate, aequilate);
    m_presence |= kAequilateBit;
}

bool CGPFont::IsTransparentBack() const
{
    return Read(m_wordA, kTransparentBack) != 0;
}

void CGPFont::SetTransparentBack(bool transparent)
{
    Write(m_wordA, kTransparentBack, transparent);
    m_presence |= kTransparentBackBit;
}

uint32_t CGPFont::GetBackColor() const
{
    // The result alone cannot tell an absent colour from one set to this same value; only the
    // presence bit can.
    return GetOptional(kBackColorBit, 0xFFFFFFFF);
}

void CGPFont::SetBackColor(uint32_t color)
{
    SetOptional(kBackColorBit, color);
}

uint32_t CGPFont::GetTextColor() const
{
    return GetOptional(kTextColorBit, 0xFF000000);
}

void CGPFont::SetTextColor(uint32_t color)
{
    SetOptional(kTextColorBit, color);
}

uint32_t CGPFont::GetCoverColor() const
{
    return GetOptional(kCoverColorBit, 0);
}

void CGPFont::SetCoverColor(uint32_t color)
{
    SetOptional(kCoverColorBit, color);
}

int CGPFont::GetUnderline() const
{
    return static_cast<int>(Read(m_wordA, kUnderline));
}

void CGPFont::SetUnderline(int kind)
{
    // Four bits are kept, so kind 16 would be stored as 0.
    Write(m_wordA, kUnderline, static_cast<uint32_t>(kind));
    m_presence |= kUnderlineBit;
}

int CGPFont::GetStrikeOut() const
{
    return static_cast<int>(Read(m_wordA, kStrikeOut));
}

void CGPFont::SetStrikeOut(int kind)
{
    Write(m_wordA, kStrikeOut, static_cast<uint32_t>(kind));
    m_presence |= kStrikeOutBit;
}

int CGPFont::GetAngle() const
{
    return static_cast<int>(Read(m_wordA, kAngle));
}

void CGPFont::SetAngle(int degrees)
{
    // The angle is cut to nine bits, not reduced to a full turn: 360 stays 360, 512 becomes 0 and
    // -1 becomes 511.
    Write(m_wordA, kAngle, static_cast<uint32_t>(degrees));
    m_presence |= kAngleBit;
}

uint8_t CGPFont::GetScaleX() const
{
    return static_cast<uint8_t>(Read(m_wordB, kScaleX));
}

void CGPFont::SetScaleX(uint8_t percent)
{
    Write(m_wordB, kScaleX, percent);
    m_presence |= kScaleXBit;
}

uint8_t CGPFont::GetScaleY() const
{
    return static_cast<uint8_t>(Read(m_presence, kScaleY));
}

void CGPFont::SetScaleY(uint8_t percent)
{
    // This scale sits in the top byte of the presence word, so writing it leaves the attribute
    // bits below alone.
    Write(m_presence, kScaleY, percent);
    m_presence |= kScaleYBit;
}

int8_t CGPFont::GetInterval() const
{
    // The cast back to a signed byte restores negative spacing: -2 is stored as 254 and read as
    // -2.
    return static_cast<int8_t>(Read(m_wordA, kInterval));
}

int8_t CGPFont::GetEffectiveInterval() const
{
    return GetInterval();
}

void CGPFont::SetInterval(int8_t interval)
{
    Write(m_wordA, kInterval, static_cast<uint8_t>(interval));
    m_presence |= kIntervalBit;
}

int CGPFont::GetShowStyle() const
{
    return static_cast<int>(Read(m_wordB, kShowStyle));
}

void CGPFont::SetShowStyle(int style)
{
    Write(m_wordB, kShowStyle, static_cast<uint32_t>(style));
    m_presence |= kShowStyleBit;
}

void CGPFont::GetShadow(int& x, int& y) const
{
    x = static_cast<int>(Read(m_wordB, kShadowX)) - kShadowBias;
    y = static_cast<int>(Read(m_wordB, kShadowY)) - kShadowBias;
}

void CGPFont::SetShadow(int x, int y)
{
    // Clamping before the bias keeps the result within four bits: 10 becomes 7 and is stored as
    // 15, -20 becomes -8 and is stored as 0. Unclamped, an offset of 8 would be stored as 0 and
    // read as -8.
    Write(m_wordB, kShadowX, static_cast<uint32_t>(std::clamp(x, -8, 7) + kShadowBias));
    Write(m_wordB, kShadowY, static_cast<uint32_t>(std::clamp(y, -8, 7) + kShadowBias));
    m_presence |= kShadowBit;
}

int CGPFont::GetCarveParts(int& width, uint32_t& color) const
{
    width = GetCarveWidth();
    color = GetCarveColor();
    return GetCarve();
}

void CGPFont::SetCarve(int kind, int width, uint32_t color)
{
    // Kind and width take three bits each, so 8 would be stored as 0. The colour goes to the
    // compact array, and its presence bit stands for the whole carve attribute.
    Write(m_wordA, kCarveKind, static_cast<uint32_t>(kind));
    Write(m_wordA, kCarveWidth, static_cast<uint32_t>(width));
    SetOptional(kCarveBit, color);
}

uint32_t CGPFont::GetUnderlineColor() const
{
    return GetOptional(kUnderlineColorBit, 0);
}

void CGPFont::SetUnderlineColor(uint32_t color)
{
    SetOptional(kUnderlineColorBit, color);
}

uint32_t CGPFont::GetStrikeOutColor() const
{
    return GetOptional(kStrikeOutColorBit, 0);
}

void CGPFont::SetStrikeOutColor(uint32_t color)
{
    SetOptional(kStrikeOutColorBit, color);
}

CGPFont* CGPFont::Clone() const
{
    // The caller owns the clone, and gets null when there is no memory for the font object itself.
    return new (std::nothrow) CGPFont(*this);
}

bool CGPFont::IsMetricsStale() const
{
    // Nothing is cached in this class, so the metrics count as stale on every call and the cached
    // getters below answer 0, which is not a measurement.
    return true;
}

int CGPFont::GetCachedAverageWidth() const
{
    return 0;
}

int CGPFont::GetCachedHeight() const
{
    return 0;
}

int CGPFont::GetCachedDescent() const
{
    return 0;
}

void CGPFont::SetCachedMetrics(int, int, int) {} // a plain font keeps no metrics

uint8_t CGPFont::GetSecondByte() const
{
    return 0;
}

void CGPFont::SetSecondByte(uint8_t) {} // only the editing font keeps it

bool CGPFont::GetScriptFlag() const
{
    return false;
}

void CGPFont::SetScriptFlag(bool) {} // only the editing font keeps it

uint32_t CGPFont::GetCarveColor() const
{
    return GetOptional(kCarveBit, 0);
}

int CGPFont::GetCarve() const
{
    return static_cast<int>(Read(m_wordA, kCarveKind));
}

int CGPFont::GetCarveWidth() const
{
    return static_cast<int>(Read(m_wordA, kCarveWidth));
}

// The flags and the vertical scale are read through the other's getters; the colours go
// through this font's setters so that the compact array is rebuilt in bit order.
void CGPFont::CopyFrom(const CGPFont* other)
{
    // Copying a font onto itself must stop here, as the next step would free the array it is about
    // to read.
    if (other == nullptr || other == this)
        return;
    // Array and presence word are cleared together: a colour bit left behind would point into an
    // array that is gone.
    std::free(m_optional);
    m_optional = nullptr;
    // The copy claims these attributes whether or not the other font had them set, so a later
    // merge does not fill them. The assignment also wipes the vertical scale, which is written
    // back below.
    m_presence = kPlainBits;
    ReplaceText(m_face, other->m_face);
    ReplaceText(m_face2, other->m_face2);

    m_wordA = other->m_wordA;
    Write(m_wordA, kTransparentBack, other->IsTransparentBack());
    // The two spare bits belong to this font and are carried across the overwrite of the word.
    uint32_t spare = Read(m_wordB, kSpareB);
    m_wordB = other->m_wordB;
    Write(m_wordB, kSpareB, spare);
    Write(m_wordB, kBold, other->IsBold());
    Write(m_wordB, kItalic, other->IsItalic());
    Write(m_wordB, kAequilate, other->IsAequilate());
    Write(m_presence, kScaleY, other->GetScaleY());

    // A colour absent in the other font stays absent here instead of being stored as its default,
    // so a merge can still supply it.
    if (other->IsBackColorSet())
        SetBackColor(other->GetBackColor());
    if (other->IsTextColorSet())
        SetTextColor(other->GetTextColor());
    if (other->IsCoverColorSet())
        SetCoverColor(other->GetCoverColor());
    if (other->HasBits(kCarveBit))
        SetCarve(other->GetCarve(), other->GetCarveWidth(), other->GetCarveColor());
    if (other->IsUnderlineColorSet())
        SetUnderlineColor(other->GetUnderlineColor());
    if (other->IsStrikeOutColorSet())
        SetStrikeOutColor(other->GetStrikeOutColor());
}

void CGPFont::Reset()
{
    // The presence word must be reset after this as well, or its colour bits would refer to the
    // freed array. Unlike CopyFrom, a reset also clears the spare bits.
    FreeOwned();
    m_wordA = 0;
    m_presence = kDefaultPresence;
    m_wordB = kDefaultWordB;
}

bool CGPFont::IsEqual(const CGPFont* other) const
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // The spare bits do not count, nor does presence: a text colour set to 0xFF000000 equals an
    // absent one, because the getters answer the same. Face names match without regard to case.
    auto withoutSpare = [](uint32_t wordB) { return wordB & ~(kSpareB.mask << kSpareB.shift); };
    return StrEqualNoCase(GetFace(), other->GetFace()) && StrEqualNoCase(GetFace2(), other->GetFace2()) &&
           m_wordA == other->m_wordA && withoutSpare(m_wordB) == withoutSpare(other->m_wordB) &&
           GetScaleY() == other->GetScaleY() && GetBackColor() == other->GetBackColor() &&
           GetTextColor() == other->GetTextColor() && GetCoverColor() == other->GetCoverColor() &&
           GetCarveColor() == other->GetCarveColor() && GetUnderlineColor() == other->GetUnderlineColor() &&
           GetStrikeOutColor() == other->GetStrikeOutColor();
}

void CGPFont::MergeInto(CGPFont* target) const
{
    if (target == nullptr || target == this)
        return;
    for (const MergeStep& step : kMergeSteps) {
        // If this font sets size 12 and bold and the target has only its size set, the target
        // takes bold and keeps its size.
        if (HasBits(step.bit) && !target->HasBits(step.bit))
            step.apply(*this, *target);
    }
}

// Fields in order: faces, angle, carve kind and width, transparent flag, interval,
// underline and strike-out kinds, the whole presence word, size, both shadow offsets as
// stored (+8), horizontal scale, show style, bold, italic, equal width, the spare bits of
// word B, then the five colours and the carve colour as signed numbers.
const char* CGPFont::WriteText(char* buffer, size_t size) const
{
    if (buffer == nullptr)
        return "";
    auto bits = [](uint32_t word, Field field) { return static_cast<int>(Read(word, field)); };
    // Colours are printed as signed numbers, so 0xFF000000 appears as -16777216.
    auto sign = [](uint32_t value) { return static_cast<int32_t>(value); };
    // The arguments must match the format in number and order. A new font gives 1677721600 for the
    // presence word, which is the scale of 100 in its top byte.
    FormatString(buffer, size, "%s,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d",
                 GetFace(), GetFace2(), bits(m_wordA, kAngle), bits(m_wordA, kCarveKind),
                 bits(m_wordA, kCarveWidth), bits(m_wordA, kTransparentBack), bits(m_wordA, kInterval),
                 bits(m_wordA, kUnderline), bits(m_wordA, kStrikeOut), sign(m_presence), bits(m_wordB, kSize),
                 bits(m_wordB, kShadowX), bits(m_wordB, kShadowY), bits(m_wordB, kScaleX),
                 bits(m_wordB, kShowStyle), bits(m_wordB, kBold), bits(m_wordB, kItalic),
                 bits(m_wordB, kAequilate), bits(m_wordB, kSpareB), sign(GetBackColor()),
                 sign(GetTextColor()), sign(GetCoverColor()), sign(GetUnderlineColor()),
                 sign(GetStrikeOutColor()), sign(GetCarveColor()));
    return buffer;
}

uint32_t CGPFont::GetOptional(uint32_t bit, uint32_t absent) const
{
    // The plain bits and the scale byte are masked off first, since only colour bits decide the
    // place in the compact array.
    const int index = SparseIndexOfBit(m_presence & kSparseBits, bit);
    return index != kNoSparseIndex ? m_optional[index] : absent;
}

// Without memory for the grown array the attribute stays absent.
void CGPFont::SetOptional(uint32_t bit, uint32_t value)
{
    (void)SetSparseValue(m_presence, bit, m_optional, value);
}

// The copy is made before the old text goes: the text may be the font's own.
void CGPFont::ReplaceText(char*& slot, const char* text)
{
    char* copy = nullptr;
    // The copy pointer starts as null, so the slot is never left with an undefined value.
    StrDup(text, &copy);
    std::free(slot);
    slot = copy;
}

void CGPFont::FreeOwned()
{
    // Reset goes on using the font after this, so no slot may keep a freed address: ReplaceText
    // frees whatever it finds there.
    FreeAndNull(m_face);
    FreeAndNull(m_face2);
    FreeAndNull(m_optional);
}
