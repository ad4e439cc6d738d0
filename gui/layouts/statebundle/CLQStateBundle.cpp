/*
 * Keeps one page per variant of a style scheme and picks which one is current. A change goes into
 * one word, is decoded into a record, mapped to a page index and then checked against the seats
 * held, while an arrangement's record enters the same path without touching the word. Filling a
 * page uses the same index but not the fallback, so widgets have to be seated for exactly the
 * records they serve.
 */
#include "gui/layouts/statebundle/CLQStateBundle.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/painting/styles/StyleVariants.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [state bundle]
// The state word keeps the scheme byte in bits 0-7 and six states above it:
// | index | bits  | record byte                   |
// | 0     | 8-11  | mouseState = state            |
// | 1     | 12-15 | mark = state                  |
// | 2     | 16-17 | selected = (state == 2)       |
// | 3     | 18-19 | focus = (state == 1)          |
// | 4     | 20-21 | clicked = (state == 1)        |
// | 5     | 22-23 | enabled = (state == 1)        |
// The page of a record is the style variant of the scheme for it. A state change stores
// the state, shows its page with notification and tells the page's widget the same change;
// an arrangement carrying a record shows that record's page quietly.

namespace {

struct BundleStateField
{
    // The mask is already in place within the word, so reading masks first and shifts down, and
    // writing shifts up first.
    uint32_t shift;
    uint32_t mask;
};

constexpr BundleStateField kBundleStateFields[6] = {
    {8, 0xF00}, {12, 0xF000}, {16, 0x30000}, {18, 0xC0000}, {20, 0x300000}, {22, 0xC00000},
};

uint8_t BundleStateAt(uint32_t word, int index)
{
    return static_cast<uint8_t>((word & kBundleStateFields[index].mask) >> kBundleStateFields[index].shift);
}

} // namespace

CLQStateBundle::CLQStateBundle(uint8_t scheme, uint32_t initialCount)
    : CLKLayoutFlip(false, false, initialCount), m_word(scheme)
{
    // A failed append leaves fewer pages than the scheme asks for; the lookups compare against the
    // real seat count for that reason.
    const int32_t pages = PageCountOf(scheme);
    for (int32_t page = 0; page < pages; ++page) {
        if (!AppendEmptySeat())
            break;
    }
}

CLQStateBundle::CLQStateBundle(CLQStateBundle& source, uint32_t initialCount)
    : CLKLayoutFlip(source, initialCount), m_word(source.m_word)
{
}

IQXVObject* CLQStateBundle::Clone(uint32_t)
{
    return new (std::nothrow) CLQStateBundle(*this, 1);
}

int32_t CLQStateBundle::PageCountOf(uint8_t scheme)
{
    // For schemes 2 to 4, bit 6 adds one page and bit 7 adds four, since bit 7 counts in both
    // terms: 0xC2 gives 2 + 3 + 2 = 7.
    const int32_t options = scheme >> 6;
    const int32_t bit7 = scheme >> 7;
    switch (scheme & 0x3F) {
    case 0:
        return 1;
    case 1:
        return 4 + options;
    case 2:
    case 3:
    case 4:
        return 2 + options + 2 * bit7;
    case 5:
        return 3;
    case 6:
        return 2;
    case 8:
        return 192;
    default:
        return 32;
    }
}

WidgetStateRecord CLQStateBundle::RecordOfWord() const
{
    WidgetStateRecord record;
    record.mouseState = BundleStateAt(m_word, 0);
    record.mark = BundleStateAt(m_word, 1);
    // Selected needs exactly 2, unlike the three states below: a stored 1 or 3 reads as not
    // selected.
    record.selected = BundleStateAt(m_word, 2) == 2 ? 1 : 0;
    record.focus = BundleStateAt(m_word, 3) == 1 ? 1 : 0;
    record.clicked = BundleStateAt(m_word, 4) == 1 ? 1 : 0;
    record.enabled = BundleStateAt(m_word, 5) == 1 ? 1 : 0;
    return record;
}

int32_t CLQStateBundle::PageIndexOf(const WidgetStateRecord* state)
{
    return StyleVariantIndex(static_cast<uint8_t>(m_word & 0xFF), state);
}

int32_t CLQStateBundle::ShownPageOf(const WidgetStateRecord* state)
{
    const int32_t page = PageIndexOf(state);
    return page < GetSeatCount() && GetWidgetAt(page) != nullptr ? page : 0;
}

IGPWidgetSeatImpl* CLQStateBundle::GetPageSeat(const WidgetStateRecord* state)
{
    const int32_t page = PageIndexOf(state);
    return GetSeatAt(page < GetSeatCount() ? page : 0);
}

IGPWidgetSeatImpl* CLQStateBundle::SetPageWidget(const WidgetStateRecord* state, IGPWidgetImpl* widget)
{
    const int32_t page = PageIndexOf(state);
    // No fallback to page 0 here, or a widget meant for a page not held would replace the default
    // one.
    if (widget == nullptr || page >= GetSeatCount())
        return nullptr;
    SetWidgetAt(page, widget);
    IGPWidgetSeatImpl* seat = GetSeatAt(page);
    return seat != nullptr && seat->GetWidget() == widget ? seat : nullptr;
}

// The order is state 3, 5, 4, not numeric; the flags are all bool, so a swapped pair compiles
// unnoticed.
IGPWidgetSeatImpl* CLQStateBundle::SetStateWidget(uint8_t state0, bool state2Is2, uint8_t state1,
                                                  bool state3Is1, bool state5Is1, bool state4Is1,
                                                  IGPWidgetImpl* widget)
{
    WidgetStateRecord record;
    record.mouseState = state0;
    record.mark = state1;
    record.selected = state2Is2 ? 1 : 0;
    record.focus = state3Is1 ? 1 : 0;
    record.clicked = state4Is1 ? 1 : 0;
    record.enabled = state5Is1 ? 1 : 0;
    return SetPageWidget(&record, widget);
}

void CLQStateBundle::OnStateChanged(uint32_t index, uint32_t oldValue, uint32_t newValue)
{
    if (index > 5)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const BundleStateField& field = kBundleStateFields[index];
    // The mask cuts values too wide for the field: 5 at index 2 is stored as 1. The widget below
    // still gets the uncut value.
    m_word = (m_word & ~field.mask) | ((newValue << field.shift) & field.mask);
    const WidgetStateRecord record = RecordOfWord();
    const int32_t page = ShownPageOf(&record);
    (void)SetCurrent(page, true);
    if (RefPtr<IGPWidgetImpl> widget = RefPtr<IGPWidgetImpl>(GetWidgetAt(page)))
        widget->OnStateChanged(index, oldValue, newValue);
}

int32_t CLQStateBundle::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    // Chosen before the base arranges. The word stays as it was, so the next state change picks
    // its page from the word, not from this record.
    if (context != nullptr && context->state != nullptr)
        (void)SetCurrent(ShownPageOf(context->state), false);
    return CLKLayoutFlip::OnHorzArrange(content, context, parent);
}
