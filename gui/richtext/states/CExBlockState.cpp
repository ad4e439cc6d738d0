#include "gui/richtext/states/CExBlockState.h"

#include <algorithm>
#include <climits>

#include "gui/richtext/blocks/CExTextBlock.h"
#include "gui/richtext/passes/CEtCalcInfo.h"

// note [blocks]
// A block's rectangles follow the rows it covers. The block's mark starts one at the pen
// (left = pen x, top = row top). At each row end every open block takes the row in: its
// last rectangle grows to the row's bottom and to the row's width (the layout's right edge
// when the block's right edge is fixed); a rectangle that starts right of the left edge
// and already has a right edge stays as it is and a new one, from the left edge under it
// down to this row's bottom, is started instead, so a block begun inside a row covers the
// rest of that row and then whole rows. An end met in a row closes the innermost open
// block at that row's end instead: in the block's own first row the block's right edge
// becomes the end's x; otherwise the end's part of its row (left edge to the end's x) is
// added. The closed block gives its width and gap back to the rows. When the layout ends
// every block is moved with the rows a row ellipsis moved, and its end (which gets a copy
// of the block's rectangles) and then the block are placed over their area.
//
// A middle row ellipsis takes a band of rows out. It reports the rows it walked, from the
// last one back to its "..." row, as hidden or shown, and each block or end measured in
// such a row keeps that as its closing; marks above the band stay uncut. A block that
// begins above the band is then clipped to what stays of it when the layout closes:
// | its end     | the bounds of its rectangles                                  |
// |-------------|---------------------------------------------------------------|
// | uncut       | kept                                                          |
// | hidden      | end at the band's top when they reach below the band's bottom |
// | shown       | lose the band's height at the bottom                          |
// Rectangles that come out empty are dropped. A block that begins in or after the band
// goes with its rows: what lies in the rows taken out (from the band's top down to its
// bottom plus its height) goes, the rest moves up by the band's height. A block wholly
// taken out keeps an empty rectangle at the band's top, where its text was cut.
//
// A front row ellipsis walks every row: those after its "..." row are reported shown, the
// "..." row and all before it hidden. Every block then has a closing of its own and goes
// with its rows as above: what lies in the rows taken out (from the top down to the end of
// the "..." row) goes, the rest moves up with the rows kept, by the vertical shift. A block
// wholly taken out keeps an empty rectangle at the top of the "...".

namespace {

void ExtendOverRow(CExTextBlock& block, int32_t bottom, int32_t rowWidth, int32_t rightLimit)
{
    std::vector<CGPRect>& rects = block.GetRects();
    if (rects.empty())
        return;
    CGPRect& last = rects.back();
    if (last.left > 0 && last.right > 0) {
        rects.emplace_back(0, last.bottom, last.right, bottom);
        return;
    }
    last.right = block.IsFixedRight() && rightLimit > 0 ? rightLimit : std::max(last.right, rowWidth);
    last.bottom = bottom;
}

void CloseAtEnd(CExTextBlock& block, int32_t endX, int32_t endTop, int32_t bottom)
{
    std::vector<CGPRect>& rects = block.GetRects();
    if (rects.size() == 1 && rects.front().top == endTop) {
        rects.front().right = endX;
        rects.front().bottom = bottom;
        return;
    }
    rects.emplace_back(0, endTop, endX, bottom);
}

} // namespace

bool CExBlockState::EnterBlock(CExTextBlock* block, int32_t x, int32_t y)
{
    if (block == nullptr)
        return false;
    for (const Entry& entry : m_entries)
        if (entry.block == block)
            return false;
    m_entries.push_back(Entry{block, nullptr, nullptr, nullptr});
    m_row.push_back(RowMark{block, m_entries.size() - 1, x, y, false});
    block->GetRects().assign(1, CGPRect(x, y, 0, y));
    block->SetClosing(CExTextBlock::Closing::Uncut);
    return true;
}

bool CExBlockState::EnterEnd(CExTextBlock* end, int32_t x, int32_t y)
{
    if (end == nullptr || std::find(m_ends.begin(), m_ends.end(), end) != m_ends.end())
        return false;
    m_ends.push_back(end);
    ++m_endsEntered;
    end->GetRects().clear();
    end->SetClosing(CExTextBlock::Closing::Uncut);
    m_row.push_back(RowMark{end, 0, x, y, true});
    return true;
}

int32_t CExBlockState::EndOfRow(const CSGPEntity* row, int32_t top, int32_t bottom, int32_t rowWidth,
                                int32_t rightLimit)
{
    // The marks of the row open and close blocks in their order; the blocks closed here
    // do not take the whole row in.
    std::vector<std::pair<size_t, const RowMark*>> closing;
    for (const RowMark& mark : m_row) {
        if (!mark.isEnd) {
            m_open.push_back(mark.entry);
            m_entries[mark.entry].blockRow = row;
        } else if (!m_open.empty()) { // an end with nothing open is only counted
            closing.emplace_back(m_open.back(), &mark);
            m_open.pop_back();
        }
    }
    for (size_t index : m_open)
        ExtendOverRow(*m_entries[index].block, bottom, rowWidth, rightLimit);
    int32_t givenBack = 0;
    for (const auto& [index, mark] : closing) {
        Entry& entry = m_entries[index];
        CloseAtEnd(*entry.block, mark->x, std::max(mark->y, top), bottom);
        entry.end = mark->mark;
        entry.endRow = row;
        givenBack += entry.block->GetBlockWidth() + entry.block->GetGap();
    }
    m_row.clear();
    return givenBack;
}

void CExBlockState::ReportRow(const CSGPEntity* row, CExTextBlock::Closing closing)
{
    if (row == nullptr)
        return;
    for (Entry& entry : m_entries) {
        if (entry.blockRow == row)
            entry.block->SetClosing(closing);
        if (entry.end != nullptr && entry.endRow == row)
            entry.end->SetClosing(closing);
    }
}

void CExBlockState::ClipToBand(std::vector<CGPRect>& rects, CExTextBlock::Closing endClosing) const
{
    if (rects.empty() || endClosing == CExTextBlock::Closing::Uncut)
        return;
    CGPRect bounds = rects.front();
    for (const CGPRect& rect : rects)
        bounds.UnionNoCheck(rect);
    if (endClosing == CExTextBlock::Closing::Hidden) {
        if (bounds.bottom > m_shift.bandBottom)
            bounds.bottom = m_shift.bandTop;
    } else {
        bounds.bottom = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{bounds.bottom} - m_shift.bandHeight, INT32_MIN, INT32_MAX));
    }
    for (CGPRect& rect : rects)
        rect.Intersect(bounds);
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const CGPRect& rect) { return rect.IsEmpty() || rect.IsInverted(); }),
                rects.end());
}

void CExBlockState::MoveOutOfBand(std::vector<CGPRect>& rects, int32_t dy) const
{
    if (rects.empty())
        return;
    CGPRect bounds = rects.front();
    for (const CGPRect& rect : rects)
        bounds.UnionNoCheck(rect);
    const auto moved = [dy](int64_t y) {
        return static_cast<int32_t>(std::clamp<int64_t>(y + dy, INT32_MIN, INT32_MAX));
    };
    const int64_t cutBottom = int64_t{m_shift.bandBottom} + m_shift.bandHeight;
    for (CGPRect& rect : rects) {
        if (rect.top < cutBottom)
            rect.top = static_cast<int32_t>(std::min<int64_t>(cutBottom, INT32_MAX));
        if (rect.bottom <= rect.top) {
            rect.SetEmpty();
            continue;
        }
        rect.top = moved(rect.top);
        rect.bottom = moved(rect.bottom);
    }
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const CGPRect& rect) { return rect.IsEmpty(); }),
        rects.end());
    // The "..." stands where the cut rows began: it ends where the rows kept go on.
    const int32_t dotsTop = moved(cutBottom - (int64_t{m_shift.bandBottom} - m_shift.bandTop));
    if (rects.empty())
        rects.emplace_back(bounds.left, dotsTop, bounds.right, dotsTop);
}

void CExBlockState::CloseLayout(CEtCalcInfo* pass, int32_t totalHeight)
{
    IGPTextObjectPlacer* placer = pass != nullptr ? pass->m_placer : nullptr;
    const int32_t gutter = pass != nullptr ? pass->m_gutterWidth : 0;
    for (Entry& entry : m_entries) {
        std::vector<CGPRect>& rects = entry.block->GetRects();
        const bool cut = entry.block->GetClosing() != CExTextBlock::Closing::Uncut;
        if (m_shift.vertical != 0 && cut)
            MoveOutOfBand(rects, m_shift.vertical);
        else if (m_shift.vertical != 0)
            for (CGPRect& rect : rects)
                rect.Offset(0, m_shift.vertical);
        else if (entry.end != nullptr && !cut)
            ClipToBand(rects, entry.end->GetClosing());
        else if (cut)
            MoveOutOfBand(rects, -m_shift.bandHeight);
        if (entry.end != nullptr) {
            entry.end->GetRects() = rects;
            entry.end->PlaceOver(placer, gutter, totalHeight);
        }
        entry.block->PlaceOver(placer, gutter, totalHeight);
    }
    m_open.clear();
    m_row.clear();
}
