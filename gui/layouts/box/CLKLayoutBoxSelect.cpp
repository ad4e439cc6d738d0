#include <cstdint>

#include "GP/IGPWidget2Chooser.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"

// note [box keys]
// With an enabled chooser the box takes these key-down codes, Shift (0x20 of the
// modifier flags) asking to extend the selection:
//   0x7f000024 Home   SelectFirst
//   0x7f000023 End    SelectLast
//   0x7f000025 Left   SelectLeft
//   0x7f000026 Up     SelectUp
//   0x7f000027 Right  SelectRight
//   0x7f000028 Down   SelectDown
// Any other key, and every key without a chooser, is offered to the children as every
// laid-out widget offers it: a box that kept it would stop keys reaching every widget
// inside it.

namespace {

constexpr uint32_t kBoxKeyEnd = 0x7f000023;
constexpr uint32_t kBoxKeyHome = 0x7f000024;
constexpr uint32_t kBoxKeyLeft = 0x7f000025;
constexpr uint32_t kBoxKeyUp = 0x7f000026;
constexpr uint32_t kBoxKeyRight = 0x7f000027;
constexpr uint32_t kBoxKeyDown = 0x7f000028;
constexpr uint32_t kBoxShiftFlag = 0x20;

// Without extend the chooser's selection is cleared first; then the seat (when there is
// one) is selected with the selection events.
void ChooseSeat(IGPWidget2Chooser* chooser, IGPWidgetSeatImpl* seat, bool extend)
{
    if (!extend)
        chooser->Clear(true);
    if (seat != nullptr)
        chooser->Select(seat, true);
}

} // namespace

// See note [box keys].
bool CLKLayoutBox::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    if (EnabledChooser() != nullptr) {
        const bool extend = (flags & kBoxShiftFlag) != 0;
        switch (code) {
        case kBoxKeyHome:
            return SelectFirst(record, extend);
        case kBoxKeyEnd:
            return SelectLast(record, extend);
        case kBoxKeyLeft:
            return SelectLeft(record, extend);
        case kBoxKeyUp:
            return SelectUp(record, extend);
        case kBoxKeyRight:
            return SelectRight(record, extend);
        case kBoxKeyDown:
            return SelectDown(record, extend);
        default:
            break;
        }
    }
    return CLQWidgetList::OnKey(code, flags, extra, record);
}

bool CLKLayoutBox::SelectFirst(CWidgetKeyEvent*, bool extend)
{
    IGPWidget2Chooser* chooser = EnabledChooser();
    if (chooser == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    ChooseSeat(chooser, GetFirstSeat(), extend);
    return true;
}

bool CLKLayoutBox::SelectLast(CWidgetKeyEvent*, bool extend)
{
    IGPWidget2Chooser* chooser = EnabledChooser();
    if (chooser == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    ChooseSeat(chooser, GetLastSeat(), extend);
    return true;
}

bool CLKLayoutBox::SelectInRect(const CGPRect* rect, CWidgetInputEvent*, bool apply)
{
    if (!apply)
        return true;
    IGPWidget2Chooser* chooser = EnabledChooser();
    if (chooser == nullptr || rect == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    // Seats hidden by the last pass keep a rectangle from before it: they take no part.
    const auto shown = [](CWidgetSeatListNode* node) {
        return !node->IsHidden(true) && !node->IsHidden(false);
    };
    if (chooser->IsMultiple()) {
        chooser->BeginBatch();
        chooser->Clear(false);
        for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
            CGPRect seatRect;
            node->GetOwnRect(&seatRect);
            if (shown(node) && seatRect.Overlaps(*rect))
                chooser->Select(node, false);
        }
        chooser->EndBatch(this);
        return true;
    }
    IGPWidgetSeatImpl* containing = nullptr;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CGPRect seatRect;
        node->GetOwnRect(&seatRect);
        if (shown(node) && seatRect.Contains(*rect))
            containing = node;
    }
    chooser->Select(containing, true);
    return true;
}
