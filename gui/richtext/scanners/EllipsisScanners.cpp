/*
 * Cuts a row that is wider than the usable width: clipped at the edge, or with "..." at its back,
 * front or middle. The text itself stays in the list; the dots and a skip over the hidden elements
 * are inserted into it. Clipping and the back form decide in ScanElement. The front and middle
 * forms add up the whole row first, and when NeedsBackScan finds it too wide, ScanBack takes
 * elements from the row's end until no more fit. CExEllipsisAttributes gives the pass's
 * distribution flag back during that walk.
 */
#include "gui/richtext/scanners/EllipsisScanners.h"

#include <algorithm>

#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"

namespace {

// The leftover is a 16-bit field: -5 gives 0 and 70000 gives 65535.
uint16_t EllipsisLeftoverOf(int64_t space)
{
    return static_cast<uint16_t>(std::clamp<int64_t>(space, 0, 0xffff));
}

void ClearEllipsisRowCounters(CEtCalcInfo* pass)
{
    pass->m_gapCount = 0;
    pass->m_wordCount = 0;
    pass->m_openLetters = 0;
}

// The element after this one; null at the end of the list (its terminator is no element).
CExTextElement* ElementAfterForEllipsis(CExTextElement* element)
{
    return dynamic_cast<CExTextElement*>(element->GetNext());
}

} // namespace

bool CExScanEllipsisNormal::ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                                        CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return false;
    MeasureElement(surface, element, pass);
    // Past the cut, elements have their metrics cleared and add nothing to the row.
    if (pass->m_rowClipped != 0) {
        pass->ResetElementMetrics();
        return false;
    }
    const uint32_t usable = UsableOf(pass);
    const uint32_t before = m_rowWidth;
    const uint64_t width = uint64_t{m_rowWidth} + pass->m_width;
    if (width <= usable) {
        m_rowWidth = static_cast<uint32_t>(width);
        TakeMaxima(pass, m_maxima);
        return false;
    }
    // With 100 usable, a row of 95 and an element of 12, the excess is 7. Filling keeps the
    // element, 5 wide, and hides what follows it; otherwise the element is hidden too and 5 is
    // left over.
    if (m_fill != 0) {
        // A clipped row is never justified; the element is drawn cut at the edge.
        ClearEllipsisRowCounters(pass);
        TakeMaxima(pass, m_maxima);
        InsertSkip(ListOf(texter, pass), pass->m_anchor, ElementAfterForEllipsis(element), nullptr);
        m_leftover = 0;
        pass->m_width = static_cast<uint16_t>(pass->m_width - (width - usable));
    } else {
        InsertSkip(ListOf(texter, pass), pass->m_anchor, element, nullptr);
        m_leftover = EllipsisLeftoverOf(int64_t{usable} - before);
        pass->ResetElementMetrics();
    }
    m_rowWidth = usable;
    return true;
}

bool CExScanEllipsisBack::ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                                      CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return false;
    // The clipped test comes first, so in a clipped row no second set of dots is placed and
    // elements are just measured.
    if (pass->m_rowClipped != 0 || !ReserveEllipsis(texter, surface, element, pass, 1)) {
        MeasureElement(surface, element, pass);
        return false;
    }
    const uint32_t usable = UsableOf(pass);
    m_rowWidth = usable;
    // Elements accepted behind the point are now hidden, so height and descent go back to their
    // values there. With an end of 92 in 100, 8 is left over.
    m_maxima.height = m_heightAtPoint;
    m_maxima.descent = m_descentAtPoint;
    m_leftover = EllipsisLeftoverOf(int64_t{usable} - m_ellipsisEnd);
    pass->m_gapCount = static_cast<uint16_t>(m_ellipsisGaps + 1);
    CSGPEntityList* list = ListOf(texter, pass);
    CExTextElement* ellipsis = InsertEllipsisAfter(list, m_ellipsisPoint, pass, m_ellipsisWidth,
                                                   m_ellipsisHeight, m_ellipsisDescent);
    // The hidden part starts behind the dots, so they must be in the list first. If they could not
    // be made, it starts behind the current element.
    CExTextElement* first = ElementAfterForEllipsis(ellipsis != nullptr ? ellipsis : element);
    // A pending automatic line feed at this place stays outside the skip.
    if (first == pass->m_pendingAutoLineFeed && first != nullptr)
        first = ElementAfterForEllipsis(first);
    InsertSkip(list, pass->m_anchor, first, nullptr);
    pass->ResetElementMetrics();
    return true;
}

CExEllipsisAttributes::CExEllipsisAttributes(CEtCalcInfo* pass) : m_pass(pass)
{
    Clear(pass);
    if (pass != nullptr)
        pass->m_markList = this;
}

CExEllipsisAttributes::~CExEllipsisAttributes()
{
    // A scanner made for the next row may already have put its own list in place.
    if (m_pass != nullptr && m_pass->m_markList == this)
        m_pass->m_markList = nullptr;
}

void CExEllipsisAttributes::Clear(CEtCalcInfo* pass)
{
    m_elements.clear();
    m_savedPaused = pass != nullptr ? pass->m_distributionPaused : 0;
}

void CExEllipsisAttributes::Unwind(CExTextElement* element, CEtCalcInfo* pass)
{
    // An element that is not the top is ignored, so elements that pushed nothing can be passed as
    // well.
    if (m_elements.empty() || m_elements.back() != element || pass == nullptr)
        return;
    m_elements.pop_back();
    // After a pause and then a resume the flag is 0. Stepping back over the resume leaves the
    // pause on top and gives 1; stepping back over the pause gives the saved flag.
    if (m_elements.empty())
        pass->m_distributionPaused = m_savedPaused;
    else
        pass->m_distributionPaused = m_elements.back()->GetValue() == 1 ? 1 : 0;
    // CountSpacingItem counts a gap in a paused run only at a counter of 0, so an old count would
    // swallow the next run's gap.
    if (pass->m_distributionPaused == 0)
        pass->m_runCounter = 0;
}

CExScanEllipsisFront::CExScanEllipsisFront(CEtCalcInfo* pass) : m_attributes(pass) {}

CExScanEllipsisFront::FontRun CExScanEllipsisFront::TopRun(CEtCalcInfo* pass) const
{
    if (!m_runs.empty())
        return m_runs.back();
    const CExEllipsisMeasurer* measurer = pass->GetEllipsisMeasurer();
    const CExEllipsisMeasurer::Size size =
        measurer != nullptr ? measurer->GetSize() : CExEllipsisMeasurer::Size{0, 0};
    return FontRun{size.width, size.height, 0, nullptr};
}

bool CExScanEllipsisFront::ScanElement(CExTexter*, IGPSurface* surface, CExTextElement* element,
                                       CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return false;
    // Read before Accept, because measuring may clear it: going from set to clear marks the first
    // element of a new run.
    const bool fontChanged = pass->m_fontChanged != 0;
    Accept(surface, element, pass);
    if (fontChanged && pass->m_fontChanged == 0) {
        // The first visible element in a new font: "..." in front of it takes that font.
        const CExEllipsisMeasurer* measurer = pass->GetEllipsisMeasurer();
        const CExEllipsisMeasurer::Size size =
            measurer != nullptr ? measurer->GetSize() : CExEllipsisMeasurer::Size{0, 0};
        m_runs.push_back(FontRun{size.width, size.height, static_cast<int16_t>(pass->m_descent), element});
    }
    return false;
}

bool CExScanEllipsisFront::NeedsBackScan(CExTexter*, CEtCalcInfo* pass)
{
    if (pass == nullptr || m_rowWidth <= UsableOf(pass))
        return false;
    ClearRow();
    // Must follow ClearRow, which zeroes the width.
    m_rowWidth = static_cast<uint32_t>(std::max(pass->m_headerWidth, 0));
    ClearEllipsisRowCounters(pass);
    pass->m_runCounter = 0;
    return true;
}

bool CExScanEllipsisFront::ScanBack(CExTexter* texter, IGPSurface*, CExTextElement* element,
                                    CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return true;
    const FontRun top = TopRun(pass);
    const uint32_t usable = UsableOf(pass);
    const int64_t width = int64_t{std::max(element->GetWidth(), 0)};
    // Room for the dots is kept at each step. With 100 usable, dots of 12 and 80 kept from the
    // end, an element of 10 would need 102: the dots go right behind it, 8 is left over, and the
    // skip hides everything up to and including it.
    if (int64_t{m_rowWidth} + width + top.width > usable) {
        CSGPEntityList* list = ListOf(texter, pass);
        InsertEllipsisAfter(list, element, pass, top.width, top.height, top.descent);
        m_leftover = EllipsisLeftoverOf(int64_t{usable} - (int64_t{top.width} + m_rowWidth));
        m_rowWidth = usable;
        InsertSkip(list, pass->m_anchor, nullptr, element);
        ++pass->m_gapCount;
        return true;
    }
    m_rowWidth += static_cast<uint32_t>(width);
    m_maxima.height =
        std::max(m_maxima.height, static_cast<uint16_t>(std::clamp(element->GetHeight(), 0, 0xffff)));
    m_maxima.descent =
        std::max(m_maxima.descent, static_cast<uint16_t>(std::clamp(element->GetDescent(), 0, 0xffff)));
    // Popped only once the run's first element is kept: what stands before it belongs to the
    // previous run, whose dots TopRun then returns.
    if (!m_runs.empty() && m_runs.back().first == element)
        m_runs.pop_back();
    return false;
}

int32_t CExScanEllipsisFront::BeginRow(CEtCalcInfo* pass)
{
    m_attributes.Clear(pass);
    return 0;
}

void CExScanEllipsisFront::UnwindBack(CExTextElement* element, CEtCalcInfo* pass)
{
    m_attributes.Unwind(element, pass);
}

CExScanEllipsisMiddle::CExScanEllipsisMiddle(CEtCalcInfo* pass) : m_attributes(pass) {}

bool CExScanEllipsisMiddle::ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                                        CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return false;
    if (m_pastMiddle == 0) {
        if (!ReserveEllipsis(texter, surface, element, pass, 2))
            return false;
        m_pastMiddle = 1;
        // ReserveEllipsis leaves the row width alone for the element that passes the middle, so it
        // is added here; NeedsBackScan compares the total of the whole row.
        m_rowWidth += pass->m_width;
        TakeMaxima(pass, m_maxima);
        return false;
    }
    m_attributes.Clear(pass);
    Accept(surface, element, pass);
    return false;
}

bool CExScanEllipsisMiddle::NeedsBackScan(CExTexter* texter, CEtCalcInfo* pass)
{
    if (pass == nullptr || m_rowWidth <= UsableOf(pass) || m_ellipsisEnd == 0)
        return false;
    // The row restarts as its first part plus the dots, and ScanBack adds the last part to that.
    m_rowWidth = static_cast<uint32_t>(std::max(m_ellipsisEnd, 0));
    m_maxima.height = m_heightAtPoint;
    m_maxima.descent = m_descentAtPoint;
    m_ellipsis = InsertEllipsisAfter(ListOf(texter, pass), m_ellipsisPoint, pass, m_ellipsisWidth,
                                     m_ellipsisHeight, m_ellipsisDescent);
    if (m_ellipsis == nullptr)
        return false;
    m_ellipsisPoint = ElementAfterForEllipsis(m_ellipsis); // the first hidden element
    pass->m_gapCount = static_cast<uint16_t>(m_ellipsisGaps + 1);
    pass->m_wordCount = m_ellipsisWords;
    // The open word was closed when the point was fixed, so no letters are pending there.
    pass->m_openLetters = 0;
    pass->m_runCounter = 0;
    return true;
}

bool CExScanEllipsisMiddle::ScanBack(CExTexter* texter, IGPSurface*, CExTextElement* element,
                                     CEtCalcInfo* pass)
{
    // The walk never crosses the ellipsis: the first part is decided already.
    if (element == nullptr || pass == nullptr || element == m_ellipsis)
        return true;
    const uint32_t usable = UsableOf(pass);
    const int64_t width = int64_t{std::max(element->GetWidth(), 0)};
    // The dots are already in the row width, unlike in the front scanner. With 200 usable and 187
    // taken, an element of 20 would reach 207: 13 is left over, and the skip runs from the first
    // hidden element to this one.
    if (int64_t{m_rowWidth} + width > usable) {
        m_leftover = EllipsisLeftoverOf(int64_t{usable} - m_rowWidth);
        m_rowWidth = usable;
        InsertSkip(ListOf(texter, pass), pass->m_anchor, m_ellipsisPoint, element);
        return true;
    }
    m_rowWidth += static_cast<uint32_t>(width);
    m_maxima.height =
        std::max(m_maxima.height, static_cast<uint16_t>(std::clamp(element->GetHeight(), 0, 0xffff)));
    m_maxima.descent =
        std::max(m_maxima.descent, static_cast<uint16_t>(std::clamp(element->GetDescent(), 0, 0xffff)));
    return false;
}

int32_t CExScanEllipsisMiddle::BeginRow(CEtCalcInfo* pass)
{
    // The flag saved here is the one Unwind restores once the last mark is gone.
    m_attributes.Clear(pass);
    return 0;
}

void CExScanEllipsisMiddle::UnwindBack(CExTextElement* element, CEtCalcInfo* pass)
{
    m_attributes.Unwind(element, pass);
}
