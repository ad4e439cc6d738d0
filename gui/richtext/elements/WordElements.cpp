/*
 * Gives the character elements of a text their identity: which traits they answer, what they add
 * to copied text and serialized records, and how they are cloned and allocated. A word works out
 * its length and trait bits once, in its constructor, and later queries only read them. The blank,
 * tab and carriage return answer from constants, while a prefix answers partly from state that can
 * change after construction. Words and blanks take their memory from the shared character blocks,
 * and a plain new, a non-throwing new and delete must all stay on that allocator.
 */
#include "gui/richtext/elements/WordElements.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/graphics/CGPFont.h"
#include "common/text/CLQString.h"
#include "gui/richtext/elements/CExCharacterBlocks.h"
#include "gui/richtext/words/GlyphRules.h"

namespace {

// The non-throwing form picks up a class's own operator new where it has one, so cloned words and
// blanks land in character blocks too. When allocation fails the copy constructor is skipped and
// the caller gets null.
template <typename T> IQXVObject* CloneWordElement(const T& element)
{
    return new (std::nothrow) T(element);
}

// Slots have one fixed size and alignment, so a field that makes a word or blank outgrow them must
// stop the build rather than overrun the next slot.
static_assert(sizeof(CExTextWord) <= CExCharacterBlocks::kSlotBytes &&
              alignof(CExTextWord) <= CExCharacterBlocks::kSlotAlign);
static_assert(sizeof(CExTextWordBlank) <= CExCharacterBlocks::kSlotBytes &&
              alignof(CExTextWordBlank) <= CExCharacterBlocks::kSlotAlign);

// A throwing operator new may not return null, because the constructor would then run on it; the
// failure becomes bad_alloc here.
void* AllocateCharacterSlot(size_t size)
{
    void* slot = CExCharacterBlocks::Allocate(size);
    if (slot == nullptr)
        throw std::bad_alloc();
    return slot;
}

constexpr int kCarveNoGap = 4;

bool IsLatinLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

} // namespace

bool IsWordCharacter(char character)
{
    // Bytes of a multi-byte character fail this test whether char is signed (negative) or unsigned
    // (above 126).
    if (character < 33 || character > 126)
        return false;
    // Asked for every character the line breakers see: a switch, not a string search.
    switch (character) {
    case '%':
    case ')':
    case '-':
    case '?':
    case ']':
    case '}':
        return false;
    default:
        return true;
    }
}

CExTextWord::CExTextWord(const char* bytes, int length)
{
    // The array has five zeroed bytes and at most four are filled, so the text stays terminated
    // even when length is larger.
    if (bytes != nullptr && length > 0)
        std::memcpy(m_bytes, bytes, static_cast<size_t>(std::min(length, kMaxBytes)));
    while (m_length < kMaxBytes && m_bytes[m_length] != '\0')
        ++m_length;
    // One bit per trait the word answers, found from the bytes once: the line breakers ask
    // for every character whether it joins the next.
    uint32_t traits = (1U << kExTraitCaretStop) | (1U << kExTraitBreakable) | (1U << kExTraitSpacingItem);
    // An empty word passes this test as well, but its zero byte is neither a word character nor a
    // letter.
    const bool single = m_bytes[1] == '\0';
    if (single && IsWordCharacter(m_bytes[0]))
        traits |= 1U << kExTraitWordChar;
    if (single && IsLatinLetter(m_bytes[0]))
        traits |= 1U << kExTraitLetter;
    SetPlainTraits(traits);
    SetPlainGlyph(kPlainWord);
}

bool CExTextWord::HasTrait(int trait)
{
    // The range check comes first because shifting by a negative or too large count is undefined.
    return trait >= 0 && trait < 16 && ((GetStoredPlainTraits() >> trait) & 1U) != 0;
}

// The lead byte gives the length and the top bits, and each following byte adds six. For E4 B8 AD:
// 4, then 0x138, then 0x4E2D.
int32_t CExTextWord::GetCodePoint() const
{
    const auto lead = static_cast<unsigned char>(m_bytes[0]);
    int length = 1;
    int32_t code = lead;
    if (lead >= 0xf0) {
        length = 4;
        code = lead & 0x07;
    } else if (lead >= 0xe0) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xc0) {
        length = 2;
        code = lead & 0x1f;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(m_bytes[i]);
        // The terminator fails this test too, so a truncated sequence stops before reading beyond
        // its bytes.
        if ((next & 0xc0) != 0x80)
            return lead;
        code = (code << 6) | (next & 0x3f);
    }
    return code;
}

int64_t CExTextWord::GetValue()
{
    // The pointer is into this element, so it is good only while the element lives.
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(m_bytes));
}

void CExTextWord::AppendText(CLQString& text)
{
    text.Append(m_bytes);
}

void CExTextWord::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->AddCharacter(m_bytes, static_cast<int>(std::strlen(m_bytes)));
}

void* CExTextWord::operator new(size_t size)
{
    return AllocateCharacterSlot(size);
}

void* CExTextWord::operator new(size_t size, const std::nothrow_t&) noexcept
{
    return CExCharacterBlocks::Allocate(size);
}

void CExTextWord::operator delete(void* slot) noexcept
{
    CExCharacterBlocks::Free(slot);
}

IQXVObject* CExTextWord::Clone(uint32_t)
{
    return CloneWordElement(*this);
}

int32_t CExTextWord::BeginCaps(CGPFont* font, bool* changed)
{
    if (font == nullptr || font->GetShowStyle() != kShowSmallCaps || m_bytes[0] < 'a' || m_bytes[0] > 'z' ||
        m_bytes[1] != '\0')
        return 0;
    const int32_t old = font->GetSize();
    // Clamped because the size is narrowed to a byte: 1 - 2 would wrap to 255. A size of 12
    // becomes 10 and 12 is returned, which the caller needs to restore the font.
    font->SetSize(static_cast<uint8_t>(std::max(old - 2, 0)));
    if (changed != nullptr)
        *changed = true;
    return old;
}

bool CExTextWordBlank::HasTrait(int trait)
{
    // Reads the same mask the constructor stores as plain traits, so both ways of asking agree.
    return trait >= 0 && trait < 16 && ((kTraits >> trait) & 1U) != 0;
}

void CExTextWordBlank::AppendText(CLQString& text)
{
    text.AppendChar(' ');
}

void CExTextWordBlank::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->AddCharacter(" ", 1);
}

void* CExTextWordBlank::operator new(size_t size)
{
    return AllocateCharacterSlot(size);
}

void* CExTextWordBlank::operator new(size_t size, const std::nothrow_t&) noexcept
{
    return CExCharacterBlocks::Allocate(size);
}

void CExTextWordBlank::operator delete(void* slot) noexcept
{
    CExCharacterBlocks::Free(slot);
}

IQXVObject* CExTextWordBlank::Clone(uint32_t)
{
    return CloneWordElement(*this);
}

int32_t CExTextWordBlank::GetGapAfter(const CGPFont* font)
{
    return font != nullptr ? GapAfterIn(font, font->GetShowStyle()) : 1;
}

int32_t CExTextWordBlank::GapAfterIn(const CGPFont* font, int style)
{
    // The font is read for any style but the password one, so callers pass a real font;
    // GetGapAfter handles null itself.
    return style == kShowPassword || font->GetCarve() == kCarveNoGap ? 0 : 1;
}

bool CExTextWordTab::HasTrait(int trait)
{
    return trait == kExTraitCaretStop || trait == kExTraitSpacingItem || trait == kExTraitTab;
}

void CExTextWordTab::AppendText(CLQString& text)
{
    text.AppendChar('\t');
}

void CExTextWordTab::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->AddCharacter("\t", 1);
}

IQXVObject* CExTextWordTab::Clone(uint32_t)
{
    return CloneWordElement(*this);
}

bool CExTextWordCr::HasTrait(int trait)
{
    return trait == kExTraitCaretStop || trait == kExTraitEndsLine || trait == kExTraitLineBreakPart ||
           trait == kExTraitSpacingItem;
}

void CExTextWordCr::AppendText(CLQString& text)
{
    text.AppendChar('\r');
}

void CExTextWordCr::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->AddCharacter("\r", 1);
}

IQXVObject* CExTextWordCr::Clone(uint32_t)
{
    return CloneWordElement(*this);
}

bool CExTextWordPrefix::HasTrait(int trait)
{
    // Replaces the base answer without a caret stop, so the caret does not treat a prefix as a
    // stop of its own.
    switch (trait) {
    case kExTraitWordChar:
        return IsWordCharacter(m_prefix);
    case kExTraitPrefix:
    case kExTraitMarked:
        return true;
    case kExTraitShortcut:
        return m_shortcut != 0;
    default:
        return false;
    }
}

IQXVObject* CExTextWordPrefix::Clone(uint32_t)
{
    // The copy carries the measured, consumed and shortcut flags, so a cloned shortcut prefix is
    // zero wide from the start.
    return CloneWordElement(*this);
}

IQXVObject* CExTextHiChar::Clone(uint32_t)
{
    return CloneWordElement(*this);
}
