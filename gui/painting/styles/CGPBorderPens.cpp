/*
 * Keeps a sparse table of border pens in one packed array, with the presence mask and the
 * reference count sharing a word. Reads go through Find, which tests the mask and turns a slot
 * into an array index; Ensure and CopyFrom replace the array and then the mask, which must always
 * agree. Holders pair AddRef with Release, and the table deletes itself, so it must live on the
 * heap.
 */
#include "gui/painting/styles/CGPBorderPens.h"

#include <bit>
#include <cstring>
#include <new>

#include "common/graphics/CGPPen.h"

namespace {

constexpr uint32_t kMaskBits = 0xFF;
constexpr uint32_t kOneReference = 0x100;
constexpr uint8_t kStyleBits = 0x7F;
constexpr uint8_t kNotCounted = 0x80;
constexpr CGPBorderPens::Entry kZero{};

bool InRange(int slot)
{
    return slot >= 0 && slot < CGPBorderPens::kSlots;
}

} // namespace

// The count goes above the mask byte and bit 0 marks slot 0 present: a count of 1 gives 0x101.
CGPBorderPens::CGPBorderPens(uint32_t count) : m_word((count << 8) | 1), m_entries(new Entry[1]{}) {}

CGPBorderPens::~CGPBorderPens()
{
    delete[] m_entries;
}

void CGPBorderPens::AddRef()
{
    m_word += kOneReference;
}

void CGPBorderPens::Release()
{
    m_word -= kOneReference;
    // The mask bits are left out of the test, as they may still be set: 0x103 less 0x100 leaves
    // 0x003, a count of zero.
    if ((m_word & ~kMaskBits) == 0)
        delete this;
}

int CGPBorderPens::PackedIndex(int slot) const
{
    // Counts the present slots below this one. With mask 0b101001, slot 3 has only slot 0 below it
    // and gets index 1; slot 5 gets index 2.
    return std::popcount(static_cast<unsigned>(GetMask() & ((1u << slot) - 1)));
}

const CGPBorderPens::Entry* CGPBorderPens::Find(int slot) const
{
    return Has(slot) ? &m_entries[PackedIndex(slot)] : nullptr;
}

void CGPBorderPens::CopyFrom(const CGPBorderPens* other)
{
    if (other == nullptr || other == this)
        return;
    const int present = std::popcount(static_cast<unsigned>(other->GetMask()));
    // Allocated before the old array is freed, so running out of memory leaves this table
    // unchanged.
    Entry* copy = new (std::nothrow) Entry[present > 0 ? present : 1]{};
    if (copy == nullptr)
        return;
    std::memcpy(copy, other->m_entries, sizeof(Entry) * present);
    delete[] m_entries;
    m_entries = copy;
    m_word = (m_word & ~kMaskBits) | other->GetMask();
}

bool CGPBorderPens::IsEqual(const CGPBorderPens* other) const
{
    if (other == nullptr)
        return false;
    // Only the number of present slots is compared, not which ones: masks 0b011 and 0b101 can
    // still be equal if slots 1 and 2 hold zeroed entries.
    if (std::popcount(static_cast<unsigned>(GetMask())) !=
        std::popcount(static_cast<unsigned>(other->GetMask())))
        return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        const Entry* a = Find(slot);
        const Entry* b = other->Find(slot);
        a = a != nullptr ? a : &kZero;
        b = b != nullptr ? b : &kZero;
        if ((a->style & kStyleBits) != (b->style & kStyleBits) || a->width != b->width ||
            a->firstInset != b->firstInset || a->secondInset != b->secondInset || a->color != b->color)
            return false;
    }
    return true;
}

bool CGPBorderPens::GetPen(int slot, CGPPen* pen) const
{
    const Entry* entry = Find(slot);
    if (entry == nullptr || pen == nullptr)
        return false;
    // The pen is filled even when the width is zero and the answer is false.
    pen->Set(entry->style & kStyleBits, entry->width, entry->color, 2);
    return entry->width != 0;
}

int CGPBorderPens::GetInset(int slot, bool second) const
{
    const Entry* entry = Find(slot);
    if (entry == nullptr)
        return 0;
    return second ? entry->secondInset : entry->firstInset;
}

CGPBorderPens::Entry* CGPBorderPens::Ensure(int slot)
{
    slot = slot < 0 ? 0 : slot >= kSlots ? kSlots - 1 : slot;
    const int at = PackedIndex(slot);
    if (Has(slot))
        return &m_entries[at];
    const int present = std::popcount(static_cast<unsigned>(GetMask()));
    Entry* grown = new (std::nothrow) Entry[present + 1]{};
    if (grown == nullptr)
        return nullptr;
    // Entries below the slot keep their index and the rest move up by one, leaving the zeroed
    // element at the new slot's index.
    std::memcpy(grown, m_entries, sizeof(Entry) * at);
    std::memcpy(grown + at + 1, m_entries + at, sizeof(Entry) * (present - at));
    delete[] m_entries;
    m_entries = grown;
    // The bit is set last, since the index and the count above rely on the old mask.
    m_word |= 1u << slot;
    return &m_entries[at];
}

bool CGPBorderPens::Has(int slot) const
{
    return InRange(slot) && (GetMask() & (1u << slot)) != 0;
}

int CGPBorderPens::GetSideWidth(int slot) const
{
    const Entry* entry = Find(slot);
    if (entry == nullptr || (entry->style & kNotCounted) != 0)
        return 0;
    return entry->width + entry->firstInset + entry->secondInset;
}

bool CGPBorderPens::IsSideCounted(int slot) const
{
    const Entry* entry = Find(slot);
    return entry != nullptr && (entry->style & kNotCounted) == 0;
}

void CGPBorderPens::SetSideCounted(int slot, bool counted)
{
    // The range is checked first because Ensure would clamp a bad slot and change a neighbouring
    // side.
    Entry* entry = InRange(slot) ? Ensure(slot) : nullptr;
    if (entry == nullptr)
        return;
    entry->style = counted ? static_cast<uint8_t>(entry->style & kStyleBits)
                           : static_cast<uint8_t>(entry->style | kNotCounted);
}
