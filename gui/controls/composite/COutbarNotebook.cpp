#include "gui/controls/composite/COutbarNotebook.h"

#include "common/object/RefPtr.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The outbar's own values for its two parts (IGPWidgetImpl::SetPlayValue) in place of the
// notebook's.
constexpr uint8_t kOutbarTabsValue = 3;
constexpr uint8_t kOutbarPagesValue = 1;

} // namespace

COutbarNotebook::COutbarNotebook(bool tabOrientation) : CLQNotebook(tabOrientation, false, 1)
{
    if (CLKLayoutGroup* tabs = GetTabs())
        tabs->SetPlayValue(kOutbarTabsValue);
    if (CLKLayoutFlip* pages = GetPages())
        pages->SetPlayValue(kOutbarPagesValue);
}

void COutbarNotebook::GetResizeOptions(uint8_t which, uint8_t options[4])
{
    const bool move = which == kBoxResizeMove;
    options[0] = 0;
    options[1] = 1;
    options[2] = move ? 1 : 0;
    options[3] = move ? 1 : 0;
}

// A sash of this notebook that gave the tab list a new length leaves every tab unfolded:
// the folds were counted for the old length. Written literally the reset would fold every
// tab across, and a seat folded on either axis is not drawn.
bool COutbarNotebook::MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                    bool relative, bool final)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const bool moved = CLQNotebook::MoveChildSeat(seatRecord, rect, mover, relative, final);
    if (moved && !final && mover != nullptr && OwnNode(mover->GetSeat(false)) != nullptr)
        UnfoldAllTabs();
    return moved;
}

void COutbarNotebook::UnfoldAllTabs()
{
    CLKLayoutGroup* tabs = GetTabs();
    if (tabs == nullptr)
        return;
    bool changed = false;
    for (int32_t index = 0; index < tabs->GetSeatCount(); ++index) {
        IGPWidgetSeatImpl* seat = tabs->GetSeatAt(index);
        for (bool horizontal : {true, false}) {
            if (seat != nullptr && seat->IsHidden(horizontal)) {
                seat->SetHidden(horizontal, false);
                changed = true;
            }
        }
    }
    if (changed)
        (void)tabs->RequestArrange();
}
