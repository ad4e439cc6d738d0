/*
 * Keeps paragraph formatting packed in 32-bit words and answers the trait questions that tell line
 * feeds, automatic line feeds and splitters apart. Setters change one bit field through WithField
 * and leave its neighbours alone, while borders and brushes are held by reference count. HasTrait
 * overrides settle their own traits first and pass the rest to a row header base. A rich line feed
 * can take over the format of an earlier header through ContinueFormat, which leaves the fields
 * owned by the layout as they are.
 */
#include "gui/richtext/elements/RowHeaders.h"

#include <new>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/text/CLQString.h"
#include "gui/painting/styles/CGPBorderPens.h"

namespace {

// The mask is given unshifted, and a value too wide for it loses its high bits instead of spilling
// into the next field: with mask 0xf, 0x13 is stored as 3.
uint32_t WithField(uint32_t word, int shift, uint32_t mask, int32_t value)
{
    return (word & ~(mask << shift)) | ((static_cast<uint32_t>(value) & mask) << shift);
}

void TakeBrush(CGPBrush*& slot, CGPBrush* brush)
{
    if (brush == slot)
        return;
    // The new reference is taken before the old one is dropped, so a brush kept alive only through
    // the old one survives the swap. Null empties the slot.
    if (brush != nullptr)
        brush->AddRefShared();
    if (slot != nullptr)
        slot->ReleaseShared();
    slot = brush;
}

// An automatic line feed continues its paragraph: it ends a line and binds like a word
// character, but starts no paragraph; the layout made it. Other traits are the header's.
bool AutoLineFeedTrait(int trait, bool headerAnswer)
{
    switch (trait) {
    case kExTraitWordChar:
    case kExTraitEndsLine:
    case kExTraitLineFeed:
    case kExTraitGenerated:
        return true;
    case kExTraitParagraphHeader:
        return false;
    default:
        return headerAnswer;
    }
}

template <typename T> IQXVObject* CloneHeader(const T& header)
{
    return new (std::nothrow) T(header);
}

} // namespace

bool CExTextRowHeader::HasTrait(int trait)
{
    switch (trait) {
    case kExTraitCaretStop:
    case kExTraitLineBreakPart:
    case kExTraitParagraphHeader:
        return true;
    // A header without width offers nothing to stretch, so it counts as a spacing item only once
    // it is wider than 0.
    case kExTraitSpacingItem:
        return TakesPartInJustification() && GetWidth() > 0;
    default:
        return false;
    }
}

// Alignment 0 means none was set, so it cannot override the fallback.
int32_t CExTextRowHeader::GetAlignOr(int which, int32_t fallback)
{
    const int32_t align = GetAlign(which);
    return align != 0 ? align : fallback;
}

void CExTextRowHeaderNormal::SetScanMode(int32_t mode)
{
    m_word = WithField(m_word, 20, 0xf, mode);
}

// The type takes bits 12-19, which the rich header uses for its two alignments;
// CExTextRowHeaderRichEx therefore keeps its bullet type in a separate word.
void CExTextRowHeaderNormal::SetBulletType(int32_t type)
{
    m_word = WithField(m_word, 12, 0xff, type);
}

// There is one spacing here, whichever is asked for. It has 8 bits, so 300 is kept as 44.
void CExTextRowHeaderNormal::SetSpacing(int, int32_t spacing)
{
    m_word = WithField(m_word, 24, 0xff, spacing);
}

// Selector 0 reads bits 16-19, any other bits 12-15: a word of 0x00025000 gives 2 for selector 0
// and 5 for selector 1.
int32_t CExTextRowHeaderRich::GetAlign(int which)
{
    return static_cast<int32_t>((m_word >> (which != 0 ? 12 : 16)) & 0xf);
}

void CExTextRowHeaderRich::SetAlign(int which, int32_t value)
{
    m_word = WithField(m_word, which != 0 ? 12 : 16, 0xf, value);
}

void CExTextRowHeaderRich::SetScanMode(int32_t mode)
{
    m_word = WithField(m_word, 20, 0xf, mode);
}

void CExTextRowHeaderRich::SetSpacing(int, int32_t spacing)
{
    m_word = WithField(m_word, 24, 0xff, spacing);
}

CExTextRowHeaderRichEx::CExTextRowHeaderRichEx() = default;

// The border and brushes go through the setters to gain a reference each. The setters release what
// they replace, so the three pointers must be null before the body runs.
CExTextRowHeaderRichEx::CExTextRowHeaderRichEx(const CExTextRowHeaderRichEx& other)
    : CExTextRowHeaderRich(other), m_bulletWord(other.m_bulletWord), m_layoutWord(other.m_layoutWord),
      m_bulletFont(other.m_bulletFont), m_paragraphFont(other.m_paragraphFont), m_placer(other.m_placer)
{
    for (int i = 0; i < 4; ++i)
        m_indents[i] = other.m_indents[i];
    SetBorder(other.m_border);
    SetShading(other.m_shading);
    SetCover(other.m_cover);
}

// Setting null gives back the reference held on each object.
CExTextRowHeaderRichEx::~CExTextRowHeaderRichEx()
{
    SetBorder(nullptr);
    SetShading(nullptr);
    SetCover(nullptr);
}

// Takes over the paragraph's look but not its identity: unlike the copy constructor, it leaves
// m_placer, the user nibbles and the openshut nibble as they were.
void CExTextRowHeaderRichEx::ContinueFormat(const CExTextRowHeaderRichEx& model)
{
    for (int i = 0; i < 4; ++i)
        m_indents[i] = model.m_indents[i];
    // The low 24 bits hold the bullet type and spacings 1 and 2. The justification and keep-header
    // flags are not in the mask, so they stay this header's own.
    constexpr uint32_t kKeptBullet = 0xffffffU | kHangingBit | kLeadingSpacingBit;
    m_bulletWord = (m_bulletWord & ~kKeptBullet) | (model.m_bulletWord & kKeptBullet);
    // Bits 20-31 are the tab width, mode and style written by SetTab; this mask must change along
    // with those fields.
    constexpr uint32_t kKeptTab = 0xfff00000U;
    m_layoutWord = (m_layoutWord & ~kKeptTab) | (model.m_layoutWord & kKeptTab);
    // Width and header height are the layout's; the alignments, scan mode and line spacing follow.
    SetRichWord((model.GetRichWord() & 0xfffff000U) | (GetRichWord() & 0xfffU));
    m_bulletFont = model.m_bulletFont;
    m_paragraphFont = model.m_paragraphFont;
    SetBorder(model.m_border);
    SetShading(model.m_shading);
    SetCover(model.m_cover);
}

void CExTextRowHeaderRichEx::SetBulletType(int32_t type)
{
    m_bulletWord = WithField(m_bulletWord, 0, 0xff, type);
}

// Spacings 1 and 2 sit above the bullet type in the bullet word; any other selector means the
// spacing in the rich word.
int32_t CExTextRowHeaderRichEx::GetSpacing(int which)
{
    if (which == 1)
        return static_cast<int32_t>((m_bulletWord >> 8) & 0xff);
    if (which == 2)
        return static_cast<int32_t>((m_bulletWord >> 16) & 0xff);
    return CExTextRowHeaderRich::GetSpacing(which);
}

void CExTextRowHeaderRichEx::SetSpacing(int which, int32_t spacing)
{
    if (which == 1)
        m_bulletWord = WithField(m_bulletWord, 8, 0xff, spacing);
    else if (which == 2)
        m_bulletWord = WithField(m_bulletWord, 16, 0xff, spacing);
    else
        CExTextRowHeaderRich::SetSpacing(which, spacing);
}

// An index outside 0-3 falls back to the first indent, for reading and writing alike.
int32_t CExTextRowHeaderRichEx::GetIndent(int index)
{
    return m_indents[index >= 0 && index < 4 ? index : 0];
}

void CExTextRowHeaderRichEx::SetIndent(int index, int32_t value)
{
    // The value is cut to a signed byte, so an indent of 200 becomes -56.
    m_indents[index >= 0 && index < 4 ? index : 0] = static_cast<int8_t>(value);
}

// Null keeps the current font; it does not reset it.
void CExTextRowHeaderRichEx::SetParagraphFont(const CGPFont* font)
{
    if (font != nullptr)
        m_paragraphFont = *font;
}

void CExTextRowHeaderRichEx::SetBorder(CGPBorderPens* border)
{
    if (border == m_border)
        return;
    // As in TakeBrush, the new border gains its reference before the old one loses its own.
    if (border != nullptr)
        border->AddRef();
    if (m_border != nullptr)
        m_border->Release();
    m_border = border;
}

int32_t CExTextRowHeaderRichEx::GetBorderWidth(int side)
{
    return m_border != nullptr ? m_border->GetSideWidth(side) : 0;
}

void CExTextRowHeaderRichEx::SetShading(CGPBrush* shading)
{
    TakeBrush(m_shading, shading);
}

void CExTextRowHeaderRichEx::SetCover(CGPBrush* cover)
{
    TakeBrush(m_cover, cover);
}

void CExTextRowHeaderRichEx::SetHangingBullet(bool hanging)
{
    m_bulletWord = hanging ? (m_bulletWord | kHangingBit) : (m_bulletWord & ~kHangingBit);
}

void CExTextRowHeaderRichEx::SetTakesPartInJustification(bool takes)
{
    m_bulletWord = takes ? (m_bulletWord | kJustifyBit) : (m_bulletWord & ~kJustifyBit);
}

void CExTextRowHeaderRichEx::SetKeepsHeader(bool keeps)
{
    m_bulletWord = keeps ? (m_bulletWord | kKeepHeaderBit) : (m_bulletWord & ~kKeepHeaderBit);
}

void CExTextRowHeaderRichEx::SetKeepsLeadingSpacing(bool keeps)
{
    m_bulletWord = keeps ? (m_bulletWord | kLeadingSpacingBit) : (m_bulletWord & ~kLeadingSpacingBit);
}

// Bits 16-19 of the layout word, between user nibble 2 and the tab fields.
void CExTextRowHeaderRichEx::SetOpenshut(int32_t nibble)
{
    m_layoutWord = WithField(m_layoutWord, 16, 0xf, nibble);
}

void CExTextRowHeaderRichEx::SetUserNibble1(int32_t value)
{
    m_bulletWord = WithField(m_bulletWord, 24, 0xf, value);
}

void CExTextRowHeaderRichEx::SetUserNibble2(int32_t value)
{
    m_layoutWord = WithField(m_layoutWord, 12, 0xf, value);
}

int32_t CExTextRowHeaderRichEx::GetBorderSide(int side) const
{
    return m_border != nullptr && m_border->IsSideCounted(side) ? 1 : 0;
}

// Without a border the call has no effect. The border object is shared with clones and continued
// headers, so a change made here shows in all that hold it.
void CExTextRowHeaderRichEx::SetBorderSide(int side, int32_t value)
{
    if (m_border != nullptr)
        m_border->SetSideCounted(side, value != 0);
}

// Width has 7 bits (up to 127), mode 2 and style 3, filling bits 20-31: SetTab(10, 1, 2) puts
// 0x48a00000 there.
void CExTextRowHeaderRichEx::SetTab(int32_t width, int32_t mode, int32_t style)
{
    m_layoutWord = WithField(m_layoutWord, 20, 0x7f, width);
    m_layoutWord = WithField(m_layoutWord, 27, 0x3, mode);
    m_layoutWord = WithField(m_layoutWord, 29, 0x7, style);
}

bool CExTextSpliterNormal::HasTrait(int trait)
{
    if (trait == kExTraitWordChar || trait == kExTraitBreakable)
        return true;
    // The header base would answer true, so this must be settled before asking it: a splitter sits
    // within a line and does not break it.
    if (trait == kExTraitLineBreakPart)
        return false;
    return CExTextRowHeaderNormal::HasTrait(trait);
}

IQXVObject* CExTextSpliterNormal::Clone(uint32_t)
{
    return CloneHeader(*this);
}

bool CExTextLfNormal::HasTrait(int trait)
{
    return trait == kExTraitEndsLine || trait == kExTraitLineFeed || CExTextRowHeaderNormal::HasTrait(trait);
}

void CExTextLfNormal::AppendText(CLQString& text)
{
    text.AppendChar('\n');
}

// Written as a plain character, the same newline AppendText gives.
void CExTextLfNormal::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->AddCharacter("\n", 1);
}

IQXVObject* CExTextLfNormal::Clone(uint32_t)
{
    return CloneHeader(*this);
}

// The header's answer is worked out first, but AutoLineFeedTrait overrules it for the traits it
// lists.
bool CExTextAutoLfNormal::HasTrait(int trait)
{
    return AutoLineFeedTrait(trait, CExTextRowHeaderNormal::HasTrait(trait));
}

bool CExTextSpliterRich::HasTrait(int trait)
{
    // The reverse of the spacing item test in CExTextRowHeader::HasTrait: a justified splitter 12
    // wide is no word character, while one of width 0 binds like one.
    if (trait == kExTraitWordChar)
        return !(TakesPartInJustification() && GetWidth() > 0);
    if (trait == kExTraitBreakable)
        return true;
    if (trait == kExTraitLineBreakPart)
        return false;
    return CExTextRowHeaderRichEx::HasTrait(trait);
}

IQXVObject* CExTextSpliterRich::Clone(uint32_t)
{
    return CloneHeader(*this);
}

// Starts the next paragraph in the model's format; a null model leaves the defaults.
CExTextLfRich::CExTextLfRich(CExTextRowHeaderRichEx* model)
{
    if (model != nullptr)
        ContinueFormat(*model);
}

bool CExTextLfRich::HasTrait(int trait)
{
    return trait == kExTraitEndsLine || trait == kExTraitLineFeed || CExTextRowHeaderRichEx::HasTrait(trait);
}

void CExTextLfRich::AppendText(CLQString& text)
{
    text.AppendChar('\n');
}

void CExTextLfRich::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->AddCharacter("\n", 1);
}

IQXVObject* CExTextLfRich::Clone(uint32_t)
{
    return CloneHeader(*this);
}

// Differs from CExTextLfRich in denying that it is a paragraph header and in reporting itself as
// generated.
bool CExTextAutoLfRich::HasTrait(int trait)
{
    return AutoLineFeedTrait(trait, CExTextRowHeaderRich::HasTrait(trait));
}
