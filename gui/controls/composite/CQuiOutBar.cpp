/*
 * Builds the outbar control over a COutbarNotebook and adds two things to the common notebook
 * calls. Folding hides or shows tab seats along the tab list's own axis, and an extra control can
 * sit in a seat of its own right behind the notebook's first seat. That seat is made on first
 * request, so even asking for it can change the notebook.
 */
#include "gui/controls/composite/CQuiOutBar.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/composite/COutbarNotebook.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr uint8_t kOutbarTabPosition = 3;
// The size mode of the tab list's seat once tabs fold: its content's size.
constexpr uint8_t kFoldedListSizeMode = 8;

} // namespace

IQuiControl* CQuiOutBar::Create(IBDValueList*)
{
    auto* book = new (std::nothrow) COutbarNotebook(true);
    if (book != nullptr)
        book->SetTabSide(kOutbarTabPosition);
    return AttachNewControl<CQuiOutBar>(static_cast<CLQNotebook*>(book));
}

CQuiOutBar::CQuiOutBar(CLQNotebook* book)
{
    AttachWidget(book);
}

bool CQuiOutBar::FoldTabs(int32_t count, bool fold)
{
    CLQNotebook* book = Notebook();
    if (book == nullptr || count <= 0)
        return false;
    CLKLayoutGroup* tabs = book->GetTabs();
    const bool horizontal = tabs->GetOwnDirection() == 0;
    const int32_t seats = tabs->GetSeatCount();
    int32_t changed = 0;
    for (int32_t step = 0; step < seats && changed < count; ++step) {
        // With 5 tabs, folding 2 hides seats 0 and 1. Unfolding 1 then visits 4, 3 and 2, which
        // are shown already and do not count, and brings back seat 1, so the folded tabs stay
        // together at the start.
        IGPWidgetSeatImpl* seat = tabs->GetSeatAt(fold ? step : seats - 1 - step);
        if (seat == nullptr || seat->IsHidden(horizontal) == fold)
            continue;
        seat->SetHidden(horizontal, fold);
        ++changed;
    }
    if (changed == 0)
        return false;
    if (IGPWidgetSeatImpl* listSeat = book->GetTabsSeat()) {
        if (horizontal)
            listSeat->SetHorzMode(kFoldedListSizeMode, 0);
        else
            listSeat->SetVertMode(kFoldedListSizeMode, 0);
    }
    (void)tabs->RequestArrange();
    return true;
}

IQuiControl* CQuiOutBar::Impl::GetExtraControl()
{
    IGPWidgetSeatImpl* seat = SeatImplOf(GetExtraSeat());
    return seat != nullptr ? ControlFromWidget(seat->GetWidget(), false) : nullptr;
}

IGPWidgetSeat* CQuiOutBar::Impl::GetExtraSeat()
{
    CLQNotebook* book = m_owner->Notebook();
    IGPWidgetSeatImpl* first = book != nullptr ? book->GetSeatAt(0) : nullptr;
    if (first == nullptr)
        return nullptr;
    // Two seats mean that the extra one is not there yet. The new seat goes in behind the first
    // and pushes the old second seat from index 1 to 2, so index 1 is the extra seat from then on.
    if (book->GetSeatCount() == 2)
        book->InsertSeatAfter(first, book->NewSeat(false));
    return book->GetSeatAt(1);
}

void CQuiOutBar::Impl::SetExtraControl(IQuiControl* control)
{
    CLQNotebook* book = m_owner->Notebook();
    // GetExtraSeat makes the seat if needed, so a call with a null control creates it too.
    IGPWidgetSeatImpl* seat = SeatImplOf(GetExtraSeat());
    if (book != nullptr && seat != nullptr)
        book->SetSeatWidget(seat, WidgetFromControl(control));
}

uint8_t CQuiOutBar::Impl::GetDirection()
{
    CLQNotebook* book = m_owner->Notebook();
    return book != nullptr ? book->GetOwnDirection() : 0;
}

void CQuiOutBar::Impl::SetBoxMode(uint8_t mode)
{
    if (CLQNotebook* book = m_owner->Notebook())
        book->SetSizeModeSelector(mode);
}
