/*
 * Adds up row heights as the layout hands rows over and, once they exceed the available height,
 * hides rows, turns one into a "..." row or opens another page. CreateRowScanner picks the
 * strategy from the mode. The scanners share the running height, the ellipsis entry index and the
 * candidate row, which CheckFits maintains for the back and middle variants. The front and middle
 * variants settle the cut in Finish and pass the resulting displacement to the paragraph frames
 * and the block state. The multi-page variant depends on Begin running first, since that sets the
 * page AddRow and NextRowAt later replace.
 */
#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "GP/IGPTextPageProvider.h"
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/rowscanners/CExRowScanner.h"
#include "gui/richtext/states/CExBlockState.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"
#include "gui/richtext/states/CExParagraphFrames.h"

// note [row scanners]
// | overflow mode | row scanner                                                  |
// |---------------|--------------------------------------------------------------|
// | 3 / 4 / 5     | "..." row at the front / in the middle / at the back          |
// | 6, 7          | multi-page with a page provider, else clip (6 fills the cut) |
// | 2             | clip, the overflowing row still drawn                        |
// | 0, 1, 8-15    | clip, the overflowing row hidden                             |
// Without a page provider the clip and back scanners stop the layout at the first row that
// overflows; the front and middle scanners see every row and decide in Finish.

namespace {

// Walks over the list meet entries of other kinds too. Those, like a null entry, give null, and
// the callers skip them.
CExTextRowNormal* AsNormalRow(CSGPEntity* entry)
{
    return entry != nullptr && entry->GetKind() == kExKindRow ? static_cast<CExTextRowNormal*>(entry)
                                                              : nullptr;
}

// Adds in 64 bits and then clamps, so very tall content sticks at the int32 limit instead of
// wrapping to a negative height that would seem to fit.
int32_t SaturatedSum(int64_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Without a pass or a measurer the size is 0 x 0, so a "..." row then takes no height in the fit
// tests.
CExEllipsisMeasurer::Size EntryOf(CEtCalcInfo* pass, size_t index)
{
    CExEllipsisMeasurer* measurer = pass != nullptr ? pass->GetEllipsisMeasurer() : nullptr;
    return measurer != nullptr ? measurer->GetEntry(index) : CExEllipsisMeasurer::Size{0, 0};
}

} // namespace

// Without a pass the height is unlimited, so no row can overflow.
int64_t CExRowScanner::AvailableOf(const CEtCalcInfo* pass)
{
    return pass != nullptr ? int64_t{pass->m_availableHeight} : INT64_MAX;
}

void CExRowScanner::SetPendingSpacing(int32_t spacing)
{
    // The field is one byte: 300 is stored as 255 and -5 as 0, where a bare cast would turn 300
    // into 44.
    m_pendingSpacing = static_cast<uint8_t>(std::clamp(spacing, 0, 255));
}

// Leaves m_page alone, since the page being filled outlives the counters. The multi-page scanner's
// m_used is not touched either and has to be reset separately.
void CExRowScanner::ResetState()
{
    m_cut = 0;
    m_rowsHeight = 0;
    m_heightToCandidate = 0;
    m_pendingSpacing = 0;
    m_ellipsisWidth = 0;
    m_ellipsisHeight = 0;
    m_candidate = nullptr;
    m_lastCut = nullptr;
    m_entry = 0;
}

void CExRowScanner::ClearEllipsisEntries(CEtCalcInfo* pass)
{
    if (pass != nullptr && pass->GetEllipsisMeasurer() != nullptr)
        pass->GetEllipsisMeasurer()->ClearEntries();
}

bool CExRowScanner::AddRow(CExTextRows*, CExTextRowNormal* row, CEtCalcInfo*)
{
    if (row != nullptr)
        m_rowsHeight = SaturatedSum(m_rowsHeight, row->GetRowHeight());
    return false;
}

void CExRowScanner::Finish(CExTextRows*, CExTextRow*, CEtCalcInfo* pass)
{
    ClearEllipsisEntries(pass);
}

// Needs a non-null row. With a limit of 35, rows of 10 and "..." entries of 10, the third row
// brings the sum to 30; 30 + 10 exceeds 35, so it becomes the candidate with 20 above it. The
// fourth row gives 40 and is refused. A refusal changes no state, so the caller still finds the
// height and entry index from before that row.
bool CExRowScanner::CheckFits(CExTextRowNormal* row, CEtCalcInfo* pass, uint32_t divisor)
{
    const int64_t limit = AvailableOf(pass) / std::max(divisor, 1U);
    const int64_t sum = int64_t{m_rowsHeight} + row->GetRowHeight();
    if (sum > limit)
        return false;
    // m_entry is the index of the row being added, so the entry after it is the size "..." would
    // have if it stood in the next row's place.
    const CExEllipsisMeasurer::Size next = EntryOf(pass, m_entry + 1);
    // The first such row is kept. The height above it is stored before m_rowsHeight takes in the
    // row, so it is the top of the future marker.
    if (m_candidate == nullptr && sum + next.height > limit) {
        m_candidate = row;
        m_heightToCandidate = m_rowsHeight;
        m_ellipsisWidth = next.width;
        m_ellipsisHeight = next.height;
    }
    m_rowsHeight = SaturatedSum(sum, 0);
    ++m_entry;
    return true;
}

void CExRowScanner::MakeMarker(CExTextRowNormal* row, bool stop)
{
    row->SetDisplay(CExTextRow::kDisplayEllipsis | (stop ? CExTextRow::kDisplayStop : 0));
    row->SetSize(m_ellipsisWidth, m_ellipsisHeight);
}

bool CExRowScanEllipsisNormal::AddRow(CExTextRows*, CExTextRowNormal* row, CEtCalcInfo* pass)
{
    if (row == nullptr)
        return false;
    // With a page provider AddRow returned false at the cut, so the layout goes on and later rows
    // still arrive here; each is hidden.
    if (m_cut != 0) {
        row->SetDisplay(0);
        return false;
    }
    m_rowsHeight = SaturatedSum(m_rowsHeight, row->GetRowHeight());
    if (m_rowsHeight <= AvailableOf(pass))
        return false;
    const bool noProvider = pass == nullptr || pass->m_pageProvider == nullptr;
    // The stop bit is set exactly when this call also returns true.
    row->SetDisplay((noProvider ? CExTextRow::kDisplayStop : 0) |
                    (m_fill != 0 ? CExTextRow::kDisplayContent : 0));
    m_cut = 1;
    m_lastCut = row;
    return noProvider;
}

bool CExRowScanEllipsisBack::AddRow(CExTextRows*, CExTextRowNormal* row, CEtCalcInfo* pass)
{
    if (row == nullptr)
        return false;
    if (m_cut != 0) {
        row->SetDisplay(0);
        return false;
    }
    if (CheckFits(row, pass, 1))
        return false;
    const bool noProvider = pass == nullptr || pass->m_pageProvider == nullptr;
    // Hiding comes before MakeMarker because the marker may be this same row; in the other order
    // the "..." would be wiped out.
    row->SetDisplay(0);
    CExTextRowNormal* marker = m_candidate != nullptr ? m_candidate : row;
    // No candidate means "..." still fits after the rows so far, or that this is the first row.
    // The overflowing row then becomes the marker itself, with the entry at its own index. With a
    // limit of 35 and rows of 10, 10 and 20, the third row turns into "..." at 20.
    if (m_candidate == nullptr) {
        const CExEllipsisMeasurer::Size size = EntryOf(pass, m_entry);
        m_ellipsisWidth = size.width;
        m_ellipsisHeight = size.height;
    }
    MakeMarker(marker, noProvider);
    m_cut = 1;
    m_lastCut = marker;
    return noProvider;
}

// Never stops the layout: which rows are the last ones is known only when all have been added, so
// this just sums the heights.
bool CExRowScanEllipsisFront::AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass)
{
    return CExRowScanner::AddRow(rows, row, pass);
}

// Walks back from the last row until the height is used up. With 35 available, five rows of 10 and
// "..." entries of 10, the third row becomes the candidate at 30 and the second overflows at 40.
// The third turns into "...", the first two are hidden, vertical ends at -20 and the band runs
// from 20 to 30.
void CExRowScanEllipsisFront::Finish(CExTextRows* rows, CExTextRow* lastRow, CEtCalcInfo* pass)
{
    ExRowShift shift;
    const int64_t available = AvailableOf(pass);
    if (rows != nullptr && lastRow != nullptr && m_rowsHeight > available) {
        CExBlockState* blocks = pass != nullptr ? pass->FindBlockState() : nullptr;
        // Rows walked before the cut stay shown; the marker and every row before it are
        // hidden. A candidate passed over as shown is reported again as hidden.
        std::vector<CExTextRowNormal*> shown;
        // The pending spacing counts as height already taken, which leaves less room for the rows
        // kept.
        int64_t running = m_pendingSpacing;
        size_t entry = 0;
        CExTextRowNormal* candidate = nullptr;
        bool cut = false;
        CSGPEntity* head = rows->GetTerminator();
        for (CSGPEntity* at = lastRow;; at = at->GetPrevious()) {
            CExTextRowNormal* row = AsNormalRow(at);
            if (row != nullptr && cut) {
                shift.vertical -= row->GetRowHeight();
                shift.bandTop = SaturatedSum(shift.bandTop, row->GetRowHeight());
                row->SetDisplay(0);
                if (blocks != nullptr)
                    blocks->ReportRow(row, CExTextBlock::Closing::Hidden);
            } else if (row != nullptr) {
                running += row->GetRowHeight();
                const CExEllipsisMeasurer::Size size = EntryOf(pass, entry);
                if (running > available) {
                    CExTextRowNormal* marker = candidate != nullptr ? candidate : row;
                    const int32_t oldHeight = marker->GetRowHeight();
                    marker->SetDisplay(CExTextRow::kDisplayEllipsis);
                    marker->SetSize(size.width, size.height);
                    shift.vertical = size.height - oldHeight;
                    shift.bandHeight = oldHeight - size.height;
                    shift.bandBottom = size.height;
                    cut = true;
                    if (blocks != nullptr) {
                        // These reports wait until the cut because only then is it known which of
                        // the walked rows becomes the marker.
                        for (CExTextRowNormal* kept : shown)
                            if (kept != marker)
                                blocks->ReportRow(kept, CExTextBlock::Closing::Shown);
                        blocks->ReportRow(marker, CExTextBlock::Closing::Hidden);
                    }
                    at = marker; // the walk goes on before the marker
                } else {
                    shown.push_back(row);
                    if (candidate == nullptr && running + EntryOf(pass, entry + 1).height > available)
                        candidate = row;
                    else
                        ++entry;
                }
            }
            if (at == head)
                break;
        }
        // Until here bandBottom holds just the marker's height. The band's top is known once every
        // hidden row before the marker has been added.
        shift.bandBottom = SaturatedSum(shift.bandTop, shift.bandBottom);
    }
    // Also runs when everything fits; the shift handed on is then all zeros.
    if (pass != nullptr && pass->GetParagraphFrames() != nullptr)
        pass->GetParagraphFrames()->ShiftPlaced(CExParagraphFrames::Shift{shift.vertical}, pass);
    if (CExBlockState* blocks = pass != nullptr ? pass->FindBlockState() : nullptr; blocks != nullptr)
        blocks->SetShift(
            CExBlockState::Shift{shift.vertical, shift.bandTop, shift.bandBottom, shift.bandHeight});
    ClearEllipsisEntries(pass);
}

// Needs the width and height saved before MakeMarker overwrote them. Clearing m_marker makes a
// second call do nothing.
void CExRowScanEllipsisMiddle::RestoreMarker()
{
    if (m_marker == nullptr)
        return;
    m_marker->SetDisplay(CExTextRow::kDisplayContent);
    m_marker->SetSize(m_markerWidth, m_markerHeight);
    m_marker = nullptr;
}

bool CExRowScanEllipsisMiddle::AddRow(CExTextRows*, CExTextRowNormal* row, CEtCalcInfo* pass)
{
    if (row == nullptr)
        return false;
    // Once a marker exists, rows are merely summed at their natural height, because Finish
    // compares the full text with the available height.
    if (m_marker != nullptr || CheckFits(row, pass, 2)) {
        if (m_marker != nullptr)
            m_rowsHeight = SaturatedSum(m_rowsHeight, row->GetRowHeight());
        return false;
    }
    m_marker = m_candidate != nullptr ? m_candidate : row;
    if (m_candidate == nullptr) {
        const CExEllipsisMeasurer::Size size = EntryOf(pass, m_entry);
        m_ellipsisWidth = size.width;
        m_ellipsisHeight = size.height;
        m_heightToCandidate = m_rowsHeight;
    }
    m_markerWidth = m_marker->GetWidth();
    m_markerHeight = m_marker->GetHeight();
    // Read before the marker is resized; the difference to the "..." height is the first part of
    // the height taken out.
    const int32_t markerHeight = m_marker->GetRowHeight();
    MakeMarker(m_marker, false);
    m_shift.bandTop = m_heightToCandidate;
    m_shift.bandBottom = SaturatedSum(m_heightToCandidate, m_ellipsisHeight);
    m_shift.bandHeight = markerHeight - m_ellipsisHeight;
    m_rowsHeight = SaturatedSum(m_rowsHeight, row->GetRowHeight());
    return false;
}

// With 60 available, eight rows of 10 and "..." entries of 10, half is 30 and the third row is the
// marker, so the band runs from 20 to 30 and 30 remains below. Walking back, rows eight to six
// fill that space, and rows five and four are hidden, adding 20 to bandHeight.
void CExRowScanEllipsisMiddle::Finish(CExTextRows*, CExTextRow* lastRow, CEtCalcInfo* pass)
{
    const int64_t available = AvailableOf(pass);
    if (m_marker != nullptr && m_rowsHeight > available && lastRow != nullptr) {
        m_shift.spaceBelow =
            static_cast<int32_t>(std::clamp<int64_t>(available - m_shift.bandBottom, INT32_MIN, INT32_MAX));
        CExBlockState* blocks = pass != nullptr ? pass->FindBlockState() : nullptr;
        int64_t running = m_pendingSpacing;
        bool hiding = false;
        // Ends only at the marker, so the marker must be lastRow or stand before it in the list.
        for (CSGPEntity* at = lastRow; at != m_marker; at = at->GetPrevious()) {
            CExTextRowNormal* row = AsNormalRow(at);
            if (row == nullptr)
                continue;
            running += row->GetRowHeight();
            // Once one row is too much, all rows between it and the marker go as well, so the rows
            // kept are an unbroken run at the end.
            hiding = hiding || running > m_shift.spaceBelow;
            if (hiding)
                m_shift.bandHeight = SaturatedSum(m_shift.bandHeight, row->GetRowHeight());
            row->SetDisplay(hiding ? 0 : CExTextRow::kDisplayContent);
            if (blocks != nullptr)
                blocks->ReportRow(row, hiding ? CExTextBlock::Closing::Hidden : CExTextBlock::Closing::Shown);
        }
        if (pass != nullptr && pass->GetParagraphFrames() != nullptr) {
            const CExParagraphFrames::Band band{m_shift.bandTop, m_shift.bandBottom, m_shift.bandHeight};
            pass->GetParagraphFrames()->MoveOutOfBand(band, pass);
        }
        if (blocks != nullptr) {
            blocks->ReportRow(m_marker, CExTextBlock::Closing::Hidden);
            blocks->SetShift(
                CExBlockState::Shift{0, m_shift.bandTop, m_shift.bandBottom, m_shift.bandHeight});
        }
    } else {
        // The rows fit after all: the row that crossed half the height is a row again.
        RestoreMarker();
    }
    ClearEllipsisEntries(pass);
    m_shift = ExRowShift();
}

// Needs a pass. The row start and page top follow the pen, so later rows line up with the new
// page.
void CExRowScanMultiPage::MoveToNextPage(CEtCalcInfo* pass)
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t value = 0;
    PlaceOnNextPage(pass, &x, &y, &value);
    pass->m_penX = x;
    pass->m_penY = y;
    pass->m_rowStartX = x;
    pass->m_pageTop = y;
}

void CExRowScanMultiPage::Begin(CExTexter*, CEtCalcInfo* pass, CExTextPageHeader* header)
{
    if (pass == nullptr || pass->m_pageProvider == nullptr || header == nullptr)
        return;
    pass->m_pageProvider->Begin();
    MoveToNextPage(pass);
    pass->m_page = header;
    m_page = header;
    header->SetOrigin(pass->m_penX, pass->m_penY);
    m_used = 0;
}

bool CExRowScanMultiPage::AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass)
{
    if (row == nullptr || pass == nullptr)
        return false;
    const int32_t height = row->GetRowHeight();
    // The first row of a page is accepted whatever its height; otherwise a row taller than the
    // page would leave an empty page behind.
    if (m_used == 0 || int64_t{m_used} + height <= AvailableOf(pass)) {
        m_used = SaturatedSum(m_used, height);
        return false;
    }
    if (pass->m_pageProvider == nullptr || rows == nullptr || m_page == nullptr)
        return false;
    pass->m_pageProvider->NextPage();
    MoveToNextPage(pass);
    row->SetTop(pass->m_penY, nullptr);
    // Must come before AddPage, which gets the address of m_page and can replace it; the height
    // belongs to the page being left. With 100 available, 80 used and a row of 30, the old page
    // records 80 and the new one starts at 30.
    m_page->SetUsedHeight(m_used);
    rows->AddPage(row->GetPrevious(), pass, &m_page);
    m_used = height;
    return false;
}

void CExRowScanMultiPage::NextRowAt(CExTextRows* rows, CExTextRowNormal* row, CExTextElement* element,
                                    CEtCalcInfo* pass)
{
    if (pass == nullptr || pass->m_pageProvider == nullptr)
        return;
    pass->m_pageProvider->NewRow();
    // Past this point the next row follows a page feed, so a new page starts even if the current
    // one has room.
    if (element == nullptr || element->GetKind() != kExKindPageFeed || rows == nullptr || row == nullptr)
        return;
    CExRowScanner::Finish(rows, row, pass);
    if (m_page != nullptr)
        m_page->SetUsedHeight(m_used);
    CExTextPage* page = m_page;
    ResetState();
    m_page = page;
    pass->m_pageProvider->NextPage();
    MoveToNextPage(pass);
    rows->AddPageAfter(row, element, pass, &m_page);
    // Zero, unlike in AddRow, because the row that opens the new page has yet to be added.
    m_used = 0;
}

void CExRowScanMultiPage::End(CExTexter*, CEtCalcInfo* pass)
{
    if (pass != nullptr && pass->m_pageProvider != nullptr)
        pass->m_pageProvider->End();
    // The last page has no successor whose start would record its height, so that happens here.
    if (m_page != nullptr)
        m_page->SetUsedHeight(m_used);
}

// The caller owns the result. Just the low four bits count, so 0x16 acts as 6. A page provider
// changes the choice for 6 and 7 alone; modes 2 and 5 keep their scanner, which then hides later
// rows instead of stopping.
CExRowScanner* CreateRowScanner(uint8_t mode, CEtCalcInfo* pass)
{
    const bool pages = pass != nullptr && pass->m_pageProvider != nullptr;
    switch (mode & 0xf) {
    case 2:
        return new (std::nothrow) CExRowScanEllipsisNormal(true);
    case 3:
        return new (std::nothrow) CExRowScanEllipsisFront();
    case 4:
        return new (std::nothrow) CExRowScanEllipsisMiddle();
    case 5:
        return new (std::nothrow) CExRowScanEllipsisBack();
    case 6:
    case 7:
        if (pages)
            return new (std::nothrow) CExRowScanMultiPage();
        return new (std::nothrow) CExRowScanEllipsisNormal((mode & 0xf) == 6);
    default:
        return new (std::nothrow) CExRowScanEllipsisNormal(false);
    }
}
