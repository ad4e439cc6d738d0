/*
 * Measures, places and draws the elements a layout puts at row ends and starts, and clones the
 * page feed. A laster carries an open hyperlink and tooltip from one row to the next: the layout
 * stores them from the pass with InsertLasterIfOpen, and both measuring and placing put them back.
 */
#include "gui/richtext/pages/RowMarkers.h"

#include <algorithm>
#include <new>

#include "GP/IGPSurface.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/OpenParents.h"

void CExTextRowEllipsis::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (m_visible != 0) {
        CExTextWordBase::Measure(surface, pass);
        return;
    }
    // Invisible dots still report to the pass, with zeros, and set the measured flag, so the
    // element counts as handled while taking no room.
    ResetDimension();
    if (pass != nullptr) {
        pass->Report(0, 0, 0, 0, 0);
        pass->m_elementMeasured = 1;
    }
}

int32_t CExTextRowEllipsis::RaiseFor(int32_t fontHeight)
{
    // Adding 0.5 before the cast rounds to the nearest pixel: a height of 48 gives 5, while 12
    // gives 1 and is lifted to the minimum of 3.
    const auto tenth = static_cast<int32_t>(0.1F * static_cast<float>(fontHeight) + 0.5F);
    return std::max(3, tenth);
}

void CExTextRowEllipsis::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (m_visible == 0 || surface == nullptr || pass == nullptr || pass->m_font == nullptr ||
        pass->IsHidden())
        return;
    // The run collected so far goes out first, and the metrics are refreshed before m_fontHeight
    // is read for the raise.
    pass->FlushRun(surface);
    pass->RefreshMetrics(surface);
    surface->OutputText(x, y - RaiseFor(pass->m_fontHeight), "...", pass->m_font);
}

void CExTextNumber::Draw(IGPSurface* surface, int32_t, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    if (pass->IsHidden() || pass->m_rowStop != 0)
        return; // a pending number stays pending
    // A later number in the clipped row replaces the one pending. The hidden and stopped cases
    // return above this, so they cannot replace it.
    if (pass->m_clipActive != 0) {
        pass->m_pendingNumber = this;
        return;
    }
    // The numbering counts rows from 1, the "num" piece's index from 0 (it draws index + 1).
    DrawNumberElement(surface, y - pass->m_rowHeight, y, m_number - 1, pass);
}

void CExTextLaster::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    Resume(pass);
}

void CExTextLaster::Resume(CExFlowInfo* pass)
{
    OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr;
    if (parents == nullptr)
        return;
    // Both slots are written even when one is null, so a row that continues only a hyperlink also
    // clears the tooltip slot.
    parents->Put(OpenParents::kHyperlink, m_hyperlink);
    parents->Put(OpenParents::kTooltip, m_tooltip);
}

bool CExTextLaster::Place(IGPSurface*, CExFlowInfo* pass, int32_t&, int32_t&)
{
    Resume(pass);
    return false;
}

IQXVObject* CExTextPf::Clone(uint32_t)
{
    return new (std::nothrow) CExTextPf();
}

bool InsertLasterIfOpen(CExTexter* texter, CExTextElement* element, CExFlowInfo* pass)
{
    OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr;
    if (texter == nullptr || element == nullptr || parents == nullptr)
        return false;
    CExTextElement* hyperlink = parents->Get(OpenParents::kHyperlink);
    CExTextElement* tooltip = parents->Get(OpenParents::kTooltip);
    if (hyperlink == nullptr && tooltip == nullptr)
        return false;
    // The laster only borrows the two elements, so it must not be used after either is deleted.
    // Running out of memory answers false, just like having nothing open.
    auto* laster = new (std::nothrow) CExTextLaster(hyperlink, tooltip);
    if (laster == nullptr)
        return false;
    texter->InsertAfter(element, laster);
    return true;
}
