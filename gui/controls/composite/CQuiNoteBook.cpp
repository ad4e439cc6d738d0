/*
 * Carries out a control's notebook calls on the CLQNotebook widget behind it, looking the widget
 * up anew for each one and turning controls and seats into their widget-side forms. The seat of a
 * tab is the handle for a page: the object tied to it is the page's seat, which is how GetPageSeat
 * finds a page and how InsertPage tests its anchor. Calls that put the tab list or the page area
 * under another widget judge success by the parent chain afterwards.
 */
#include "gui/controls/composite/CQuiNoteBook.h"

#include "GP/IGPWidget2Chooser.h"
#include "gui/layouts/composites/CLQNotebook.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Whether the widget is the part or holds it somewhere below.
bool HoldsPart(IGPWidgetImpl* widget, IGPWidgetImpl* part)
{
    // The walk starts at the part itself, so a widget counts as holding itself and the tab list
    // cannot become its own container. A null part or a null widget gives false.
    for (IGPWidget2* at = part; at != nullptr; at = at->GetParent()) {
        if (at == static_cast<IGPWidget2*>(widget))
            return true;
    }
    return false;
}

// A layout the part may move into: a container that does not hold it yet.
bool CanTakePart(IGPWidgetImpl* widget, IGPWidgetImpl* part)
{
    // A widget that already holds the part is refused because wrapping the part in its own
    // ancestor would close a loop in the parent chain.
    return widget != nullptr && widget->IsContainer() && !HoldsPart(widget, part);
}

// The part moves into the container, which takes the part's place in the notebook's seat
// unless it stands inside the notebook already.
bool MovePartInto(CLQNotebook* book, IGPWidgetSeatImpl* seat, IGPWidgetImpl* container, IGPWidgetImpl* part)
{
    if (seat == nullptr || !CanTakePart(container, part))
        return false;
    // Climbing from a container nested in the notebook reaches the book, so it keeps its spot and
    // MoveWidgetInto is used; from a free-standing one the climb ends without the book and
    // WrapWidget is used.
    const bool placed = HoldsPart(book, container);
    if (!(placed ? seat->MoveWidgetInto(container, part) : seat->WrapWidget(container, nullptr, part)))
        return false;
    // The seat's answer alone is not enough for true: the container must now stand above the part.
    return HoldsPart(container, part);
}

} // namespace

CQuiNoteBook::CQuiNoteBook() : m_table(HoldBaseTable(kQuiNoteBookTable)) {}

CLQNotebook* CQuiNoteBook::Notebook() const
{
    // One null covers both a control without a widget and a widget of another type, so callers
    // need a single test.
    return dynamic_cast<CLQNotebook*>(GetWidget());
}

IGPWidgetSeat* CQuiNoteBook::AddPage(IQuiControl* tab, IQuiControl* page, bool userValue)
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->AddPage(WidgetFromControl(tab), WidgetFromControl(page), userValue)
                           : nullptr;
}

IGPWidgetSeat* CQuiNoteBook::InsertPage(IGPWidgetSeat* before, IQuiControl* tab, IQuiControl* page,
                                        bool userValue)
{
    CLQNotebook* book = Notebook();
    // A null anchor is let through; one that GetPageSeat can match to no page of this notebook is
    // refused before the notebook sees it.
    if (book == nullptr || (before != nullptr && GetPageSeat(before) == nullptr))
        return nullptr;
    return book->InsertPage(SeatImplOf(before), WidgetFromControl(tab), WidgetFromControl(page), userValue);
}

void CQuiNoteBook::RemovePage(IGPWidgetSeat* tabSeat)
{
    CLQNotebook* book = Notebook();
    if (book != nullptr && tabSeat != nullptr)
        book->RemovePage(SeatImplOf(tabSeat));
}

bool CQuiNoteBook::WrapTabs(IQuiControl* outer, IQuiControl* inner)
{
    CLQNotebook* book = Notebook();
    IGPWidgetImpl* wrapper = WidgetFromControl(outer);
    IGPWidgetImpl* container = inner != nullptr ? WidgetFromControl(inner) : wrapper;
    // container is the widget that must end up around the tab list: inner if given, else outer.
    // The book is tested first because GetTabs() is called on it.
    if (book == nullptr || !CanTakePart(wrapper, book->GetTabs()) || !CanTakePart(container, book->GetTabs()))
        return false;
    // A missing inner goes on as null, not as the outer widget a second time.
    book->WrapTabs(wrapper, inner != nullptr ? container : nullptr);
    return HoldsPart(container, book->GetTabs());
}

bool CQuiNoteBook::WrapPages(IQuiControl* outer, IQuiControl* inner)
{
    CLQNotebook* book = Notebook();
    IGPWidgetImpl* wrapper = WidgetFromControl(outer);
    IGPWidgetImpl* container = inner != nullptr ? WidgetFromControl(inner) : wrapper;
    if (book == nullptr || !CanTakePart(wrapper, book->GetPages()) ||
        !CanTakePart(container, book->GetPages()))
        return false;
    book->WrapPages(wrapper, inner != nullptr ? container : nullptr);
    return HoldsPart(container, book->GetPages());
}

bool CQuiNoteBook::SetTabsContainer(IQuiControl* container)
{
    CLQNotebook* book = Notebook();
    if (book == nullptr)
        return false;
    // For null the notebook does the move and the answer is true; SetPagesContainer goes through
    // the pages' seat and returns what that move reports, or false without a seat.
    if (container == nullptr) {
        book->PutTabsInto(nullptr);
        return true;
    }
    return MovePartInto(book, book->GetTabsSeat(), WidgetFromControl(container), book->GetTabs());
}

bool CQuiNoteBook::SetPagesContainer(IQuiControl* container)
{
    CLQNotebook* book = Notebook();
    if (book == nullptr)
        return false;
    if (container == nullptr) {
        IGPWidgetSeatImpl* seat = book->GetPagesSeat();
        return seat != nullptr && seat->MoveWidgetInto(nullptr, book->GetPages());
    }
    return MovePartInto(book, book->GetPagesSeat(), WidgetFromControl(container), book->GetPages());
}

int16_t CQuiNoteBook::GetTabSpacing()
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetTabs()->GetSpacing() : 0;
}

void CQuiNoteBook::SetTabSpacing(int16_t spacing)
{
    if (CLQNotebook* book = Notebook())
        book->GetTabs()->SetSpacing(spacing);
}

CSeatsArrangeSetting* CQuiNoteBook::GetTabsArrangeSetting()
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetTabs()->GetArrangeSetting(true) : nullptr;
}

CSeatsArrangeSetting* CQuiNoteBook::GetPagesArrangeSetting()
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetPages()->GetArrangeSetting(true) : nullptr;
}

IGPWidgetSeat* CQuiNoteBook::GetTabsSeat()
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetTabsSeat() : nullptr;
}

IGPWidgetSeat* CQuiNoteBook::GetTabSeat(int32_t index)
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetTabs()->GetSeatAt(index) : nullptr;
}

IGPWidgetSeat* CQuiNoteBook::GetPagesSeat()
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetPagesSeat() : nullptr;
}

IGPWidgetSeat* CQuiNoteBook::GetPageSeat(IGPWidgetSeat* tabSeat)
{
    CLQNotebook* book = Notebook();
    // The seat must first resolve to a node of this tab list; the page's seat is then the node's
    // tied object, and a tied object of another type gives null.
    CWidgetSeatGroupNode* tab = book != nullptr ? book->GetTabs()->GroupSeat(SeatImplOf(tabSeat)) : nullptr;
    return tab != nullptr ? dynamic_cast<IGPWidgetSeatImpl*>(tab->GetTiedObject()) : nullptr;
}

IQuiControlIterator* CQuiNoteBook::CreateTabIterator(int32_t flag)
{
    CLQNotebook* book = Notebook();
    // The cast keeps the bits of the flag: -1 arrives as 0xFFFFFFFF.
    return book != nullptr
               ? CreateControlIterator(book->GetTabs()->NewChildIterator(static_cast<uint32_t>(flag)))
               : nullptr;
}

void CQuiNoteBook::SelectTab(IGPWidgetSeat* tabSeat)
{
    CLQNotebook* book = Notebook();
    CWidgetSeatGroupNode* tab = book != nullptr ? book->GetTabs()->GroupSeat(SeatImplOf(tabSeat)) : nullptr;
    // A seat that resolves to no node leaves the current choice as it is. A non-null tab implies a
    // non-null book, so book needs no second test.
    if (tab != nullptr)
        book->GetTabs()->ChooseSeat(tab);
}

IGPWidgetSeat* CQuiNoteBook::GetCurrentTab()
{
    CLQNotebook* book = Notebook();
    return book != nullptr ? book->GetTabs()->GetChosenSeat() : nullptr;
}

int CQuiNoteBook::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    return SetThroughBaseTable(m_table.Get(), nullptr, this, name, value, extra);
}

int CQuiNoteBook::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                   uintptr_t extra)
{
    return CallThroughBaseTable(m_table.Get(), nullptr, this, name, arguments, result, extra);
}
