#include "gui/richtext/engines/CExTextSingleLine.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

#include "common/graphics/CGPPoint.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextJustifier.h"
#include "gui/richtext/scanners/CExTextScanner.h"
#include "gui/richtext/scanners/ScanMarkers.h"

// note [single-line hit test]
// A point left of the text answers the first row header; a point right of it answers none
// unless clamped; otherwise a find-by-x walk over the line answers the element whose right
// half, or the element before the one whose left half, holds the point. A text flowing over
// pages is hit part by part: the walk covers the part on the point's page, from its
// position (whose jump takes a point left of the part back to the end of the part before)
// up to the next part's.

// note [page of a press]
// A page starts at the top of its part, and the flow fills pages downwards or to the right.
// So a point is on the page of the part whose top is the lowest at or above it, and of
// parts side by side at that top, of the last one starting at or left of it. A point above
// every part takes the first.

namespace {

CExTextRowHeader* FirstHeaderOf(CExTexter* texter)
{
    return dynamic_cast<CExTextRowHeader*>(texter->GetFirstRowHeader());
}

} // namespace

CExTextPosition* CExTextSingleLine::FindStartMarker(CExTexter* texter)
{
    CSGPEntity* packet = texter != nullptr ? texter->GetFontPacket() : nullptr;
    CSGPEntity* next = packet != nullptr ? packet->GetNext() : nullptr;
    return next != nullptr && next->GetKind() == kExKindPosition ? dynamic_cast<CExTextPosition*>(next)
                                                                 : nullptr;
}

CExTextPosition* CExTextSingleLine::FindNextPart(CExTextPosition* start, CExTextPosition* part)
{
    // Page changes start parts; the row's end position starts none.
    for (CExTextPosition* at = part->GetNextPosition(); at != start; at = at->GetNextPosition())
        if (dynamic_cast<CExTextPositionNormal*>(at) != nullptr)
            return at;
    return nullptr;
}

CExTextPosition* CExTextSingleLine::FindPartAt(CExTextPosition* start, const CGPPoint& point)
{
    CExTextPosition* found = start;
    int32_t foundTop = start->GetAbsoluteY();
    for (CExTextPosition* at = FindNextPart(start, start); at != nullptr; at = FindNextPart(start, at)) {
        const int32_t top = at->GetAbsoluteY();
        if (top > point.y || top < foundTop || (top == foundTop && at->GetX() > point.x))
            continue;
        found = at;
        foundTop = top;
    }
    return found;
}

int32_t CExTextSingleLine::GetRowStartX(CExTexter* texter)
{
    CExTextPosition* marker = FindStartMarker(texter);
    return marker != nullptr ? marker->GetX() : 0;
}

int32_t CExTextSingleLine::GetRowEndX(CExTexter* texter)
{
    CExTextPosition* marker = FindStartMarker(texter);
    if (marker == nullptr)
        return m_width;
    // The line ends on the last page it reaches: its last part starts at the last page
    // change (the flow's start when there is none) and is as wide as the start's column.
    CExTextPosition* last = marker;
    for (CExTextPosition* at = marker->GetNextPosition(); at != marker; at = at->GetNextPosition())
        if (dynamic_cast<CExTextPositionNormal*>(at) != nullptr)
            last = at;
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{last->GetX()} + marker->GetColumnWidth(), INT32_MIN, INT32_MAX));
}

CExTextElement* CExTextSingleLine::GetRowStartElement(CExTexter* texter)
{
    return texter != nullptr ? dynamic_cast<CExTextElement*>(texter->GetFirstRowHeader()) : nullptr;
}

void CExTextSingleLine::GetExtent(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = m_width;
    if (height != nullptr)
        *height = m_height;
}

CExTextLiner* CExTextSingleLine::Clone(CExTexter*)
{
    return new (std::nothrow) CExTextSingleLine(*this);
}

void CExTextSingleLine::Layout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass)
{
    if (texter == nullptr || pass == nullptr)
        return;
    RemoveGeneratedElements(texter, pass);
    pass->m_segment = nullptr;
    pass->ResetRowCounters();
    pass->m_showReturnMarks = texter->GetShowReturnMarks() ? 1 : 0;
    pass->m_anchor = texter->GetTerminator();
    std::unique_ptr<CExTextScanner> scanner(CreateTextScanner(true, GetTextScanMode(texter), pass));
    if (scanner == nullptr)
        return;
    scanner->BeginScan(texter, pass);
    for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext()) {
        CExTextElement* element = TextElementOf(texter, e);
        if (element == nullptr || element->HasTrait(kExTraitGenerated))
            continue; // made by this layout
        element->SetExtraWidth(0);
        pass->ResetElementMetrics();
        if (scanner->ScanElement(texter, surface, element, pass))
            break;
        CountElement(scanner.get(), element, pass, false);
        OnElementPlaced(texter, nullptr, element, pass);
    }
    if (scanner->NeedsBackScan(texter, pass)) {
        pass->m_gapCount = 0;
        for (CSGPEntity* e = texter->GetTail(); !texter->IsTerminator(e); e = e->GetPrevious()) {
            CExTextElement* element = TextElementOf(texter, e);
            if (element == nullptr || scanner->ScanBack(texter, surface, element, pass))
                break;
        }
    }
    scanner->EndScan(texter, pass);
    texter->SetLaidOutUndrawn(true);
    m_width = static_cast<int32_t>(std::min<uint32_t>(scanner->GetRowWidth(), INT32_MAX));
    m_height = scanner->GetMaxima().height;
    m_descent = scanner->GetMaxima().descent;
    m_gaps = pass->m_gapCount;
    m_words = pass->CloseOpenWord();
}

void CExTextSingleLine::Draw(CExTexter* texter, IGPSurface* surface, CEtDrawInfo* record)
{
    if (texter == nullptr || record == nullptr)
        return;
    CExTextRowHeader* header = FirstHeaderOf(texter);
    record->m_rowVerticalAlign = static_cast<uint8_t>(header != nullptr ? header->GetAlign(0) : 0);
    record->m_rowHeight = m_height;
    record->m_rowDescent = m_descent;
    record->m_inSelection = 0;
    const auto needWidth =
        static_cast<int32_t>(static_cast<float>(m_width) * record->m_horizontalStretch + 0.5F);
    const auto needHeight =
        static_cast<int32_t>(static_cast<float>(m_height) * record->m_verticalStretch + 0.5F);
    const int32_t dx = AlignOffset(record->m_rect.Width(), needWidth, record->m_defaultHorizontalAlign);
    const int32_t dy = AlignOffset(record->m_rect.Height(), needHeight, record->m_defaultVerticalAlign);
    int32_t x = record->m_rect.left + dx;
    int32_t y = record->m_rect.top + dy + m_height;
    SetTextOrigin(dx, dy, record->m_defaultHorizontalAlign);
    record->m_textOrigin = CGPPoint(x, record->m_rect.top + dy);
    record->m_runRect = CGPRect(x, y - m_descent, x + m_width, y - m_descent);
    DrawElements(texter, surface, x, y, record);
    record->FlushRun(surface);
    texter->SetLaidOutUndrawn(false);
    texter->RefreshCaret(surface);
}

void CExTextSingleLine::DrawElements(CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y,
                                     CEtDrawInfo* record, CSGPEntity* first, CSGPEntity* stop)
{
    CExTextRowHeader* header = FirstHeaderOf(texter);
    CExTextJustifier justifier;
    justifier.Init(m_gaps, m_words, record->m_rect.Width() - m_width,
                   header != nullptr ? header->GetAlign(1) : 0, true);
    const bool firstDraw = (texter->GetOptions() & CExTexter::kOptionSingleLineState) != 0;
    for (CSGPEntity* e = first != nullptr ? first : texter->GetTerminator()->GetNext();
         !texter->IsTerminator(e) && e != stop; e = e->GetNext()) {
        CExTextElement* element = TextElementOf(texter, e);
        if (element == nullptr || record->IsTailStart(element))
            break;
        record->ClearHideStartIf(element);
        const bool placed = element->Place(surface, record, x, y);
        record->ClearHideEndIf(element);
        if (placed) {
            PassStep(element, nullptr, &x, &y, record);
            continue;
        }
        justifier.Step(element, TextElementOf(texter, element->GetNext()), record, firstDraw);
        m_width = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{m_width} + record->m_elementExtra, 0, INT32_MAX));
        if (!PassStep(element, surface, &x, &y, record))
            break;
    }
}

CExTextElement* CExTextSingleLine::HitTest(CExTexter* texter, const CGPPoint& point, bool clamp, int32_t* x)
{
    if (texter == nullptr)
        return nullptr;
    int32_t start = 0;
    int32_t end = 0;
    int32_t base = 0;
    CExTextPosition* part = nullptr;
    CExTextPosition* nextPart = nullptr;
    if (CExTextPosition* marker = FindStartMarker(texter); marker != nullptr) {
        part = FindPartAt(marker, point);
        nextPart = FindNextPart(marker, part);
        start = part->GetX();
        end = part->GetRightEdge();
        if (part == marker)
            part = nullptr; // the first part's walk starts with the line
    } else {
        base = GetRowOriginX(nullptr);
        start = base;
        end = base + m_width;
    }
    if (x != nullptr)
        *x = start - base;
    if (!clamp && (point.x < start || point.x > end))
        return nullptr;
    if (point.x <= start && part == nullptr)
        return GetRowStartElement(texter);
    CEtDrawInfo record(CGPRect(0, 0, point.x, point.y), nullptr, nullptr, nullptr, 0, 0);
    record.m_passKind = CEtDrawInfo::kFindByX;
    int32_t penX = start;
    int32_t penY = 0;
    DrawElements(texter, nullptr, penX, penY, &record, part, nextPart);
    if (x != nullptr)
        *x = penX - base;
    return record.m_found;
}
