#include "gui/layouts/toolbar/CLQToolbar.h"

#include <new>
#include <utility>
#include <vector>

#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/layouters/SeatEllipsis.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [toolbar overflow]
// The row pass of the box (ellipsis mode 4) keeps the tools that fit, from the first on,
// in the room the overflow button leaves, and links the button's seat after the last of
// them; every later tool is hidden along the row. Tool seats hide a tool that does not fit
// whole (clip policy 3): a toolbar never shows half a tool, and every tool is either in
// the row or behind the button. NewOverflowIterator hands out the hidden tools in row
// order; a tool hidden for its own reasons (display hidden, not displayable) is in
// neither place. The popup service of the button (the public control's popupper) walks
// them when it prepares its popup, copying each into its menu; the toolbar keeps no
// record of them, so the walk always sees the last arrangement.
//
// When the cut changes (the box's out state), the box raises event 22 on itself; the
// toolbar takes it and asks for arrangement once, so that the row around it is measured
// again with the button shown or gone.

namespace {

// Tools that do not fit are hidden, not shown cut.
constexpr uint8_t kToolbarClipPolicy = 3;
// The horizontal alignment of the toolbar's shared arrange setting.
constexpr uint8_t kToolbarAlignment = 1;

// The cut-off tools, held while the iterator lives.
class OverflowToolIterator final : public CLQObjectIterator
{
public:
    explicit OverflowToolIterator(std::vector<RefPtr<IGPWidgetImpl>> tools) : m_tools(std::move(tools)) {}

    void First(uint32_t) override { m_at = 0; }
    void Next() override
    {
        if (m_at < m_tools.size())
            ++m_at;
    }
    bool IsEnd(uint32_t) override { return m_at >= m_tools.size(); }
    void* GetCurrent() override { return m_at < m_tools.size() ? m_tools[m_at].Get() : nullptr; }
    int GetCount() override { return static_cast<int>(m_tools.size()); }

private:
    std::vector<RefPtr<IGPWidgetImpl>> m_tools;
    size_t m_at = 0;
};

// Whether the row pass hid the seat's tool because it did not fit: hidden along the row
// while it would take part otherwise.
bool IsToolCutOff(IGPWidgetSeatImpl* seat, uint8_t direction)
{
    const bool horizontal = direction == 0;
    if (seat->GetWidget() == nullptr || !seat->IsHidden(horizontal))
        return false;
    seat->SetHidden(horizontal, false);
    const bool takesPart = seat->TakesPart(direction, nullptr);
    seat->SetHidden(horizontal, true);
    return takesPart;
}

} // namespace

CLQToolbar::CLQToolbar() : CLKLayoutBox(0, 1)
{
    SetEllipsisMode(true, kEllipsisBack);
    RefPtr<CLQPopup> button = MakeRef<CLQPopup>(static_cast<IGPPopupperProvider*>(nullptr), 1u);
    if (button)
        SetEllipsisWidget(true, button.Get());
    if (CSeatsArrangeSetting* setting = GetArrangeSetting(true))
        setting->SetAlignment(true, kToolbarAlignment);
}

IQXVObject* CLQToolbar::Clone(uint32_t)
{
    return new (std::nothrow) CLQToolbar(*this, 1);
}

// See note [toolbar overflow].
bool CLQToolbar::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params, IQXVObject** result)
{
    if (code != kEventBoxOutChanged)
        return CLKLayoutBox::RaiseEvent(record, code, params, result);
    (void)RequestArrange();
    return true;
}

// See note [toolbar overflow].
IGPWidgetSeatImpl* CLQToolbar::NewSeat(bool userPointer)
{
    IGPWidgetSeatImpl* seat = CLKLayoutBox::NewSeat(userPointer);
    if (seat != nullptr) {
        seat->SetClipPolicy(true, kToolbarClipPolicy);
        seat->SetClipPolicy(false, kToolbarClipPolicy);
    }
    return seat;
}

CLQPopup* CLQToolbar::GetOverflowButton() const
{
    return dynamic_cast<CLQPopup*>(GetOverflowPopup());
}

// See note [toolbar overflow].
IQXVObjectIterator* CLQToolbar::NewOverflowIterator()
{
    std::vector<RefPtr<IGPWidgetImpl>> tools;
    if (IsOut()) {
        const uint8_t direction = GetOwnDirection();
        // The walk follows the list's own links: GetNextSeat checks that each seat is one of
        // the list's, which walks the list again for every tool.
        for (CWidgetSeatListNode* seat = FirstChildNode(); seat != nullptr; seat = NextChildNode(seat)) {
            if (IsToolCutOff(seat, direction))
                tools.emplace_back(seat->GetWidget());
        }
    }
    return new (std::nothrow) OverflowToolIterator(std::move(tools));
}
