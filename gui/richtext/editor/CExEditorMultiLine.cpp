/*
 * Handles caret, selection, key and mouse editing for a text laid out in several rows, on top of
 * the layout and drawing of CExTextMultiLine. Keys and typed text go through the edit state, whose
 * commands change the text; Enter and the vertical arrows, which need to know about rows, are
 * handled here. The state holds the caret's element and x, while m_currentRow holds its row, and
 * the two must change together. A layout clears m_currentRow and finds it again when the caret's
 * element is placed; presses, drags and caret steps over a line feed move it. Caret x values leave
 * out the text origin and the row's alignment shift, so both are added where a surface position is
 * wanted.
 */
#include "gui/richtext/editor/CExEditorMultiLine.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/scanners/ScanMarkers.h"

namespace {

constexpr uint32_t kKeyEnter = 0x7f00000d;
constexpr uint32_t kKeyUp = 0x7f000026;
constexpr uint32_t kKeyDown = 0x7f000028;

// Adds in 64 bits and clamps, so extreme coordinates stick at the 32-bit limits: 2147483647 + 1
// stays 2147483647. Callers that subtract widen the value before negating it, because -INT32_MIN
// does not fit in 32 bits.
int32_t MultiLineSum(int64_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Null for no entity and for any other kind, so callers also use it to test for the end of the
// rows. The cast trusts the kind alone: whatever reports kExKindRow must be a CExTextRowNormal.
CExTextRowNormal* AsNormalRow(CSGPEntity* entity)
{
    return entity != nullptr && entity->GetKind() == kExKindRow ? static_cast<CExTextRowNormal*>(entity)
                                                                : nullptr;
}

} // namespace

// Takes over a state handed in, which keeps caret, selection and undo history across a change of
// editor; otherwise it makes a fresh one. That allocation may fail, which is why the entry points
// test m_state for null.
CExEditorMultiLine::CExEditorMultiLine(CExTexter* texter, std::unique_ptr<CExEditState> state)
    : CExTextMultiLine(texter),
      m_state(state != nullptr ? std::move(state)
                               : std::unique_ptr<CExEditState>(new (std::nothrow) CExEditState(texter))),
      m_texter(texter)
{
}

// The cloned state brings focus and options but no selection or history. m_currentRow is not
// copied, since it would point at a row of the other engine.
CExEditorMultiLine::CExEditorMultiLine(const CExEditorMultiLine& other, CExTexter* texter)
    : CExTextMultiLine(other, texter), m_originX(other.m_originX), m_originY(other.m_originY),
      m_alignCode(other.m_alignCode),
      m_state(other.m_state != nullptr ? other.m_state->Clone(texter) : nullptr), m_texter(texter)
{
}

CExEditorMultiLine::~CExEditorMultiLine() = default;

void CExEditorMultiLine::ForgetEditState()
{
    // Released, not deleted: another holder must already have the pointer, or the state leaks.
    // Afterwards m_state is null and keys, text and mouse calls answer false.
    static_cast<void>(m_state.release());
}

CExTextLiner* CExEditorMultiLine::Clone(CExTexter* texter)
{
    return new (std::nothrow) CExEditorMultiLine(*this, texter);
}

CExTextElement* CExEditorMultiLine::GetCurrentRow()
{
    return m_currentRow;
}

int32_t CExEditorMultiLine::AlignOffsetOf(CExTextRow* row)
{
    if (row == nullptr)
        return 0;
    int32_t width = 0;
    GetExtent(&width, nullptr);
    // A normal row works out its own shift; other rows are aligned by their plain width. Both use
    // m_alignCode when the row has no alignment of its own.
    if (auto* normal = dynamic_cast<CExTextRowNormal*>(row); normal != nullptr)
        return normal->AlignShift(width, row->GetAlignOr(1, m_alignCode));
    return AlignOffset(width, row->GetWidth(), row->GetAlignOr(1, m_alignCode));
}

int32_t CExEditorMultiLine::GetRowOriginX(CExTextElement* row)
{
    // An element that is not a row casts to null and adds no shift, which leaves the bare text
    // origin.
    return MultiLineSum(m_originX, AlignOffsetOf(dynamic_cast<CExTextRow*>(row)));
}

int32_t CExEditorMultiLine::PageX()
{
    CExTextPage* page = GetRows() != nullptr ? GetRows()->GetCurrentPage() : nullptr;
    return page != nullptr ? page->GetX() : 0;
}

void CExEditorMultiLine::GetCaretRect(CExTexter* texter, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    *rect = CGPRect();
    if (m_state == nullptr || m_currentRow == nullptr)
        return; // the caret's element is in no laid-out row
    const CExTextCaret& caret = m_state->GetCaret();
    // With caret x 40, origin 10 and an alignment shift of 25, the left edge is 75 and the one
    // pixel wide caret ends at 76.
    const int32_t left = MultiLineSum(MultiLineSum(caret.GetX(), m_originX), AlignOffsetOf(m_currentRow));
    const int32_t top = m_currentRow->GetTop();
    *rect = CGPRect(left, top, MultiLineSum(left, 1), MultiLineSum(top, caret.GetHeight(texter)));
}

int32_t CExEditorMultiLine::GetCaretHeight()
{
    return m_state != nullptr ? m_state->GetCaret().GetHeight(m_texter) : 0;
}

int32_t CExEditorMultiLine::GetRowStartX(CExTexter*)
{
    return PageX();
}

int32_t CExEditorMultiLine::GetRowEndX(CExTexter* texter)
{
    if (m_currentRow == nullptr)
        return 0;
    if (CExTextPosition* position = m_currentRow->GetStartPosition(); position != nullptr)
        return position->GetX();
    // Without a position the end is counted from the page: page x 20 and 300 of content give 320.
    return MultiLineSum(PageX(), m_currentRow->GetContentWidth(texter));
}

CExTextElement* CExEditorMultiLine::GetRowStartElement(CExTexter* texter)
{
    return m_currentRow != nullptr ? CaretStopAt(texter, m_currentRow->GetFirstElement(), true, nullptr)
                                   : nullptr;
}

CSGPEntity* CExEditorMultiLine::GetRowEndElement(CExTexter* texter)
{
    CExTextRowNormal* row = AsNormalRow(m_currentRow);
    return row != nullptr && texter != nullptr ? row->ResolveEnd(texter->GetTerminator()) : nullptr;
}

void CExEditorMultiLine::SetFocus(IExFocusHost* host, bool gained)
{
    if (m_state != nullptr)
        m_state->SetFocus(host, gained);
}

bool CExEditorMultiLine::OnKey(CExTexter* texter, const ExTextKeyInput* key, int32_t* result)
{
    if (m_state == nullptr || key == nullptr)
        return false;
    // The state goes first, so the row keys see only what it refused. HandleRowKeys uses m_state
    // without a test and relies on the check above.
    return m_state->HandleKey(texter, *key, result) || HandleRowKeys(texter, *key, result);
}

bool CExEditorMultiLine::OnText(CExTexter* texter, const char* text)
{
    return m_state != nullptr && m_state->InsertText(texter, text, nullptr);
}

bool CExEditorMultiLine::HandleRowKeys(CExTexter* texter, const ExTextKeyInput& key, int32_t* result)
{
    switch (key.code) {
    case kKeyEnter: {
        if (key.readOnly)
            return false;
        CExTextElement* row = m_currentRow != nullptr ? m_currentRow->GetFirstElement() : nullptr;
        const bool made = m_state->InsertText(texter, "\r\n", row);
        if (result != nullptr)
            *result = 2;
        return made;
    }
    case kKeyUp:
    case kKeyDown:
        return MoveToRow(texter, key.code == kKeyUp);
    default:
        return false;
    }
}

bool CExEditorMultiLine::MoveToRow(CExTexter* texter, bool up)
{
    CExTextRows* rows = GetRows();
    if (m_currentRow == nullptr || rows == nullptr)
        return false;
    CExTextRow* edge = up ? rows->FirstRow() : rows->LastRow();
    // Without kRowWrap the first row refuses Up and the last refuses Down, and the key counts as
    // unhandled. With it the neighbour lookup below decides.
    if (m_currentRow == edge && !m_state->TestOptions(CExEditState::kRowWrap))
        return false;
    // Taken before m_currentRow changes, because the caret's x is relative to the shift of the row
    // it leaves.
    const int32_t offset = AlignOffsetOf(m_currentRow);
    auto* next = dynamic_cast<CExTextRow*>(up ? m_currentRow->GetPrevious() : m_currentRow->GetNext());
    if (next == nullptr)
        return false;
    // The step may answer a different row or none, and only a normal row can take the caret.
    // m_currentRow is set after these tests, so a refused move leaves it alone.
    next = up ? next->StepBack() : next->StepForward();
    if (next == nullptr || AsNormalRow(next) == nullptr)
        return false;
    m_currentRow = next;
    PlaceCaretInRow(texter, rows->GetCurrentPage(), next, offset);
    return true;
}

void CExEditorMultiLine::PlaceCaretInRow(CExTexter* texter, CExTextPage* page, CExTextRow* row,
                                         int32_t offset)
{
    CExTextRowNormal* normal = AsNormalRow(row);
    if (normal == nullptr)
        return;
    CExTextCaret& caret = m_state->GetCaret();
    // Keeps the caret in the same visual column when the rows are shifted differently: shift 30
    // and caret x 50 show at 80, so a new row shifted by 10 gets target 70.
    const int32_t target = MultiLineSum(MultiLineSum(offset, caret.GetX()), -int64_t{AlignOffsetOf(row)});
    caret.PlaceInRow(texter, normal->GetFirstElement(), normal->ResolveEnd(texter->GetTerminator()), target,
                     page);
    texter->RefreshCaret(nullptr);
}

bool CExEditorMultiLine::MouseDown(CExTexter* texter, const CGPPoint* point, int32_t* result)
{
    if (m_state == nullptr || texter == nullptr || point == nullptr)
        return false;
    CExTextPage* page = FindPageAt(point->y);
    CExTextRow* row = FindRowAt(page, point->y, m_state->TestOptions(CExEditState::kPickLastRow));
    if (row == nullptr)
        return false;
    int32_t x = 0;
    CExTextElement* hit =
        row->FindElementAtX(texter, nullptr, *point, m_state->TestOptions(CExEditState::kPressBeside), &x);
    if (hit == nullptr)
        return false;
    int32_t width = 0;
    // The caret stop may lie before the element that was hit; the width reported here is taken off
    // x below, so 120 with a width of 15 places the caret at 105.
    CExTextElement* stop = CaretStopAt(texter, hit, false, &width);
    // Changed only once the press has found an element, and before the caret is set, since the row
    // queries of this editor answer from the current row and page.
    m_currentRow = row;
    GetRows()->SetCurrentPage(page);
    m_state->GetCaret().SetPosition(texter, stop, result, 0, &m_state->GetSelection(),
                                    MultiLineSum(x, -int64_t{width}), m_state->GetOptions());
    return true;
}

bool CExEditorMultiLine::MouseDrag(CExTexter* texter, const CGPPoint* start, const CGPPoint* current,
                                   int32_t* result)
{
    if (m_state == nullptr || texter == nullptr || start == nullptr || current == nullptr)
        return false;
    CExTextPage* fromPage = FindPageAt(start->y);
    CExTextPage* toPage = FindPageAt(current->y);
    // A drag picks the last row and accepts points beside the text whatever the options say, so a
    // selection can still grow when the pointer leaves the text.
    CExTextRow* from = FindRowAt(fromPage, start->y, true);
    CExTextRow* to = FindRowAt(toPage, current->y, true);
    if (from == nullptr || to == nullptr)
        return false;
    int32_t x = 0;
    CExTextElement* hit = to->FindElementAtX(texter, nullptr, *current, true, &x);
    int32_t width = 0;
    CExTextElement* stop = CaretStopAt(texter, hit, false, &width);
    bool forward = true;
    // Going down to a lower row is forward and going up is backward. Within one row x decides:
    // from 100 to 60 is backward, and equal x counts as backward too.
    if (from->GetTop() >= to->GetTop())
        forward = to->GetTop() >= from->GetTop() && start->x < current->x;
    m_currentRow = to;
    GetRows()->SetCurrentPage(toPage);
    // The second flag is true when the drag direction and the end of the selection the caret sits
    // on disagree.
    return m_state->GetCaret().ExtendSelection(texter, stop, result, 0, &m_state->GetSelection(), forward,
                                               forward != texter->IsCaretAtLast(),
                                               MultiLineSum(x, -int64_t{width}));
}

bool CExEditorMultiLine::MouseUp(CExTexter* texter, const CGPPoint* start, const CGPPoint* current,
                                 int32_t* result)
{
    return MouseDrag(texter, start, current, result);
}

bool CExEditorMultiLine::MouseDownSelect(CExTexter* texter, const CGPPoint* point, int32_t* result)
{
    if (!MouseDown(texter, point, result))
        return false;
    if (result != nullptr)
        *result = 1;
    // Runs after the press has placed the caret, and MouseDown's success guarantees that m_state
    // exists.
    m_state->GetSelection().SelectFromStart(texter);
    return true;
}

void CExEditorMultiLine::Layout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass)
{
    // The rows go back to the pool: the walk finds the caret's row again.
    m_currentRow = nullptr;
    // The row must be cleared before this call, not after it, or the row found by OnElementPlaced
    // during the walk would be lost.
    CExTextMultiLine::Layout(texter, surface, pass);
    // A partial layout kept rows the walk did not pass, and the walk's own rows of the
    // paragraphs before the changed ones went away again: the caret's row is looked up.
    if (WasLastLayoutPartial())
        m_currentRow = m_state != nullptr ? FindRowOf(texter, m_state->GetCaret().GetElement()) : nullptr;
}

bool CExEditorMultiLine::PassStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y,
                                  CExFlowInfo* pass)
{
    // The element is drawn before the selection is tracked. The selection's first element
    // therefore stays plain, and its last is still highlighted when the flag goes off.
    const bool goesOn = CExTextMultiLine::PassStep(element, surface, x, y, pass);
    CEtDrawInfo* record = pass != nullptr ? pass->AsDrawInfo() : nullptr;
    if (m_state != nullptr && record != nullptr && record->m_passKind == CEtDrawInfo::kDraw)
        m_state->TrackSelection(m_texter, element, record);
    return goesOn;
}

ExPlainRunEnd CExEditorMultiLine::PassPlainRun(CSGPEntity* first, const CSGPEntity* end,
                                               const CSGPEntity* terminator, IGPSurface* surface, int32_t* x,
                                               int32_t y, CEtDrawInfo* record)
{
    // With a selection the run ends where it began, so its elements go one by one through
    // PassStep, where the highlight can switch in the middle of the run.
    if (m_state != nullptr && !m_state->GetSelection().IsEmpty())
        return ExPlainRunEnd{first, 0};
    return CExTextMultiLine::PassPlainRun(first, end, terminator, surface, x, y, record);
}

void CExEditorMultiLine::OnElementPlaced(CExTexter* texter, CExTextElement* row, CExTextElement* element,
                                         CEtCalcInfo* pass)
{
    // UpdateCaretX does work inside this condition: it stores the pen x when the element is the
    // caret's and answers false for others, which leave row and page unchanged.
    if (m_state == nullptr || pass == nullptr || !m_state->UpdateCaretX(texter, element, pass->m_penX))
        return;
    m_currentRow = dynamic_cast<CExTextRow*>(row);
    if (GetRows() != nullptr && pass->m_page != nullptr)
        GetRows()->SetCurrentPage(dynamic_cast<CExTextPage*>(pass->m_page));
}

void CExEditorMultiLine::OnCaretStep(int32_t direction, CExTextElement* element, void* caretObject,
                                     int32_t* width, int32_t* accumulated)
{
    auto* caret = static_cast<CExTextCaret*>(caretObject);
    // Only a line feed changes the row; a step over another element leaves the caret's x and the
    // widths to the caller.
    if (element == nullptr || caret == nullptr || !element->HasTrait(kExTraitLineFeed) ||
        m_currentRow == nullptr)
        return;
    if (accumulated != nullptr)
        *accumulated = 0;
    if (direction == kExCaretForward) {
        if (width != nullptr)
            *width = 0;
        // Forward over a line feed puts the caret at the page's left edge with no width to add.
        // Without a normal row after this one the current row stays.
        caret->SetX(m_texter, PageX(), false);
        if (auto* next = AsNormalRow(m_currentRow->GetNext()); next != nullptr)
            m_currentRow = next;
        return;
    }
    if (auto* previous = AsNormalRow(m_currentRow->GetPrevious()); previous != nullptr) {
        m_currentRow = previous;
        // Backward lands at the end of the previous row: page x 20 and content width 180 give 200.
        // Without a previous normal row, x and row stay as they are.
        caret->SetX(m_texter, MultiLineSum(PageX(), previous->GetContentWidth(m_texter)), false);
    }
}

void CExEditorMultiLine::SelectEdgeRow(bool first)
{
    if (GetRows() != nullptr)
        m_currentRow = first ? GetRows()->FirstRow() : GetRows()->LastRow();
}

void CExEditorMultiLine::SetTextOrigin(int32_t x, int32_t y, int32_t code)
{
    m_originX = x;
    m_originY = y;
    // Keeps the low four bits: code 0x12 is stored as 2. It serves rows that set no alignment
    // themselves.
    m_alignCode = static_cast<uint8_t>(code & 0xf);
}

void CExEditorMultiLine::OnGeneratedElementRemoved(CExTexter* texter, CExTextElement* element,
                                                   CEtCalcInfo* pass)
{
    // Moves the caret or a selection end off the element before it dangles. The stop is the pass's
    // last glyph; without a pass or a glyph it is the first row header.
    if (m_state != nullptr)
        m_state->ForgetElement(texter, element, pass != nullptr ? pass->m_lastGlyph : nullptr);
}
