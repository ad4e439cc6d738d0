#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// Where a popping-up or flying widget goes relative to a reference: four margins, a
// reference kind and a changed flag packed in two words, then the kind's data.
//
//   word 0: bits 0-13 left margin + 8192, 14-27 top margin + 8192, 28-31 kind
//   word 1: bits 0-13 right margin + 8192, 14-27 bottom margin + 8192, 28 changed,
//           29-31 left to the users
//
// Kind 0 holds a reference widget (one reference), kind 7 a heap copy of a fixed
// rectangle; every other kind holds nothing and means what its users make of it.
// The placement owns its data, so it cannot be copied.
class CGPRelativePlace
{
public:
    static constexpr uint8_t kKindWidget = 0;
    static constexpr uint8_t kKindRect = 7;
    static constexpr int32_t kMarginMin = -8192;
    static constexpr int32_t kMarginMax = 8191;

    // Kind 3, all margins 0, nothing held.
    CGPRelativePlace();
    ~CGPRelativePlace();
    CGPRelativePlace(const CGPRelativePlace&) = delete;
    CGPRelativePlace& operator=(const CGPRelativePlace&) = delete;

    void GetMargins(int16_t& l, int16_t& t, int16_t& r, int16_t& b) const;
    // Each margin is clamped to kMarginMin .. kMarginMax; sets the changed flag.
    void SetMargins(int32_t l, int32_t t, int32_t r, int32_t b);

    uint8_t GetKind() const { return static_cast<uint8_t>(m_word0 >> 28); }
    bool IsChanged() const { return (m_word1 & kChangedBit) != 0; }
    // Users mark the placement stale when its reference moves, and clear the mark once
    // they have read it again.
    void SetChanged(bool changed) { m_word1 = changed ? (m_word1 | kChangedBit) : (m_word1 & ~kChangedBit); }

    // Bits 29-31 of word 1, which the users keep for themselves; other bits are ignored.
    bool HasUserBit(uint32_t bit) const { return (m_word1 & bit & kUserBits) != 0; }
    void SetUserBit(uint32_t bit, bool on)
    {
        m_word1 = on ? (m_word1 | (bit & kUserBits)) : (m_word1 & ~(bit & kUserBits));
    }

    // Kind 7: the fixed rectangle; otherwise the null rectangle.
    void GetRect(CGPRect& out) const;
    // Kind 0: the widget, borrowed; otherwise null.
    IQXVObject* GetWidget() const;
    // Drops the old data and keeps a copy of the rectangle as kind 7. When the copy
    // cannot be made the placement keeps kind 7 without a rectangle.
    void SetRect(const CGPRect& rect);
    // Drops the old data and holds a reference to the widget as kind 0; the widget
    // already held does nothing.
    void SetWidget(IQXVObject* widget);
    // Drops the old data; the current kind does nothing.
    void SetKind(uint8_t kind);

private:
    static constexpr uint32_t kChangedBit = 1u << 28;
    static constexpr uint32_t kUserBits = 0xE0000000u;

    struct Held
    {
        IQXVObject* widget;
        CGPRect* rect;
    };
    [[nodiscard]] Held TakeData();
    static void FreeData(Held old);
    void SetKindBits(uint8_t kind);
    void MarkChanged() { m_word1 |= kChangedBit; }

    uint32_t m_word0;
    uint32_t m_word1;
    // Which member is live depends on the kind; both are null for the other kinds.
    union {
        IQXVObject* m_widget; // kind 0: one reference held
        CGPRect* m_rect;      // kind 7: owned
    };
};
