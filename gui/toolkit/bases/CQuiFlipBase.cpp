/*
 * Serves the page calls of a flip control by casting its widget to the flip layout on each call.
 * Pages are numbered from 0 in seat order and cross the interface as controls, translated to and
 * from widgets here. The number -1 stands for no page in the index answers. Layouter, stacking and
 * the current page live in the layout, so nothing needs to be kept in step here.
 */
#include "gui/toolkit/bases/CQuiFlipBase.h"

#include "QUI/IQuiConfiger.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

CQuiFlipBase::CQuiFlipBase() : m_table(HoldBaseTable(kQuiFlipBaseTable)) {}

CQuiFlipBase::~CQuiFlipBase() = default;

CLKLayoutFlip* CQuiFlipBase::Flip() const
{
    return dynamic_cast<CLKLayoutFlip*>(GetWidget());
}

IGPLayouterFlip* CQuiFlipBase::GetLayouter()
{
    CLKLayoutFlip* flip = Flip();
    return flip != nullptr ? flip->GetLayouter() : nullptr;
}

void CQuiFlipBase::SetLayouter(IGPLayouterFlip* layouter)
{
    if (CLKLayoutFlip* flip = Flip())
        flip->SetLayouter(layouter);
}

// Option bit 6: every page is stacked, so the flip measures to the largest.
bool CQuiFlipBase::GetUseMaxSize()
{
    CLKLayoutFlip* flip = Flip();
    return flip != nullptr && flip->IsStacked();
}

void CQuiFlipBase::SetUseMaxSize(bool use)
{
    // Sets the same stacked state that GetUseMaxSize reads back.
    if (CLKLayoutFlip* flip = Flip())
        flip->SetStacked(use);
}

IQuiControl* CQuiFlipBase::QueryPage(int32_t index)
{
    CLKLayoutFlip* flip = Flip();
    // The index is checked here, so the layout is asked only for seats it has.
    if (flip == nullptr || index < 0 || index >= flip->GetSeatCount())
        return nullptr;
    return ControlFromWidget(flip->GetWidgetAt(index), false);
}

void CQuiFlipBase::QueryPages(int32_t* count, int32_t* current)
{
    CLKLayoutFlip* flip = Flip();
    // Either pointer may be null when the caller wants just one number. Without a flip the answers
    // are count 0 and current -1.
    if (count != nullptr)
        *count = flip != nullptr ? flip->GetSeatCount() : 0;
    if (current != nullptr)
        *current = flip != nullptr ? flip->GetIndex() : -1;
}

void CQuiFlipBase::QueryRange(int32_t* first, int32_t* last)
{
    CLKLayoutFlip* flip = Flip();
    const int32_t count = flip != nullptr ? flip->GetSeatCount() : 0;
    // Three pages give 0 and 2. An empty or missing flip gives -1 for both, since last is count -
    // 1.
    if (first != nullptr)
        *first = count > 0 ? 0 : -1;
    if (last != nullptr)
        *last = count - 1;
}

int32_t CQuiFlipBase::QueryIndex(IQuiControl* page)
{
    CLKLayoutFlip* flip = Flip();
    IGPWidgetImpl* widget = WidgetFromControl(page);
    // A page without a widget must be refused before the search, or its null would match a seat
    // that holds no widget.
    if (flip == nullptr || widget == nullptr)
        return -1;
    for (int32_t index = 0; index < flip->GetSeatCount(); ++index) {
        // Matched by identity, and the first seat holding the widget wins.
        if (flip->GetWidgetAt(index) == widget)
            return index;
    }
    return -1;
}

int32_t CQuiFlipBase::SetCurrent(int32_t index, bool notify)
{
    CLKLayoutFlip* flip = Flip();
    // Passes on the layout's own answer; -1 is added here for a missing flip.
    return flip != nullptr ? flip->SetCurrent(index, notify) : -1;
}

IQXVObject* CQuiFlipBase::QueryLayout()
{
    // The cast result converts to the base pointer, and null stays null.
    return Flip();
}

int CQuiFlipBase::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    return SetThroughBaseTable(m_table.Get(), RegisterFlipBaseProperties, this, name, value, extra);
}

int CQuiFlipBase::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                   uintptr_t extra)
{
    return CallThroughBaseTable(m_table.Get(), RegisterFlipBaseMethods, this, name, arguments, result, extra);
}
