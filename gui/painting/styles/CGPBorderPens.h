#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Up to six border pens, slots 0..5, of which only the present ones are stored, packed in
// slot order. Shared by reference: the word's low byte is the presence mask, the bits above
// it the reference count in units of 256.
class CGPBorderPens
{
public:
    struct Entry
    {
        uint8_t style; // bits 0-6 the pen style; bit 7 a flag kept with it
        uint8_t width;
        uint8_t firstInset;
        uint8_t secondInset;
        uint32_t color; // ARGB
    };
    static constexpr int kSlots = 6;

    // Reference count `count`; slot 0 present with a zeroed entry.
    explicit CGPBorderPens(uint32_t count);
    CGPBorderPens(const CGPBorderPens&) = delete;
    CGPBorderPens& operator=(const CGPBorderPens&) = delete;

    void AddRef();
    // Deletes the table when the last reference goes.
    void Release();

    // Takes the other table's mask and a copy of its entries; the count stays. Null or self
    // does nothing.
    void CopyFrom(const CGPBorderPens* other);
    // The same number of present slots and the same entries, bit 7 of the style ignored and
    // an absent slot counting as all zero; false for null.
    bool IsEqual(const CGPBorderPens* other) const;
    // Fills the pen from a present slot (style, width, colour, end cap 2) and answers whether
    // its width is not zero; false, the pen untouched, for an absent slot or one outside 0..5.
    bool GetPen(int slot, CGPPen* pen) const;
    // The second inset when asked, else the first; 0 for an absent slot or one outside 0..5.
    int GetInset(int slot, bool second) const;
    // The slot's entry (slot clamped to 0..5), inserted zeroed when absent; null when memory
    // runs out. Valid until the next Ensure or CopyFrom.
    Entry* Ensure(int slot);
    // False for a slot outside 0..5.
    bool Has(int slot) const;
    // The room a side takes in a layout: line width + both insets, 0 when the side is absent
    // or flagged as not counted (bit 7 of its style).
    int GetSideWidth(int slot) const;
    // False for an absent side, else whether bit 7 of its style is clear.
    bool IsSideCounted(int slot) const;
    // Makes the side present (zeroed when new) and sets bit 7 to the inverse of counted;
    // nothing for a side outside 0..5.
    void SetSideCounted(int slot, bool counted);

    uint8_t GetMask() const { return static_cast<uint8_t>(m_word & 0xFF); }
    int GetRefCount() const { return static_cast<int>(m_word >> 8); }

private:
    ~CGPBorderPens();
    int PackedIndex(int slot) const;
    const Entry* Find(int slot) const;

    uint32_t m_word;
    Entry* m_entries; // owned; one per present slot
};
