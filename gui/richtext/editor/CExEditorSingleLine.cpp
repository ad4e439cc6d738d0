/*
 * Connects a single-line text engine to an edit state: keys, text, focus and mouse presses go to
 * the state's caret and selection, while layout and drawing stay with the base class and report
 * back. A layout pass feeds the pen position to the caret's x, and a draw pass lets the selection
 * follow each element. The text origin set through SetTextOrigin turns the caret's text-relative
 * position into a rectangle. Without an edit state, the input handlers decline and the pass hooks
 * add nothing.
 */
#include "gui/richtext/editor/CExEditorSingleLine.h"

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
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

namespace {

// Adds in 64 bits and clamps, so a coordinate near the limit saturates instead of wrapping:
// 2147483647 + 1 stays 2147483647.
int32_t SingleLineSum(int64_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

} // namespace

// The allocation does not throw, so m_state can still be null afterwards; the methods test it for
// that reason.
CExEditorSingleLine::CExEditorSingleLine(CExTexter* texter, std::unique_ptr<CExEditState> state)
    : m_state(state != nullptr ? std::move(state)
                               : std::unique_ptr<CExEditState>(new (std::nothrow) CExEditState(texter))),
      m_texter(texter)
{
}

// A source without a state yields a copy without one; unlike the other constructor, this one makes
// no replacement.
CExEditorSingleLine::CExEditorSingleLine(const CExEditorSingleLine& other, CExTexter* texter)
    : CExTextSingleLine(other), m_originX(other.m_originX), m_originY(other.m_originY),
      m_state(other.m_state != nullptr ? other.m_state->Clone(texter) : nullptr), m_texter(texter)
{
}

CExEditorSingleLine::~CExEditorSingleLine() = default;

// Gives up ownership without destroying the state, so whoever takes it over must fetch the pointer
// through GetEditState first, as that returns null from here on.
void CExEditorSingleLine::ForgetEditState()
{
    static_cast<void>(m_state.release());
}

CExTextLiner* CExEditorSingleLine::Clone(CExTexter* texter)
{
    return new (std::nothrow) CExEditorSingleLine(*this, texter);
}

// The rectangle is reset first, so a missing state or texter leaves a default one rather than
// stale values. With origin 10 and caret x 25, left is 35 and right is 36.
void CExEditorSingleLine::GetCaretRect(CExTexter* texter, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    *rect = CGPRect();
    if (m_state == nullptr || texter == nullptr)
        return;
    const CExTextCaret& caret = m_state->GetCaret();
    const int32_t left = SingleLineSum(m_originX, caret.GetX());
    const int32_t top = SingleLineSum(m_originY, caret.GetPositionOffset(texter));
    *rect = CGPRect(left, top, SingleLineSum(left, 1), SingleLineSum(top, caret.GetHeight(texter)));
}

// The single row runs to the end of the text, so the End key steps back from the terminator to
// find the last caret stop.
CSGPEntity* CExEditorSingleLine::GetRowEndElement(CExTexter* texter)
{
    return texter != nullptr ? texter->GetTerminator() : nullptr;
}

void CExEditorSingleLine::SetFocus(IExFocusHost* host, bool gained)
{
    if (m_state != nullptr)
        m_state->SetFocus(host, gained);
}

bool CExEditorSingleLine::OnKey(CExTexter* texter, const ExTextKeyInput* key, int32_t* result)
{
    return m_state != nullptr && key != nullptr && m_state->HandleKey(texter, *key, result);
}

bool CExEditorSingleLine::OnText(CExTexter* texter, const char* text)
{
    return m_state != nullptr && m_state->InsertText(texter, text, nullptr);
}

bool CExEditorSingleLine::MouseDown(CExTexter* texter, const CGPPoint* point, int32_t* result)
{
    if (m_state == nullptr || texter == nullptr || point == nullptr)
        return false;
    int32_t x = 0;
    CExTextElement* hit = HitTest(texter, *point, m_state->TestOptions(CExEditState::kPressBeside), &x);
    if (hit == nullptr)
        return false;
    // The return value is ignored: a press on the stop that already holds the caret moves nothing,
    // yet it can empty the selection and counts as handled.
    m_state->GetCaret().SetPosition(texter, CaretStopAt(texter, hit, false, nullptr), result, 0,
                                    &m_state->GetSelection(), x, m_state->GetOptions());
    return true;
}

bool CExEditorSingleLine::MouseDrag(CExTexter* texter, const CGPPoint* start, const CGPPoint* current,
                                    int32_t* result)
{
    if (m_state == nullptr || texter == nullptr || start == nullptr || current == nullptr)
        return false;
    int32_t x = 0;
    CExTextElement* stop = CaretStopAt(texter, HitTest(texter, *current, true, &x), false, nullptr);
    // The direction is measured from the press point, not from the caret. Pressing at 50 and
    // dragging to 30 is backward; if the caret is at the selection's last end, the two differ and
    // the ends are swapped.
    const bool forward = start->x < current->x;
    return m_state->GetCaret().ExtendSelection(texter, stop, result, 0, &m_state->GetSelection(), forward,
                                               forward != texter->IsCaretAtLast(), x);
}

// Extends to the release point. If the last drag already put the caret on that stop, this returns
// false and leaves the result untouched.
bool CExEditorSingleLine::MouseUp(CExTexter* texter, const CGPPoint* start, const CGPPoint* current,
                                  int32_t* result)
{
    return MouseDrag(texter, start, current, result);
}

// The press must come first, since placing the caret may clear the selection that is then made.
bool CExEditorSingleLine::MouseDownSelect(CExTexter* texter, const CGPPoint* point, int32_t* result)
{
    if (!MouseDown(texter, point, result))
        return false;
    if (result != nullptr)
        *result = 1;
    m_state->GetSelection().SelectFromStart(texter);
    return true;
}

bool CExEditorSingleLine::PassStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y,
                                   CExFlowInfo* pass)
{
    const bool goesOn = CExTextSingleLine::PassStep(element, surface, x, y, pass);
    CEtDrawInfo* record = pass != nullptr ? pass->AsDrawInfo() : nullptr;
    // Other kinds of pass walk the same elements without drawing, so only a draw pass moves the
    // selection tracking on.
    if (m_state != nullptr && record != nullptr && record->m_passKind == CEtDrawInfo::kDraw)
        m_state->TrackSelection(m_texter, element, record);
    return goesOn;
}

ExPlainRunEnd CExEditorSingleLine::PassPlainRun(CSGPEntity* first, const CSGPEntity* end,
                                                const CSGPEntity* terminator, IGPSurface* surface, int32_t* x,
                                                int32_t y, CEtDrawInfo* record)
{
    // Ending the run at its own first element takes nothing, which leaves the elements to
    // PassStep, where the selection is tracked.
    if (m_state != nullptr && !m_state->GetSelection().IsEmpty())
        return ExPlainRunEnd{first, 0};
    return CExTextSingleLine::PassPlainRun(first, end, terminator, surface, x, y, record);
}

void CExEditorSingleLine::OnElementPlaced(CExTexter* texter, CExTextElement*, CExTextElement* element,
                                          CEtCalcInfo* pass)
{
    if (m_state != nullptr && pass != nullptr)
        m_state->UpdateCaretX(texter, element, pass->m_penX);
}

// Keeps the origin for GetCaretRect and GetRowOriginX; the third argument is not stored.
void CExEditorSingleLine::SetTextOrigin(int32_t x, int32_t y, int32_t)
{
    m_originX = x;
    m_originY = y;
}

void CExEditorSingleLine::OnGeneratedElementRemoved(CExTexter* texter, CExTextElement* element,
                                                    CEtCalcInfo* pass)
{
    if (m_state != nullptr)
        m_state->ForgetElement(texter, element, pass != nullptr ? pass->m_lastGlyph : nullptr);
}
