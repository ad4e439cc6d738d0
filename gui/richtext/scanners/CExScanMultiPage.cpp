#include "gui/richtext/scanners/CExScanMultiPage.h"

#include <algorithm>
#include <climits>
#include <new>

#include "GP/IGPTextPageProvider.h"
#include "common/containers/CSGPEntityList.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/scanners/ScanMarkers.h"

namespace {

int32_t FlowCoord(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void CExScanMultiPage::BeginScan(CExTexter*, CEtCalcInfo* pass)
{
    m_pass = pass;
    if (pass == nullptr || pass->m_pageProvider == nullptr)
        return;
    pass->m_pageProvider->Begin();
    int32_t value = 0;
    PlaceOnNextPage(pass, &pass->m_penX, &pass->m_penY, &value);
    m_rowLeft = pass->m_penX;
    m_flowTop = pass->m_penY;
    m_columnTop = pass->m_penY;
    // The header starts the ring; it goes into the list at the end of the scan.
    m_positionTail = new (std::nothrow) CExTextPositionHeader(pass->m_penX, pass->m_penY);
    m_first = m_positionTail;
}

bool CExScanMultiPage::ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                                   CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return false;
    MeasureElement(surface, element, pass);
    m_rowWidth = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_rowWidth} + pass->m_width, INT32_MAX));
    const int64_t column = int64_t{m_columnWidth} + pass->m_width;
    CSGPEntityList* list = ListOf(texter, pass);
    if (m_columnWidth != 0 && column > UsableOf(pass) && pass->m_pageProvider != nullptr && list != nullptr) {
        pass->m_pageProvider->NextColumn();
        int32_t x = 0;
        int32_t y = 0;
        int32_t value = 0;
        PlaceOnNextPage(pass, &x, &y, &value);
        // The next part starts at the new place; its y is kept below the flow's start.
        auto* position =
            new (std::nothrow) CExTextPositionNormal(x, FlowCoord(int64_t{y} - m_flowTop), m_columnWidth);
        m_columnTop = y;
        if (position != nullptr) {
            position->LinkAfter(m_positionTail);
            m_positionTail = position;
            list->InsertAfter(element->GetPrevious(), position);
            // The pen jumps to the next part as the drawing does, so the x of every element
            // after it (the caret's among them) is where the element stands.
            position->AdvanceRight(pass->m_penX);
        }
        m_columnWidth = pass->m_width;
    } else {
        m_columnWidth = static_cast<int32_t>(std::min<int64_t>(column, INT32_MAX));
    }
    m_maxima.height = std::max(m_maxima.height, pass->m_height);
    m_maxima.descent = std::max(m_maxima.descent, pass->m_descent);
    return false;
}

void CExScanMultiPage::EndRow(CExTexter* texter, CExTextElement* last)
{
    CSGPEntityList* list = ListOf(texter, m_pass);
    if (m_positionTail == nullptr || m_pass == nullptr || list == nullptr || last == nullptr)
        return;
    auto* position = new (std::nothrow)
        CExTextPositionRow(m_rowLeft, FlowCoord(int64_t{m_columnTop} - m_flowTop), m_columnWidth);
    if (position != nullptr) {
        position->LinkAfter(m_positionTail);
        list->InsertAfter(last, position);
    }
    m_positionTail = nullptr;
}

void CExScanMultiPage::EndScan(CExTexter* texter, CEtCalcInfo* pass)
{
    if (pass == nullptr || pass->m_pageProvider == nullptr)
        return;
    CExTexter* owner = texter != nullptr ? texter : pass->m_texter;
    if (m_first != nullptr && owner != nullptr && owner->GetFontPacket() != nullptr) {
        // The flow's start (the ring's next position after the tail) learns the last column.
        if (m_positionTail != nullptr)
            m_positionTail->GetNextPosition()->SetColumnWidth(m_columnWidth);
        owner->InsertAfter(owner->GetFontPacket(), m_first);
        m_first = nullptr;
    }
    m_positionTail = nullptr;
    pass->m_pageProvider->End();
}

CExScanMultiPage::~CExScanMultiPage()
{
    delete m_first; // a flow whose scan never ended: its start went into no list
}
