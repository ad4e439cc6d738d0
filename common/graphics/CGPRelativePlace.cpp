/*
 * Packs margins, kind and flags into two words and owns the widget reference or rectangle that the
 * kind calls for. The setters that replace this data share one order: prepare any new data, lift
 * the old out with TakeData, write the new state, mark the change, then let FreeData drop the old.
 * The kind bits say which union member is live, so bits and pointer have to change together.
 */
#include "common/graphics/CGPRelativePlace.h"

#include <algorithm>
#include <new>

#include "QXV/IQXVObject.h"
#include "common/graphics/CGPRect.h"

namespace {

constexpr int32_t kMarginBias = 8192;
constexpr uint32_t kMarginMask = 0x3FFF;
constexpr int kSecondMarginShift = 14;
constexpr uint32_t kMarginsMask = 0x0FFFFFFF;
constexpr uint32_t kDefaultKind = 3;

uint32_t PackMargins(int32_t first, int32_t second)
{
    auto bias = [](int32_t margin) {
        // Clamping keeps the biased margin within 0 to 16383, the 14 bits of its field, so an
        // outsized margin cannot spill into its neighbour. A margin of -5 is stored as 8187.
        int32_t clamped = std::clamp(margin, CGPRelativePlace::kMarginMin, CGPRelativePlace::kMarginMax);
        return static_cast<uint32_t>(clamped + kMarginBias);
    };
    return bias(first) | (bias(second) << kSecondMarginShift);
}

int16_t UnpackMargin(uint32_t word, int shift)
{
    return static_cast<int16_t>(static_cast<int32_t>((word >> shift) & kMarginMask) - kMarginBias);
}

} // namespace

CGPRelativePlace::CGPRelativePlace()
    : m_word0(PackMargins(0, 0) | (kDefaultKind << 28)), m_word1(PackMargins(0, 0)), m_widget(nullptr)
{
}

CGPRelativePlace::~CGPRelativePlace()
{
    FreeData(TakeData());
}

void CGPRelativePlace::GetMargins(int16_t& l, int16_t& t, int16_t& r, int16_t& b) const
{
    l = UnpackMargin(m_word0, 0);
    t = UnpackMargin(m_word0, kSecondMarginShift);
    r = UnpackMargin(m_word1, 0);
    b = UnpackMargin(m_word1, kSecondMarginShift);
}

void CGPRelativePlace::SetMargins(int32_t l, int32_t t, int32_t r, int32_t b)
{
    // The top four bits of each word survive: the kind in word 0, the changed and user bits in
    // word 1.
    m_word0 = (m_word0 & ~kMarginsMask) | PackMargins(l, t);
    m_word1 = (m_word1 & ~kMarginsMask) | PackMargins(r, b);
    MarkChanged();
}

void CGPRelativePlace::GetRect(CGPRect& out) const
{
    if (GetKind() == kKindRect && m_rect != nullptr)
        out = *m_rect;
    else
        out.SetEmpty();
}

IQXVObject* CGPRelativePlace::GetWidget() const
{
    return GetKind() == kKindWidget ? m_widget : nullptr;
}

void CGPRelativePlace::SetRect(const CGPRect& rect)
{
    // Copied before the old data goes: the rectangle may be the one held.
    CGPRect* copy = new (std::nothrow) CGPRect(rect);
    Held old = TakeData();
    SetKindBits(kKindRect);
    m_rect = copy;
    MarkChanged();
    FreeData(old);
}

void CGPRelativePlace::SetWidget(IQXVObject* widget)
{
    if (GetKind() == kKindWidget && m_widget == widget)
        return;
    // The new reference is taken first, so the widget stays alive even if releasing the old one
    // drops the last other reference to it.
    if (widget != nullptr)
        widget->AddRef();
    Held old = TakeData();
    SetKindBits(kKindWidget);
    m_widget = widget;
    MarkChanged();
    FreeData(old);
}

void CGPRelativePlace::SetKind(uint8_t kind)
{
    // Only four bits are stored, so the comparison has to use the masked kind: 0x13 counts as kind
    // 3.
    kind &= 0x0F;
    if (GetKind() == kind)
        return;
    Held old = TakeData();
    SetKindBits(kind);
    MarkChanged();
    FreeData(old);
}

CGPRelativePlace::Held CGPRelativePlace::TakeData()
{
    Held old{};
    // Reads the union by the current kind, so it must run before SetKindBits changes it.
    if (GetKind() == kKindWidget)
        old.widget = m_widget;
    else if (GetKind() == kKindRect)
        old.rect = m_rect;
    m_widget = nullptr;
    return old;
}

// Runs after the placement is consistent again: the last release of a widget may call
// out into code that reads this placement.
void CGPRelativePlace::FreeData(Held old)
{
    // At most one of the two pointers is set, as TakeData fills only the member of the old kind.
    if (old.widget != nullptr)
        old.widget->Release();
    delete old.rect;
}

void CGPRelativePlace::SetKindBits(uint8_t kind)
{
    m_word0 = (m_word0 & kMarginsMask) | (static_cast<uint32_t>(kind & 0x0F) << 28);
}
