/*
 * Supplies the sums and decisions the row scanners share, and the bookkeeping that follows them.
 * CreateTextScanner picks a scanner for a scan mode, and that scanner adds up row width and maxima
 * from the metrics an element leaves in the pass. ReserveEllipsis watches the sum to find where
 * "..." can stand; InsertEllipsisAfter and InsertSkip put the decision into the list as generated
 * elements. CountElement has to follow the scan of its element, because it reads the width still
 * held by the pass.
 */
#include "gui/richtext/scanners/CExTextScanner.h"

#include <algorithm>
#include <new>

#include "GP/IGPTextPageProvider.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/scanners/CExScanMultiPage.h"
#include "gui/richtext/scanners/EllipsisScanners.h"
#include "gui/richtext/scanners/LinefeedScanners.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"
#include "gui/richtext/states/CExTabState.h"

// note [scan modes]
// | mode        | scanner (multi-line engines)                 | single-line engines     |
// |-------------|----------------------------------------------|-------------------------|
// | 0, 1, 8-15  | clip, fill off: what does not fit is hidden  | the same                |
// | 2           | multi-page with a page provider, else clip   | the same                |
// |             | with fill on                                 |                         |
// | 3 / 4 / 5   | "..." at the front / middle / back           | the same                |
// | 6           | line feed before any element that overflows  | clip, fill on           |
// | 7           | line feed at word boundaries                 | clip, fill on           |

bool CExBaseScanner::PlaceOnNextPage(CEtCalcInfo* pass, int32_t* x, int32_t* y, int32_t* value)
{
    if (pass == nullptr || pass->m_pageProvider == nullptr)
        return false;
    // The provider gets a valid pointer for each output, so a caller may pass null for what it
    // does not need.
    int32_t unused[3] = {};
    pass->m_pageProvider->PlaceNextPage(x != nullptr ? x : &unused[0], y != nullptr ? y : &unused[1],
                                        value != nullptr ? value : &unused[2]);
    pass->m_availableWidth = pass->m_pageProvider->GetPageWidth();
    // A negative page height becomes 0; cast straight to unsigned it would read as an almost
    // endless page.
    pass->m_availableHeight = static_cast<uint32_t>(std::max(0, pass->m_pageProvider->GetPageHeight()));
    return true;
}

uint32_t CExTextScanner::UsableOf(const CEtCalcInfo* pass)
{
    // A margin wider than the text leaves no room at all, never the whole unsigned range.
    const int64_t usable = int64_t{pass->m_availableWidth} - pass->m_rightMargin;
    return static_cast<uint32_t>(std::clamp<int64_t>(usable, 0, INT32_MAX));
}

CSGPEntityList* CExTextScanner::ListOf(CExTexter* texter, const CEtCalcInfo* pass)
{
    // The texter is itself the element list. With neither texter nor pass the answer is null,
    // which InsertSkip and InsertEllipsisAfter accept.
    if (texter != nullptr)
        return texter;
    return pass != nullptr ? pass->m_texter : nullptr;
}

void CExTextScanner::TakeMaxima(const CEtCalcInfo* pass, Maxima& sums)
{
    sums.height = std::max(sums.height, pass->m_height);
    sums.descent = std::max(sums.descent, pass->m_descent);
    sums.raise = std::max(sums.raise, pass->m_raise);
    sums.lower = std::max(sums.lower, pass->m_lower);
}

void CExTextScanner::MeasureElement(IGPSurface* surface, CExTextElement* element, CEtCalcInfo* pass)
{
    if (pass->m_elementMeasured == 0)
        element->Measure(surface, pass);
}

void CExTextScanner::Accept(IGPSurface* surface, CExTextElement* element, CEtCalcInfo* pass)
{
    MeasureElement(surface, element, pass);
    // The sum is not checked here: the front and middle scanners let it pass the usable width and
    // compare it in NeedsBackScan.
    m_rowWidth += pass->m_width;
    TakeMaxima(pass, m_maxima);
}

void CExTextScanner::ClearRow()
{
    m_rowWidth = 0;
    m_maxima = Maxima();
    m_leftover = 0;
}

CSGPEntity* CExTextScanner::ScanRun(CExTexter*, IGPSurface*, CExTextElement* first, CSGPEntity*, CEtCalcInfo*,
                                    RunSteps&)
{
    return first;
}

bool CExTextScanner::ScanElement(CExTexter*, IGPSurface*, CExTextElement*, CEtCalcInfo*)
{
    return false;
}

void CExTextScanner::FixEllipsisPoint(CEtCalcInfo* pass, int32_t ellipsisWidth, int32_t ellipsisHeight)
{
    // Saves the row as it stands before the current element is added. A row of 80 with dots of 12
    // gives an end of 92; ReserveEllipsis reads a non-zero end as the sign that the point is
    // fixed.
    m_ellipsisGaps = pass->m_gapCount;
    m_ellipsisWords = pass->CloseOpenWord();
    m_ellipsisWidth = ellipsisWidth;
    m_ellipsisEnd = static_cast<int32_t>(std::min<int64_t>(int64_t{m_rowWidth} + ellipsisWidth, INT32_MAX));
    m_ellipsisHeight = static_cast<uint16_t>(std::clamp(ellipsisHeight, 0, 0xffff));
    m_heightAtPoint = std::max(m_ellipsisHeight, m_maxima.height);
    m_descentAtPoint = m_maxima.descent;
    m_ellipsisDescent = m_maxima.descent;
}

bool CExTextScanner::ReserveEllipsis(CExTexter*, IGPSurface* surface, CExTextElement* element,
                                     CEtCalcInfo* pass, uint32_t divisor)
{
    // With a divisor of 2 a usable width of 200 gives a limit of 100, half the row. A divisor of 0
    // counts as 1.
    const uint32_t limit = UsableOf(pass) / std::max(divisor, 1U);
    CExEllipsisMeasurer* measurer = pass->GetEllipsisMeasurer();
    const CExEllipsisMeasurer::Size size =
        measurer != nullptr ? measurer->GetSize() : CExEllipsisMeasurer::Size{0, 0};
    MeasureElement(surface, element, pass);
    const uint64_t width = uint64_t{m_rowWidth} + pass->m_width;
    if (width > limit) {
        if (m_ellipsisEnd == 0)
            FixEllipsisPoint(pass, size.width, size.height);
        // No breakable element became the point, so the dots go behind the element before this
        // one; a null point makes InsertEllipsisAfter use the pass's anchor.
        if (m_ellipsisPoint == nullptr) {
            m_ellipsisPoint = dynamic_cast<CExTextElement*>(element->GetPrevious()); // null for the list head
            ++m_ellipsisGaps;
        }
        return true;
    }
    // Take a limit of 100, dots of 12 and divisor 1. A breakable element that brings the row from
    // 60 to 80 becomes the point, since 92 fits. The next brings it to 95 and would need 107, so
    // the point is fixed at 80. That element is still accepted, because a row ending within 100
    // needs no dots.
    if (element->HasTrait(kExTraitBreakable) && m_ellipsisEnd == 0) {
        // The dots are divided like the limit: at divisor 2, dots of 12 take 6 of the half row.
        if (width + static_cast<uint32_t>(std::max(size.width, 0)) / std::max(divisor, 1U) > limit)
            FixEllipsisPoint(pass, size.width, size.height);
        else
            m_ellipsisPoint = element; // the last place after which "..." still fits
    }
    m_rowWidth = static_cast<uint32_t>(width);
    m_maxima.height = std::max(m_maxima.height, pass->m_height);
    m_maxima.descent = std::max(m_maxima.descent, pass->m_descent);
    return false;
}

CExTextElement* CExTextScanner::InsertEllipsisAfter(CSGPEntityList* list, CExTextElement* at,
                                                    const CEtCalcInfo* pass, int32_t width, int32_t height,
                                                    int32_t descent)
{
    CSGPEntity* position = at != nullptr ? static_cast<CSGPEntity*>(at) : pass->m_anchor;
    if (list == nullptr || position == nullptr)
        return nullptr;
    auto* ellipsis = new (std::nothrow) CExTextEllipsis(width, height, descent);
    if (ellipsis != nullptr)
        list->InsertAfter(position, ellipsis);
    return ellipsis;
}

CExTextScanner* CreateTextScanner(bool singleLine, uint8_t mode, CEtCalcInfo* pass)
{
    switch (mode) {
    case 2:
        if (pass != nullptr && pass->m_pageProvider != nullptr)
            return new (std::nothrow) CExScanMultiPage();
        return new (std::nothrow) CExScanEllipsisNormal(true);
    case 3:
        // The front and middle scanners need the pass at construction, because their attribute
        // list registers itself there as the mark list.
        return new (std::nothrow) CExScanEllipsisFront(pass);
    case 4:
        return new (std::nothrow) CExScanEllipsisMiddle(pass);
    case 5:
        return new (std::nothrow) CExScanEllipsisBack();
    case 6:
        if (singleLine)
            return new (std::nothrow) CExScanEllipsisNormal(true);
        return new (std::nothrow) CExScanAutoLinefeed();
    case 7:
        if (singleLine)
            return new (std::nothrow) CExScanEllipsisNormal(true);
        return new (std::nothrow) CExScanAutoLinefeedByLex();
    default:
        return new (std::nothrow) CExScanEllipsisNormal(false);
    }
}

void ClampEllipsisMode(uint8_t* mode)
{
    if (mode != nullptr && (*mode < 3 || *mode > 5))
        *mode = 5;
}

bool InsertSkip(CSGPEntityList* list, CSGPEntity* anchor, CExTextElement* first, CExTextElement* last)
{
    if (list == nullptr || anchor == nullptr)
        return false;
    // The scanners pass a null last to hide everything from first on, and a null first to hide
    // everything up to last.
    auto* skip = new (std::nothrow) CExTextSkip(first, last);
    if (skip == nullptr)
        return false;
    list->InsertAfter(anchor, skip);
    return true;
}

void RemoveSkipAfter(CExTexter* texter, CExTextElement* element)
{
    if (texter == nullptr || element == nullptr)
        return;
    CSGPEntity* next = element->GetNext();
    if (next != nullptr && next != element && !texter->IsTerminator(next) && next->GetKind() == kExKindSkip) {
        texter->Detach(next); // noted, so that no change span keeps it
        delete next;
    }
}

void CountElement(CExTextScanner* scanner, CExTextElement* element, CEtCalcInfo* pass, bool force)
{
    if (element == nullptr || pass == nullptr)
        return;
    // In a clipped row no gaps or words are added unless forced; the pen still moves by the width
    // the pass holds.
    if ((pass->m_rowClipped == 0 || force) && element->HasTraitQuick(kExTraitSpacingItem))
        CountSpacingItem(pass, element->HasTraitQuick(kExTraitWordChar));
    AdvancePen(scanner, element, pass);
}

void CountSpacingItem(CEtCalcInfo* pass, bool wordChar)
{
    // While distribution is paused a run of such elements counts as one gap.
    if (pass->m_distributionPaused == 0 || pass->m_runCounter == 0)
        ++pass->m_gapCount;
    // Raised after the gap test, so that the first item of a paused run counts: three items from a
    // counter of 0 add one gap and leave the counter at 3.
    if (pass->m_distributionPaused != 0)
        ++pass->m_runCounter;
    if (wordChar) {
        ++pass->m_openLetters;
    } else {
        // An item that is no word character ends the open word, then counts as a word itself.
        pass->CloseOpenWord();
        ++pass->m_wordCount;
    }
}

void AdvancePen(CExTextScanner* scanner, CExTextElement* element, CEtCalcInfo* pass)
{
    pass->m_penX += pass->m_width;
    // A centre or right tab waits for the elements after it; its own width is not taken
    // from what it waits for.
    CExTabState* tabs = pass->FindTabState();
    const bool waitingTab = tabs != nullptr && tabs->GetPending() > 0 && tabs->GetCurrentTab() == element;
    if (tabs != nullptr && scanner != nullptr && !waitingTab) {
        auto rowWidth = static_cast<int32_t>(std::min<uint32_t>(scanner->GetRowWidth(), INT32_MAX));
        int32_t runWidth = pass->m_tabRunWidth;
        tabs->TakeFollowing(pass->m_width, &rowWidth, &pass->m_penX, &runWidth);
        pass->m_tabRunWidth = static_cast<int16_t>(std::clamp(runWidth, -32768, 32767));
        // A negative width would turn into a huge unsigned value, and the next element would seem
        // to overflow the row.
        scanner->SetRowWidth(static_cast<uint32_t>(std::max(rowWidth, 0)));
    }
}
