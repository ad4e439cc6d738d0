/*
 * Implements the layout's rows: default answers in the base class, and a normal row that knows its
 * first element, position and packed measurements. A row stores no end. It walks the ring of rows
 * and pages to the next row and takes that row's first element as its own end, so the queries
 * about the last row, the next paragraph and the content width all rest on ResolveEnd. The
 * measurements share words as bit fields, and each setter must preserve its neighbours.
 */
#include "gui/richtext/rows/CExTextRow.h"

#include <algorithm>

#include "common/graphics/CGPPoint.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/scanners/ScanMarkers.h"

namespace {

// Clamping keeps a value from spilling into the neighbouring bit field: -5 is stored as 0, and a
// value above largest as largest.
uint32_t SaturatedField(int64_t value, int32_t largest)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, largest));
}

bool IsPageKind(int32_t kind)
{
    return kind == kExKindPageHeader || kind == kExKindPageNormal || kind == kExKindPageAuto;
}

} // namespace

// The base row keeps no top; it only reports itself as the segment.
void CExTextRow::SetTop(int32_t, CExTextElement** segment)
{
    if (segment != nullptr)
        *segment = this;
}

CExTextElement* CExTextRow::FindElementAtX(CExTexter*, CExTextPosition*, const CGPPoint&, bool, int32_t* x)
{
    if (x != nullptr)
        *x = 0;
    return nullptr;
}

CExTextElement* CExTextRow::FindAtPoint(CExTexter* texter, CExTextPosition* position, const CGPPoint& point)
{
    // FindAt needs a draw record, so a temporary one is made whose rectangle runs from the origin
    // to the point.
    CEtDrawInfo record(CGPRect(0, 0, point.x, point.y), nullptr, nullptr, nullptr, 0, 0);
    return FindAt(texter, position, point, &record);
}

void CExTextRowNormal::Unlink()
{
    // Everything the layout wrote is cleared along with the links, so a row used again starts
    // blank. The first element is only forgotten, not deleted.
    CExTextRow::Unlink();
    m_top = 0;
    m_size = 0;
    m_extra = 0;
    m_heightWord = 0;
    m_gaps = 0;
    m_words = 0;
    m_first = nullptr;
}

void CExTextRowNormal::SetTop(int32_t top, CExTextElement** segment)
{
    m_top = top;
    CExTextRow::SetTop(top, segment);
}

void CExTextRowNormal::SetFirst(CExTextElement* first, int32_t top)
{
    m_first = first;
    m_top = top;
}

CExTextElement* CExTextRowNormal::GetHeaderElement()
{
    return LookUpHeader().element;
}

// Most rows begin with an automatic line feed, whose kind names one of two final header
// classes: only the other headers take the run-time type check, which costs more than most
// of a row's steps.
CExTextRowNormal::HeaderLookup CExTextRowNormal::LookUpHeader()
{
    HeaderLookup lookup;
    CExTextElement* first = m_first;
    // The font packet stands before the header, so the header is looked for one element further
    // on.
    if (first != nullptr && first->GetKind() == kExKindFontPacket)
        first = dynamic_cast<CExTextElement*>(first->GetNext());
    if (first == nullptr)
        return lookup;
    if (first->GetKind() == kExKindAutoLf) {
        lookup.element = first;
        lookup.header = static_cast<CExTextRowHeader*>(first);
    } else if (first->HasTrait(kExTraitParagraphHeader)) {
        lookup.element = first;
        lookup.header = dynamic_cast<CExTextRowHeader*>(first);
    }
    return lookup;
}

bool CExTextRowNormal::StartsParagraph()
{
    // Tests the first element itself, without stepping over a font packet as LookUpHeader does.
    return m_first != nullptr && m_first->HasTrait(kExTraitParagraphHeader);
}

int32_t CExTextRowNormal::GetAlignOr(int which, int32_t fallback)
{
    return LookUpHeader().AlignOr(which, fallback);
}

CExTextPosition* CExTextRowNormal::GetStartPosition()
{
    if (m_first == nullptr)
        return nullptr;
    CSGPEntity* next = m_first->GetNext();
    return next != nullptr && next->GetKind() == kExKindPosition ? dynamic_cast<CExTextPosition*>(next)
                                                                 : nullptr;
}

CExTextElement* CExTextRowNormal::Resolve(CExTextElement* listTerminator)
{
    return dynamic_cast<CExTextElement*>(ResolveEnd(listTerminator));
}

CSGPEntity* CExTextRowNormal::ResolveEnd(CSGPEntity* listTerminator)
{
    // The row must be linked into its ring, since the walk ends only at a following row, the page
    // header or this row again.
    for (CSGPEntity* next = GetNext(); next != this; next = next->GetNext()) {
        const int32_t kind = next->GetKind();
        if (kind == kExKindPageHeader)
            return listTerminator;
        // The page header has already returned above, so this skips just the normal and automatic
        // pages that lie between two rows.
        if (IsPageKind(kind))
            continue;
        // A normal row is known by its kind, without asking the run-time type system: a
        // drawing asks each row for its end more than once.
        CExTextRow* row =
            kind == kExKindRow ? static_cast<CExTextRowNormal*>(next) : dynamic_cast<CExTextRow*>(next);
        CExTextElement* first = row != nullptr ? row->GetFirstElement() : nullptr;
        // Only the head row starts with the font packet: the rows wrapped round.
        if (first == nullptr || first->GetKind() == kExKindFontPacket)
            return listTerminator;
        return first;
    }
    return listTerminator;
}

bool CExTextRowNormal::IsLastRow()
{
    // With null as the terminator, a null answer can only mean that no row follows.
    return ResolveEnd(nullptr) == nullptr;
}

bool CExTextRowNormal::NextRowStartsParagraph()
{
    // Past the last row there is none; else the next row's first element.
    CSGPEntity* next = ResolveEnd(nullptr);
    // The static cast holds because, given a null terminator, ResolveEnd returns either null or a
    // row's first element. The last row answers true, as if a paragraph followed.
    return next == nullptr || static_cast<CExTextElement*>(next)->HasTrait(kExTraitParagraphHeader);
}

int32_t CExTextRowNormal::GetContentWidth(CExTexter* texter)
{
    int32_t width = GetWidth();
    if (texter == nullptr || m_first == nullptr)
        return width;
    CSGPEntity* end = ResolveEnd(texter->GetTerminator());
    // Walks back from the row's end and takes off the extent of each trailing element that is no
    // caret stop. A width of 100 with such elements of 6 and 4 at the end gives 90. The first
    // element is never taken off.
    for (CSGPEntity* e = end != nullptr ? end->GetPrevious() : nullptr; e != nullptr && e != m_first;
         e = e->GetPrevious()) {
        auto* element = dynamic_cast<CExTextElement*>(e);
        if (element == nullptr || element->HasTrait(kExTraitCaretStop) || texter->IsTerminator(e))
            break;
        width -= element->GetExtent();
    }
    return std::max(width, 0);
}

void CExTextRowNormal::SetDisplay(uint32_t display)
{
    // The display takes bits 28 to 30; bit 31 and the fields below stay. Display 5 is stored as
    // 0x50000000.
    m_extra = (m_extra & ~(0x7U << 28)) | ((display & 0x7U) << 28);
}

void CExTextRowNormal::SetSize(int32_t width, int32_t height)
{
    // kMaxWidth is both the limit and the mask, so it must be a solid run of low one bits. The
    // descent from bit 20 up is kept.
    m_size = (m_size & ~static_cast<uint32_t>(kMaxWidth)) | SaturatedField(width, kMaxWidth);
    SetHeight(height);
}

void CExTextRowNormal::SetHeight(int32_t height)
{
    // The height starts at bit 15; the free space below it and the last-segment bit share this
    // word and must survive.
    m_heightWord = (m_heightWord & ~(static_cast<uint32_t>(kMaxHeight) << 15)) |
                   (SaturatedField(height, kMaxHeight) << 15);
}

void CExTextRowNormal::SetMetrics(int32_t width, int32_t height, int32_t descent, int32_t raise,
                                  int32_t lower)
{
    // Width and descent are both given, so the whole word is replaced without masking.
    m_size = SaturatedField(width, kMaxWidth) | (SaturatedField(descent, kMaxDescent) << 20);
    // The top four bits, which include the display, are kept; raise starts at bit 0 and lower at
    // bit 14.
    m_extra = (m_extra & (0xfU << 28)) | SaturatedField(raise, kMaxRaise) |
              (SaturatedField(lower, kMaxRaise) << 14);
    SetHeight(height);
}

void CExTextRowNormal::SetSegment(CEtCalcInfo* pass, int32_t freeSpace, bool last)
{
    // Without a pass the earlier gap and word counts stay.
    if (pass != nullptr)
        pass->CloseCounters(&m_gaps, &m_words);
    m_heightWord = last ? (m_heightWord | kLastSegmentBit) : (m_heightWord & ~kLastSegmentBit);
    // A negative free space leaves the stored one as it is, while 0 is stored. The field is as
    // wide as the height's, so kMaxHeight serves as its limit and mask too.
    if (freeSpace >= 0)
        m_heightWord =
            (m_heightWord & ~static_cast<uint32_t>(kMaxHeight)) | SaturatedField(freeSpace, kMaxHeight);
}

int32_t CExTextRowNormal::GetRowHeight()
{
    // A row showing neither content nor an ellipsis takes no height, whatever its stored
    // measurements say.
    if ((GetDisplay() & (kDisplayContent | kDisplayEllipsis)) == 0)
        return 0;
    return GetRaise() + GetLower() + GetHeight();
}

int32_t CExTextRowNormal::FreeSpace(CEtDrawInfo* record, int32_t leading)
{
    return record != nullptr ? FreeSpace(LookUpHeader(), record, leading) : 0;
}
