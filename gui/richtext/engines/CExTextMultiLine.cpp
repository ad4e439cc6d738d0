#include "gui/richtext/engines/CExTextMultiLine.h"

#include <algorithm>
#include <climits>
#include <new>

#include "common/graphics/CGPPoint.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/layout/CExTextChanges.h"
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/pages/RowMarkers.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/rowscanners/CExRowScanner.h"
#include "gui/richtext/scanners/CExTextScanner.h"
#include "gui/richtext/states/CExBlockState.h"
#include "gui/richtext/states/CExLineNumbering.h"
#include "gui/richtext/states/CExPlacementQueue.h"
#include "gui/richtext/states/CExTabState.h"

// note [multi-line layout]
// 1. The generated elements of the last layout go; the rows go back to the pool.
// 2. Each element is measured by the text scanner of its paragraph's scan mode. Before an
//    element that no longer fits, the scanner asks for an automatic line feed; an explicit
//    line feed ends the row too. A finished row goes to the row scanner, which may stop the
//    layout (a cut without pages) or move it to the next page.
// 3. A row limit ends the last allowed row with a row ellipsis; that row is scanned with an
//    ellipsis scan mode.
// 4. An open hyperlink or tooltip continues into the next row through a laster.
// Elements made by this walk are skipped when the walk meets them.

// note [measuring ahead]
// A pass that measures everything again measures each run of characters at once before the
// scanner takes it (see note [measuring runs] in WordMeasuring.cpp), when the scanner takes
// runs: the scanner then takes the run as characters whose kept metrics stand, so its steps
// measure nothing again. The run ends at the first other element, which the walk reaches
// in turn, since it only moves forwards and nothing it inserts is a character. Inside a run
// the characters the walk takes one by one (where a row breaks) are measured again by their
// own steps, which see the row start as the run could not.

namespace {

CExTextElement* AsElement(CSGPEntity* entity)
{
    return dynamic_cast<CExTextElement*>(entity);
}

void ResetRowCountersKeepingPen(CEtCalcInfo* pass)
{
    pass->m_gapCount = 0;
    pass->m_openLetters = 0;
    pass->m_wordCount = 0;
    pass->m_tabRunWidth = 0;
    pass->m_rowElementCount = 0;
    pass->m_rowClipped = 0;
    ++pass->m_rowIndex;
    if (CExTabState* tabs = pass->FindTabState())
        tabs->EndRow();
}

void TrimObstacles(CEtCalcInfo* pass)
{
    const int32_t penY = pass->m_penY;
    auto& obstacles = pass->m_obstacles;
    obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(),
                                   [penY](const CGPRect& rect) { return rect.bottom <= penY; }),
                    obstacles.end());
}

int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Characters other than tabs and the automatic line feeds between them change nothing
// that outlasts their paragraph; nor do the lexer's token marks, whose fonts close where
// their tokens end (a paragraph break inside a token font is checked for apart).
bool IsSimpleElement(CExTextElement* element)
{
    if (element == nullptr)
        return false;
    const int32_t kind = element->GetKind();
    // Characters, nearly every element, are no token marks: they are settled first.
    if (kind == kExKindWord)
        return !element->HasTrait(kExTraitTab);
    if (kind == kExKindAutoLf)
        return true;
    return element->IsTypeOf(kExKindTokenBegin) || element->IsTypeOf(kExKindTokenEnd);
}

// Whether a token's font is open at the element: walking back, its begin comes before any
// end. Plain token marks carry no font; a text without fonts needs no walk.
bool IsInsideTokenFont(CExTexter* texter, CSGPEntity* entity)
{
    if (texter->HasOnlyFontPacket())
        return false;
    for (CSGPEntity* at = entity->GetPrevious(); !texter->IsTerminator(at); at = at->GetPrevious()) {
        CExTextElement* element = TextElementOf(texter, at);
        if (element == nullptr)
            continue;
        if (element->IsTypeOf(kExKindTokenEnd))
            return false;
        if (element->IsTypeOf(kExKindTokenBegin))
            return element->GetKind() != kExKindTokenBegin;
    }
    return false;
}

bool IsParagraphBreak(CExTexter* texter, CSGPEntity* entity)
{
    CExTextElement* element = TextElementOf(texter, entity);
    return element != nullptr && element->GetKind() == kExKindWord && element->HasTrait(kExTraitLineFeed) &&
           !element->HasTrait(kExTraitGenerated);
}

} // namespace

void CExTextMultiLine::NoteSimplicity(CExTextElement* element, Walk& walk)
{
    if (IsSimpleElement(element)) {
        walk.pastHead = walk.pastHead || element->GetKind() == kExKindWord;
        return;
    }
    // The head (row header and font packet) comes before the first character.
    if (walk.pastHead)
        walk.simple = false;
}

CExTextMultiLine::CExTextMultiLine(CExTexter* texter)
    : m_rows(new (std::nothrow) CExTextRows(texter != nullptr ? texter->GetFontPacket() : nullptr))
{
}

CExTextMultiLine::CExTextMultiLine(const CExTextMultiLine& other, CExTexter* texter)
    : CExTextLiner(other), m_width(other.m_width), m_height(other.m_height), m_drawnAlign(other.m_drawnAlign),
      m_format(other.m_format != nullptr ? new (std::nothrow) CExParagraphFormat(*other.m_format) : nullptr),
      m_rows(new (std::nothrow) CExTextRows(texter != nullptr ? texter->GetFontPacket() : nullptr))
{
}

CExTextMultiLine::~CExTextMultiLine()
{
    m_rows.reset();
    m_format.reset();
}

CExParagraphFormat* CExTextMultiLine::GetParagraphFormat()
{
    if (m_format == nullptr)
        m_format.reset(new (std::nothrow) CExParagraphFormat());
    return m_format.get();
}

void CExTextMultiLine::GetExtent(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = m_width;
    if (height != nullptr)
        *height = m_height;
}

CExTextLiner* CExTextMultiLine::Clone(CExTexter* texter)
{
    return new (std::nothrow) CExTextMultiLine(*this, texter);
}

CExTextElement* CExTextMultiLine::InsertAutoLineFeed(CExTexter* texter, CExTextElement* before)
{
    // A texter makes its automatic line feeds as elements: no run-time type check per row.
    auto* lineFeed = static_cast<CExTextElement*>(texter->CreateAutoLineFeed());
    if (lineFeed == nullptr)
        return nullptr;
    texter->InsertAfter(before->GetPrevious(), lineFeed);
    return lineFeed;
}

void CExTextMultiLine::Layout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass)
{
    if (texter == nullptr || pass == nullptr || m_rows == nullptr)
        return;
    const LayoutInputs inputs = InputsOf(texter, pass);
    const bool partial = m_simple && inputs == m_inputs && LayOutChangedParagraphs(texter, surface, pass);
    if (!partial)
        LayOutWhole(texter, surface, pass);
    m_partial = partial;
    m_inputs = inputs;
    texter->GetChanges().Clear();
}

CExTextMultiLine::LayoutInputs CExTextMultiLine::InputsOf(CExTexter* texter, CEtCalcInfo* pass)
{
    LayoutInputs inputs;
    inputs.availableWidth = pass->m_availableWidth;
    inputs.rightEdge = pass->m_rightEdge;
    inputs.gutterWidth = pass->m_gutterWidth;
    inputs.availableHeight = pass->m_availableHeight;
    inputs.rowStartX = pass->m_rowStartX;
    inputs.frameInset = pass->m_frameInset;
    inputs.options = texter->GetOptions();
    inputs.scanMode = GetTextScanMode(texter);
    inputs.minimumRowHeight = pass->m_minimumRowHeightFlag;
    inputs.prefixActive = pass->m_prefixActive;
    if (CExAttributeStacks* stacks = pass->GetAttributeStacks(); stacks != nullptr) {
        inputs.horizontalFactor = stacks->GetHorizontalFactor();
        inputs.verticalFactor = stacks->GetVerticalFactor();
    }
    return inputs;
}

void CExTextMultiLine::LayOutWhole(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass)
{
    m_simple = false;
    // The walk's own changes need no notes: the layout clears them when it ends.
    texter->GetChanges().NoteWhole();
    RemoveGeneratedElements(texter, pass);
    Walk walk;
    if (!BeginLayout(texter, pass, walk))
        return;
    WalkElements(texter, surface, pass, walk);
    EndLayout(texter, surface, pass, walk);
    // Rows that depend on the whole text (a cut, a row limit, pages, an automatic gutter,
    // objects placed by the host, rich paragraphs that pass spacing on) keep whole layouts.
    const uint8_t rowMode = static_cast<uint8_t>(texter->GetOptions() & CExTexter::kOptionNibble) & 0xf;
    const CExParagraphFormat* format = GetParagraphFormat();
    m_simple = walk.simple && !walk.stopped && walk.maxRows == 0 && !texter->IsRich() &&
               pass->m_pageProvider == nullptr && pass->m_placer == nullptr &&
               pass->m_availableHeight == CEtCalcInfo::kUnlimitedHeight && rowMode != 3 && rowMode != 4 &&
               rowMode != 5 && (format == nullptr || !format->IsAutomaticWidth());
}

bool CExTextMultiLine::BeginLayout(CExTexter* texter, CEtCalcInfo* pass, Walk& walk)
{
    walk.maxRows = texter->GetMaxRows(nullptr);
    walk.text.reset(CreateTextScanner(false, GetTextScanMode(texter), pass));
    walk.rows.reset(
        CreateRowScanner(static_cast<uint8_t>(texter->GetOptions() & CExTexter::kOptionNibble), pass));
    if (walk.text == nullptr || walk.rows == nullptr)
        return false;
    if (walk.maxRows == 1)
        walk.text.reset(CreateTextScanner(false, ScanModeForLastRow(GetTextScanMode(texter)), pass));
    if (walk.text == nullptr)
        return false;
    pass->m_rowClipped = 0;
    pass->ResetRowCounters();
    pass->m_showReturnMarks = texter->GetShowReturnMarks() ? 1 : 0;
    pass->m_anchor = texter->GetTerminator();
    pass->SetNumberSettings(GetParagraphFormat());
    pass->GetLineNumbering();
    m_width = 0;
    m_height = 0;
    CExTextPageHeader* header = m_rows->ResetRows(pass->m_pageProvider != nullptr);
    CExTextRowNormal* head = m_rows->GetHeadRow();
    if (head == nullptr)
        return false;
    head->SetFirst(texter->GetFontPacket(), 0);
    walk.row = head;
    walk.rows->Begin(texter, pass, header);
    pass->m_penX = pass->m_rowStartX + pass->m_frameInset;
    head->SetTop(pass->m_penY, &pass->m_segment);
    walk.text->BeginScan(texter, pass);
    return true;
}

void CExTextMultiLine::ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                                   CEtCalcInfo* pass, Walk& walk)
{
    if (walk.text->ScanElement(texter, surface, element, pass))
        pass->m_rowClipped = 1;
    if (pass->IsShown())
        CountElement(walk.text.get(), element, pass, false);
    if (WatchesPlacedElements())
        OnElementPlaced(texter, walk.row, element, pass);
}

bool CExTextMultiLine::MeasureAhead(IGPSurface* surface, CExTextElement* element, CSGPEntity* terminator,
                                    CEtCalcInfo* pass, Walk& walk)
{
    if (walk.measuredEnd == nullptr && walk.text->TakesRuns()) {
        CSGPEntity* end = MeasureCharacterRun(surface, pass, element, terminator);
        walk.measuredEnd = end != element ? end : nullptr;
    }
    return walk.measuredEnd != nullptr;
}

void CExTextMultiLine::WalkElements(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass, Walk& walk)
{
    CSGPEntity* terminator = texter->GetTerminator();
    for (CSGPEntity* e = terminator->GetNext(); !texter->IsTerminator(e);) {
        if (e == walk.measuredEnd)
            walk.measuredEnd = nullptr;
        CExTextElement* element = TextElementOf(texter, e);
        // A run of characters goes to the scanner at once (see note [character runs]).
        CExTextScanner::RunSteps steps;
        steps.liner = WatchesPlacedElements() ? this : nullptr;
        steps.row = walk.row;
        if (element != nullptr) {
            const uint8_t remeasure = pass->m_remeasure;
            if (remeasure != 0 && MeasureAhead(surface, element, terminator, pass, walk))
                pass->m_remeasure = 0;
            CSGPEntity* rest = walk.text->ScanRun(texter, surface, element, terminator, pass, steps);
            pass->m_remeasure = remeasure;
            if (rest != element) {
                walk.pastHead = true; // characters, none of them a tab
                if (!steps.stoppedMeasured) {
                    e = rest;
                    continue;
                }
                e = rest;
                element = static_cast<CExTextElement*>(rest);
            }
        }
        NoteSimplicity(element, walk);
        if (element == nullptr || element->HasTrait(kExTraitGenerated)) {
            e = e->GetNext(); // made by this walk
            continue;
        }
        if (!steps.stoppedMeasured) {
            element->SetExtraWidth(0);
            pass->ResetElementMetrics();
        }
        const bool lineFeed = pass->IsShown() && element->HasTrait(kExTraitLineFeed);
        CExTextElement* rowStart = element;
        if (!lineFeed) {
            CExTextElement* at = element;
            if (!walk.text->NeedsLineFeed(texter, surface, &at, pass)) {
                ++pass->m_rowElementCount;
                ScanElement(texter, surface, element, pass, walk);
                e = e->GetNext();
                continue;
            }
            rowStart = InsertAutoLineFeed(texter, at);
            if (rowStart == nullptr) {
                ScanElement(texter, surface, element, pass, walk);
                e = e->GetNext();
                continue;
            }
        } else if (CExLineNumbering* numbering = pass->FindLineNumbering(); numbering != nullptr) {
            numbering->SetMark(element);
        }
        if (EndRow(texter, surface, rowStart, lineFeed, pass, walk))
            return;
        pass->ResetElementMetrics();
        ScanElement(texter, surface, rowStart, pass, walk);
        if (rowStart != element) {
            // The line feed went in before a word the scanner carries into the new row; the
            // walk goes on with the element that did not fit.
            pass->ResetElementMetrics();
            ++pass->m_rowElementCount;
            ScanElement(texter, surface, element, pass, walk);
        }
        e = element->GetNext();
    }
}

bool CExTextMultiLine::EndRow(CExTexter* texter, IGPSurface* surface, CExTextElement* element, bool lineFeed,
                              CEtCalcInfo* pass, Walk& walk)
{
    ++walk.finished;
    const bool limitReached = walk.maxRows > 0 && walk.finished >= walk.maxRows;
    if (limitReached) {
        auto* ellipsis = new (std::nothrow) CExTextRowEllipsis(texter->GetShowRowEllipsis());
        if (ellipsis != nullptr)
            texter->InsertAfter(element->GetPrevious(), ellipsis);
    }
    pass->m_rowEndsAtLineFeed = lineFeed ? 1 : 0;
    walk.row->FinishRow(texter, surface, walk.text.get(), element, &walk.width, &m_height, pass);
    CSGPEntity* last = element->GetPrevious();
    walk.text->EndRow(texter,
                      texter->IsTerminator(last) ? AsElement(last) : static_cast<CExTextElement*>(last));
    TrimObstacles(pass);
    const bool stop = walk.rows->AddRow(m_rows.get(), walk.row, pass) || limitReached;
    pass->m_penY = Clamped(int64_t{walk.row->GetTop()} + walk.row->GetRowHeight());
    if (stop) {
        // The rest of the text belongs to a hidden row, so that the cut row ends here.
        if (CExTextRowNormal* rest = m_rows->AppendRow(element, pass->m_penY); rest != nullptr)
            rest->SetDisplay(0);
        walk.stopped = true;
        return true;
    }
    walk.rows->NextRowAt(m_rows.get(), walk.row, element, pass);
    CExTextRowNormal* row = m_rows->AppendRow(element, pass->m_penY);
    if (row == nullptr) {
        walk.stopped = true;
        return true;
    }
    walk.row = row;
    StartRow(texter, element, lineFeed, pass, walk);
    return false;
}

void CExTextMultiLine::StartRow(CExTexter* texter, CExTextElement* element, bool lineFeed, CEtCalcInfo* pass,
                                Walk& walk)
{
    walk.row->SetTop(pass->m_penY, &pass->m_segment);
    ResetRowCountersKeepingPen(pass);
    pass->m_penX = pass->m_rowStartX + pass->m_frameInset;
    InsertLasterIfOpen(texter, element, pass);
    const bool lastAllowed = walk.maxRows > 0 && walk.finished + 1 == walk.maxRows;
    if (!lineFeed && !lastAllowed) {
        pass->m_penX = Clamped(int64_t{pass->m_penX} + walk.text->BeginRow(pass));
        return;
    }
    pass->m_anchor = element;
    uint8_t mode = ScanModeOr(texter, element->GetScanMode());
    if (lastAllowed)
        mode = ScanModeForLastRow(mode);
    CExTextScanner* scanner = CreateTextScanner(false, mode, pass);
    if (scanner != nullptr)
        walk.text.reset(scanner);
    else
        walk.text->BeginRow(pass);
}

void CExTextMultiLine::EndLayout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass, Walk& walk)
{
    DropPendingGenerated(texter, pass);
    if (!walk.stopped) {
        pass->m_rowEndsAtLineFeed = 1;
        pass->m_minimumRowHeight = GetCaretHeight();
        walk.row->FinishRow(texter, surface, walk.text.get(), texter->GetTerminator(), &walk.width, &m_height,
                            pass);
        m_height = Clamped(int64_t{m_height} + pass->m_paragraph.pendingSpacing);
        pass->m_minimumRowHeight = 0;
        walk.text->EndRow(texter, AsElement(texter->GetTail()));
        TrimObstacles(pass);
        walk.rows->AddRow(m_rows.get(), walk.row, pass);
        walk.rows->SetPendingSpacing(pass->m_paragraph.pendingSpacing);
    }
    pass->BeginParagraph(nullptr, false);
    walk.text->EndScan(texter, pass);
    CExTextRow* last = m_rows->LastRow();
    walk.rows->Finish(m_rows.get(), last != nullptr ? last : walk.row, pass);
    walk.rows->End(texter, pass);
    if (CExBlockState* blocks = pass->FindBlockState(); blocks != nullptr)
        blocks->CloseLayout(pass, m_height);
    if (CExLineNumbering* numbering = pass->FindLineNumbering(); numbering != nullptr)
        numbering->Finish();
    m_width = static_cast<int32_t>(std::min<uint32_t>(walk.width, CExTextRowNormal::kMaxWidth));
}

bool CExTextMultiLine::DrawRow(CExTexter* texter, CExTextRow* row, IGPSurface* surface, int32_t* x,
                               int32_t* y, CEtDrawInfo* record)
{
    if (row == nullptr || record == nullptr || x == nullptr || y == nullptr ||
        record->m_passKind != CEtDrawInfo::kDraw)
        return false;
    row->Place(surface, record, *x, *y);
    return row->DrawRow(texter, surface, *x, *y, record);
}

// note [drawing the visible rows]
// Rows wholly below the drawn rectangle are not visited: nothing after them is painted and
// nothing they would change is read by the rows before. Rows wholly above it are walked
// without painting (SkipRow), since their elements may change the pass's font, selection
// or hidden range for the rows that follow. Pages place rows elsewhere than the running
// pen, so a texter with pages draws every row.
bool CExTextMultiLine::SkipsRow(CExTextRow* row, int32_t y, const CEtDrawInfo* record, bool paged,
                                bool* below)
{
    *below = false;
    if (record->m_passKind != CEtDrawInfo::kDraw || record->m_rect.Height() <= 0 || paged)
        return false;
    if (y >= record->m_rect.bottom) {
        *below = true;
        return true;
    }
    return int64_t{y} + row->GetRowHeight() <= record->m_rect.top;
}

void CExTextMultiLine::DrawRows(CExTexter* texter, IGPSurface* surface, int32_t x, int32_t y,
                                CEtDrawInfo* record)
{
    CSGPEntity* start = m_rows->GetTerminator();
    CSGPEntity* entry = start;
    const bool paged = m_rows->GetPageHeader() != nullptr;
    do {
        // Nearly every entry is a normal row, known by its kind without asking the run-time
        // type system, which costs more than a row's other steps.
        auto* normal = entry->GetKind() == kExKindRow ? static_cast<CExTextRowNormal*>(entry)
                                                      : dynamic_cast<CExTextRowNormal*>(entry);
        CExTextRow* row = normal != nullptr ? normal : dynamic_cast<CExTextRow*>(entry);
        if (row == nullptr)
            break;
        bool below = false;
        if (normal != nullptr && SkipsRow(normal, y, record, paged, &below)) {
            if (below || !normal->SkipRow(texter, surface, x, y, record))
                break;
        } else if (!DrawRow(texter, row, surface, &x, &y, record)) {
            break;
        }
        y = Clamped(int64_t{y} + row->GetRowHeight());
        entry = entry->GetNext();
    } while (entry != start);
}

void CExTextMultiLine::Draw(CExTexter* texter, IGPSurface* surface, CEtDrawInfo* record)
{
    if (texter == nullptr || record == nullptr || m_rows == nullptr)
        return;
    const CGPRect saved = record->m_rect;
    CExParagraphFormat* format = GetParagraphFormat();
    if (format != nullptr) {
        record->m_rect.left += format->GetTextOffset();
        if ((format->GetFlags() & CExParagraphFormat::kLeft) == 0)
            record->m_rect.right -= format->GetTakenWidth();
    }
    const int32_t dx = AlignOffset(record->m_rect.Width(), m_width, record->m_defaultHorizontalAlign);
    const int32_t dy = AlignOffset(record->m_rect.Height(), m_height, record->m_defaultVerticalAlign);
    const int32_t x = record->m_rect.left + dx;
    const int32_t y = record->m_rect.top + dy;
    SetTextOrigin(dx, dy, record->m_defaultHorizontalAlign);
    m_drawnAlign = record->m_defaultHorizontalAlign;
    record->m_textOrigin = CGPPoint(x, y);
    record->SetNumberSettings(format);
    record->m_totalWidth = m_width;
    record->m_paragraph.bulletGap = static_cast<uint8_t>(texter->GetBulletGap());
    record->m_paragraph.indentUnit = static_cast<uint8_t>(texter->GetIndentStep());
    if (record->m_decorations != nullptr) {
        // The first paragraph's fills and border start at the text's top.
        record->m_decorations->ReportRow(y, true, 0);
        record->m_decorations->SetRange(record->m_rect.left, record->m_rect.right);
    }
    record->m_numberedRows = 0;
    record->m_inSelection = 0;
    if (CSGPEntity* first = texter->GetTerminator()->GetNext(); first->GetKind() == kExKindSkip) {
        record->m_clearRangeAtRow = 0;
        AsElement(first)->Draw(surface, x, y, record);
    }
    DrawNumberColumn(surface, format, m_height, record, "num.back");
    DrawRows(texter, surface, x, y, record);
    // The last paragraph's fills and border close with the text.
    if (record->m_decorations != nullptr)
        record->m_decorations->BeginParagraph(surface, record, nullptr, nullptr, nullptr, true);
    DrawNumberColumn(surface, format, m_height, record, "num.cover");
    record->SetNumberSettings(nullptr);
    record->m_rect = saved;
    texter->RefreshCaret(surface);
}

CExTextElement* CExTextMultiLine::ElementAt(CExTexter* texter, const CGPPoint* point, CEtDrawInfo* record)
{
    if (texter == nullptr || point == nullptr || record == nullptr || m_rows == nullptr)
        return nullptr;
    CExTextRow* row = FindRowAt(FindPageAt(point->y), point->y, false);
    if (row == nullptr)
        return nullptr;
    // A centred or right-aligned row was drawn shifted by its free space: look in the row
    // where it stands (as DrawContent places it).
    CGPPoint inRow = *point;
    if (auto* normal = dynamic_cast<CExTextRowNormal*>(row); normal != nullptr)
        inRow.x =
            Clamped(int64_t{point->x} - normal->AlignShift(m_width, normal->GetAlignOr(1, m_drawnAlign)));
    return row->FindAt(texter, nullptr, inRow, record);
}

CExTextPage* CExTextMultiLine::FindPageAt(int32_t y)
{
    CExTextPage* header = m_rows != nullptr ? m_rows->GetPageHeader() : nullptr;
    if (header == nullptr)
        return nullptr;
    CExTextPage* found = header;
    CExTextPage* page = header;
    do {
        if (page->GetY() <= y && page->GetY() >= found->GetY())
            found = page;
        page = page->GetNextPage();
    } while (page != header && page != nullptr);
    return found;
}

CExTextRow* CExTextMultiLine::FindRowAt(CExTextPage* page, int32_t y, bool pickLast)
{
    if (m_rows == nullptr)
        return nullptr;
    // A page draws its first row at the page's top: the point is taken into the rows' flow.
    int32_t local = y;
    if (page != nullptr) {
        CSGPEntity* next = page->GetNext();
        const int32_t firstTop =
            next->GetKind() == kExKindRow ? static_cast<CExTextRowNormal*>(next)->GetTop() : 0;
        local = Clamped(int64_t{y} - page->GetY() + firstTop);
    }
    CExTextRow* last = nullptr;
    // Without pages the list's terminator is its head row and is walked too.
    CSGPEntity* terminator = m_rows->GetTerminator();
    CSGPEntity* entry = page != nullptr ? page->GetNext() : terminator;
    do {
        if (page != nullptr && (entry == terminator || dynamic_cast<CExTextPage*>(entry) != nullptr))
            break;
        if (entry->GetKind() == kExKindRow) {
            auto* row = static_cast<CExTextRowNormal*>(entry);
            if (row->GetHeight() > 0) {
                if (row->GetBaseline() > local)
                    return row;
                last = row;
            }
        }
        entry = entry->GetNext();
    } while (entry != terminator);
    return pickLast ? last : nullptr;
}

// note [partial layout]
// A plain text whose last layout met only characters, automatic line feeds and token marks
// after its head breaks every paragraph the same way wherever it stands: a line feed outside
// a token font starts each one with the same pass state but for the pen's y. After the
// changes that lie between two elements, only the paragraphs from the line feed before
// them to the line feed after them are broken again:
// 1. Everything between the first paragraph and the changed ones, and everything after the
//    line feed that follows them, is unlinked for the while (three splices), so the walk
//    sees the head, the first paragraph (which sets the pass up as before), the changed
//    paragraphs and that line feed.
// 2. The whole layout of that short list goes into rows of its own; then the list is made
//    whole again.
// 3. Its rows of the changed paragraphs replace the old ones; the rows after them move by
//    the change of height; the extent follows.
// The first and the last paragraph, a change next to a generated element, and any other
// element keep whole layouts. The rows and generated elements come out as a whole layout
// makes them (tested against one).
bool CExTextMultiLine::LayOutChangedParagraphs(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass)
{
    CExTextChanges& changes = texter->GetChanges();
    if (changes.GetState() != CExTextChanges::State::kOneRun)
        return false;
    // The line feed that starts the changed paragraphs, and the one after them.
    CSGPEntity* start = changes.GetBefore();
    while (!texter->IsTerminator(start) && !IsParagraphBreak(texter, start))
        start = start->GetPrevious();
    CSGPEntity* end = changes.GetAfter();
    while (!texter->IsTerminator(end) && !IsParagraphBreak(texter, end))
        end = end->GetNext();
    if (texter->IsTerminator(start) || texter->IsTerminator(end) || start == end)
        return false;
    CSGPEntity* firstBreak = texter->GetTerminator()->GetNext();
    while (firstBreak != start && !IsParagraphBreak(texter, firstBreak))
        firstBreak = firstBreak->GetNext();
    for (CSGPEntity* e = start->GetNext(); e != end; e = e->GetNext())
        if (!IsSimpleElement(TextElementOf(texter, e)))
            return false;
    // Each paragraph then starts with the pass as the first one left it.
    if (IsInsideTokenFont(texter, firstBreak) || IsInsideTokenFont(texter, start) ||
        IsInsideTokenFont(texter, end))
        return false;
    // The old rows of the changed paragraphs: [oldFirst, oldEnd); the first paragraph's
    // rows after the head row end at oldBreak.
    CExTextRow* oldBreak = nullptr;
    CExTextRow* oldFirst = nullptr;
    CExTextRow* oldEnd = nullptr;
    for (CSGPEntity* entry = m_rows->GetTerminator()->GetNext(); !m_rows->IsTerminator(entry);
         entry = entry->GetNext()) {
        auto* row = dynamic_cast<CExTextRowNormal*>(entry);
        if (row == nullptr)
            return false;
        if (oldBreak == nullptr && row->GetFirstElement() == firstBreak)
            oldBreak = row;
        if (oldFirst == nullptr && row->GetFirstElement() == start)
            oldFirst = row;
        else if (oldFirst != nullptr && row->GetFirstElement() == end) {
            oldEnd = row;
            break;
        }
    }
    if (oldBreak == nullptr || oldFirst == nullptr || oldEnd == nullptr)
        return false;

    // 1. The short list. The list's own splices: nothing changes for the texter's notes.
    CSGPEntity* keptFirst = firstBreak != start ? firstBreak : nullptr;
    CSGPEntity* keptLast = keptFirst != nullptr ? start->GetPrevious() : nullptr;
    CSGPEntity* tailFirst = end->GetNext();
    CSGPEntity* tailLast = texter->IsTerminator(tailFirst) ? nullptr : texter->GetTail();
    if (keptFirst != nullptr)
        texter->CSGPEntityList::DetachRange(keptFirst, keptLast);
    if (tailLast != nullptr)
        texter->CSGPEntityList::DetachRange(tailFirst, tailLast);
    // 2. Its layout into rows of its own.
    std::unique_ptr<CExTextRows> rows = std::move(m_rows);
    m_rows.reset(new (std::nothrow) CExTextRows(texter->GetFontPacket()));
    const int32_t width = m_width;
    const int32_t height = m_height;
    if (m_rows != nullptr)
        LayOutWhole(texter, surface, pass);
    std::unique_ptr<CExTextRows> relaid = std::move(m_rows);
    m_rows = std::move(rows);
    m_width = width;
    m_height = height;
    if (tailLast != nullptr)
        texter->CSGPEntityList::InsertRangeAfter(end, tailFirst, tailLast);
    if (keptFirst != nullptr)
        texter->CSGPEntityList::InsertRangeAfter(start->GetPrevious(), keptFirst, keptLast);
    // 3. The new rows in place of the old.
    CExTextRow* newFirst = nullptr;
    CExTextRow* newEnd = nullptr;
    for (CSGPEntity* entry = relaid != nullptr ? relaid->GetTerminator()->GetNext() : nullptr;
         entry != nullptr && !relaid->IsTerminator(entry); entry = entry->GetNext()) {
        auto* row = dynamic_cast<CExTextRow*>(entry);
        if (newFirst == nullptr && row != nullptr && row->GetFirstElement() == start)
            newFirst = row;
        else if (newFirst != nullptr && row != nullptr && row->GetFirstElement() == end)
            newEnd = row;
    }
    if (newFirst == nullptr || newEnd == nullptr || newEnd == newFirst) {
        // Nothing sensible to take over: the whole text again (nothing was replaced).
        LayOutWhole(texter, surface, pass);
        return true;
    }
    TakeFirstParagraphRows(relaid.get(), newFirst, oldBreak);
    const int32_t shiftNew = oldFirst->GetTop() - newFirst->GetTop();
    const int32_t change = (newEnd->GetTop() - newFirst->GetTop()) - (oldEnd->GetTop() - oldFirst->GetTop());
    bool widestDropped = false;
    CSGPEntity* beforeOld = oldFirst->GetPrevious();
    for (CSGPEntity* entry = oldFirst; entry != oldEnd;) {
        CSGPEntity* next = entry->GetNext();
        widestDropped = widestDropped || static_cast<CExTextRow*>(entry)->GetWidth() >= m_width;
        m_rows->DropRow(entry);
        entry = next;
    }
    CSGPEntity* lastNew = newEnd->GetPrevious();
    relaid->DetachRange(newFirst, lastNew);
    m_rows->InsertRangeAfter(beforeOld, newFirst, lastNew);
    int32_t widest = m_width;
    for (CSGPEntity* entry = newFirst;; entry = entry->GetNext()) {
        auto* row = static_cast<CExTextRowNormal*>(entry);
        row->MoveBy(shiftNew);
        widest = std::max(widest, row->GetWidth());
        if (entry == lastNew)
            break;
    }
    for (CSGPEntity* entry = oldEnd; !m_rows->IsTerminator(entry); entry = entry->GetNext())
        if (auto* row = dynamic_cast<CExTextRowNormal*>(entry); row != nullptr)
            row->MoveBy(change);
    m_height = Clamped(int64_t{m_height} + change);
    if (widestDropped) {
        widest = 0;
        CSGPEntity* entry = m_rows->GetTerminator();
        do {
            if (auto* row = dynamic_cast<CExTextRow*>(entry); row != nullptr)
                widest = std::max(widest, row->GetWidth());
            entry = entry->GetNext();
        } while (entry != m_rows->GetTerminator());
    }
    m_width = std::min(widest, CExTextRowNormal::kMaxWidth);
    m_simple = true;
    return true;
}

// The first paragraph was broken again with the changed ones and made its automatic line
// feeds anew: the rows after the head row that start at them come from the new layout
// (they are the same but for those elements).
void CExTextMultiLine::TakeFirstParagraphRows(CExTextRows* relaid, CExTextRow* newFirst, CExTextRow* oldBreak)
{
    for (CSGPEntity* entry = m_rows->GetTerminator()->GetNext(); entry != oldBreak;) {
        CSGPEntity* next = entry->GetNext();
        m_rows->DropRow(entry);
        entry = next;
    }
    CSGPEntity* first = relaid->GetTerminator()->GetNext();
    if (first == newFirst)
        return;
    CSGPEntity* last = newFirst->GetPrevious();
    relaid->DetachRange(first, last);
    m_rows->InsertRangeAfter(m_rows->GetTerminator(), first, last);
}

CExTextRow* CExTextMultiLine::FindRowOf(CExTexter* texter, CExTextElement* element)
{
    if (texter == nullptr || element == nullptr || m_rows == nullptr)
        return nullptr;
    // The nearest element at or before it that may start a row.
    CSGPEntity* start = element;
    while (!texter->IsTerminator(start)) {
        CExTextElement* candidate = TextElementOf(texter, start);
        if (candidate != nullptr &&
            (candidate->GetKind() == kExKindAutoLf || candidate->HasTrait(kExTraitLineFeed)))
            break;
        start = start->GetPrevious();
    }
    CSGPEntity* entry = m_rows->GetTerminator();
    do {
        if (auto* row = dynamic_cast<CExTextRow*>(entry); row != nullptr && row->GetFirstElement() == start)
            return row;
        entry = entry->GetNext();
    } while (entry != m_rows->GetTerminator());
    // Before the first line feed: the head row.
    return texter->IsTerminator(start) ? dynamic_cast<CExTextRow*>(m_rows->GetTerminator()) : nullptr;
}
