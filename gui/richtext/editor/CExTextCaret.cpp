#include "gui/richtext/editor/CExTextCaret.h"

#include <algorithm>
#include <climits>

#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CExTextSelection.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/scanners/ScanMarkers.h"

// note [extending the selection]
// The selection has an anchor end and a caret end; the texter's caret-at-last option says
// which end is the caret's. A shifted move from old to the new caret element:
// 1. with swap, the ends change places and the caret side becomes the move's direction;
// 2. when old is not an end of a non-empty selection, the selection starts anew: the caret
//    side is the direction and old becomes the anchor (first going forward, last going
//    backward);
// 3. the caret's end becomes the new caret element;
// 4. ends that come out the other way round in the list change places, and so does the
//    caret side: the direction a caller passes is its gesture's (a drag measured from the
//    press point), and a caret that did not start at that point would otherwise leave first
//    after last, which a removal cuts as a run wrapping past the end of the text.
// So a move back across the anchor leaves the anchor where it was and empties the
// selection on the way (first = last).
//
// note [navigation keys]
// | key        | plain                         | Shift                         | Ctrl       |
// |------------|-------------------------------|-------------------------------|------------|
// | End        | after the row's last stop     | extends forward               | as plain   |
// | Home       | the row's start               | extends backward              | as plain   |
// | Left       | one stop back; wraps (opt. 4) | one stop back, extending      | word left  |
// | Right      | one stop on; wraps (opt. 4)   | one stop on, extending        | word right |
// Unshifted moves empty a selection unless option 1 keeps it (result 1 then); shifted moves
// give result 1. Every handled key ends with the texter's caret-moved hook.

namespace {

CExTextPosition* AsPosition(CSGPEntity* entity)
{
    return entity->GetKind() == kExKindPosition ? static_cast<CExTextPosition*>(entity) : nullptr;
}

// Whether last is reached from first before the end of the list; an open last end is.
bool SelectionRunsForward(CExTexter* texter, CSGPEntity* first, CSGPEntity* last)
{
    if (first == nullptr || last == nullptr)
        return true;
    for (CSGPEntity* at = first; !texter->IsTerminator(at); at = at->GetNext())
        if (at == last)
            return true;
    return false;
}

constexpr uint32_t kKeyEnd = 0x7f000023;
constexpr uint32_t kKeyHome = 0x7f000024;
constexpr uint32_t kKeyLeft = 0x7f000025;
constexpr uint32_t kKeyRight = 0x7f000027;

void WriteCaretResult(int32_t* result, int32_t value)
{
    if (result != nullptr)
        *result = value;
}

int32_t CaretSum(int64_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

bool EmptiesSelection(CExTextSelection* selection, int32_t* result, uint32_t options)
{
    if (selection == nullptr || selection->IsEmpty() || (options & CExEditState::kKeepSelection) != 0)
        return false;
    selection->Clear();
    WriteCaretResult(result, 1);
    return true;
}

} // namespace

void CExTextCaret::Set(int32_t x, CExTextElement* element)
{
    m_x = x;
    m_element = element;
}

void CExTextCaret::SetX(CExTexter* texter, int32_t x, bool flag)
{
    if (x == m_x)
        return;
    const int32_t old = m_x;
    m_x = x;
    if (texter != nullptr && texter->GetEngine() != nullptr)
        texter->GetEngine()->OnCaretXChanged(1, x, old, flag);
}

void CExTextCaret::MoveTo(CExTexter* texter, int32_t x, CExTextElement* element)
{
    SetX(texter, x, false);
    m_element = element;
    texter->RefreshCaret(nullptr);
}

bool CExTextCaret::SetPosition(CExTexter* texter, CExTextElement* stop, int32_t* result, int32_t base,
                               CExTextSelection* selection, int32_t x, uint32_t options)
{
    EmptiesSelection(selection, result, options);
    if (texter == nullptr || stop == nullptr || stop == m_element)
        return false;
    MoveTo(texter, CaretSum(base, x < 0 ? m_x : x), stop);
    return true;
}

bool CExTextCaret::ExtendSelection(CExTexter* texter, CExTextElement* stop, int32_t* result, int32_t base,
                                   CExTextSelection* selection, bool forward, bool swap, int32_t x)
{
    if (texter == nullptr || selection == nullptr || stop == nullptr || stop == m_element)
        return false;
    CExTextElement* old = m_element;
    MoveTo(texter, CaretSum(base, x < 0 ? m_x : x), stop);
    if (swap) {
        selection->SwapEnds();
        texter->SetCaretAtLast(forward);
    }
    FollowWithSelection(texter, selection, old, forward);
    WriteCaretResult(result, 1);
    return true;
}

void CExTextCaret::FollowWithSelection(CExTexter* texter, CExTextSelection* selection, CExTextElement* old,
                                       bool forward)
{
    if (selection->IsEmpty() || !selection->HasEnd(old))
        selection->Clear();
    if (selection->IsEmpty()) {
        texter->SetCaretAtLast(forward);
        if (forward)
            selection->SetFirst(old);
        else
            selection->SetLast(old);
    }
    if (texter->IsCaretAtLast())
        selection->SetLast(m_element);
    else
        selection->SetFirst(m_element);
    if (!SelectionRunsForward(texter, selection->GetFirst(), selection->GetLast())) {
        selection->SwapEnds();
        texter->SetCaretAtLast(!texter->IsCaretAtLast());
    }
}

bool CExTextCaret::Navigate(CExTexter* texter, CExTextSelection* selection, const ExTextKeyInput& key,
                            int32_t* result, uint32_t options)
{
    if (texter == nullptr || selection == nullptr || m_element == nullptr)
        return false;
    bool handled = false;
    switch (key.code) {
    case kKeyEnd:
    case kKeyHome: {
        const bool end = key.code == kKeyEnd;
        if (!key.shift) {
            handled = end ? MoveToRowEnd(texter, selection, result, options)
                          : MoveToRowStart(texter, selection, result, options);
            break;
        }
        CExTextLiner* engine = texter->GetEngine();
        CExTextElement* stop = end ? PrevCaretStop(texter, engine->GetRowEndElement(texter), nullptr)
                                   : engine->GetRowStartElement(texter);
        const int32_t x = end ? engine->GetRowEndX(texter) : engine->GetRowStartX(texter);
        const bool swap = end ? !texter->IsCaretAtLast() : texter->IsCaretAtLast();
        handled = ExtendSelection(texter, stop, result, 0, selection, end, swap, x);
        break;
    }
    case kKeyLeft:
        handled = key.control ? WordLeft(texter, selection, result, options)
                              : StepLeft(texter, selection, key.shift, result, options);
        break;
    case kKeyRight:
        handled = key.control ? WordRight(texter, selection, result, options)
                              : StepRight(texter, selection, key.shift, result, options);
        break;
    default:
        return false;
    }
    if (handled)
        texter->OnCaretMoved(true, m_x, true);
    return handled;
}

bool CExTextCaret::MoveToRowEnd(CExTexter* texter, CExTextSelection* selection, int32_t* result,
                                uint32_t options)
{
    CExTextLiner* engine = texter->GetEngine();
    CExTextElement* stop = PrevCaretStop(texter, engine->GetRowEndElement(texter), nullptr);
    return SetPosition(texter, stop, result, 0, selection, engine->GetRowEndX(texter), options);
}

bool CExTextCaret::MoveToRowStart(CExTexter* texter, CExTextSelection* selection, int32_t* result,
                                  uint32_t options)
{
    CExTextLiner* engine = texter->GetEngine();
    return SetPosition(texter, engine->GetRowStartElement(texter), result, 0, selection,
                       engine->GetRowStartX(texter), options);
}

bool CExTextCaret::StepLeft(CExTexter* texter, CExTextSelection* selection, bool shift, int32_t* result,
                            uint32_t options)
{
    CExTextElement* old = m_element;
    int32_t width = 0;
    CExTextElement* stop = PrevCaretStop(texter, old, &width);
    texter->GetEngine()->OnCaretStep(kExCaretBackward, old, this, &width, nullptr);
    if (shift) {
        if (stop == nullptr || stop == old)
            return false;
        MoveTo(texter, CaretSum(m_x, -int64_t{width}), stop);
        FollowWithSelection(texter, selection, old, false);
        WriteCaretResult(result, 1);
        return true;
    }
    EmptiesSelection(selection, result, options);
    if (stop == nullptr || stop == old) {
        if ((options & CExEditState::kWrap) == 0)
            return false;
        texter->GetEngine()->SelectEdgeRow(false);
        return MoveToRowEnd(texter, selection, result, options);
    }
    MoveTo(texter, CaretSum(m_x, -int64_t{width}), stop);
    return true;
}

bool CExTextCaret::StepRight(CExTexter* texter, CExTextSelection* selection, bool shift, int32_t* result,
                             uint32_t options)
{
    CExTextElement* old = m_element;
    int32_t width = 0;
    CExTextElement* stop = NextCaretStop(texter, old, &width);
    texter->GetEngine()->OnCaretStep(kExCaretForward, stop, this, &width, nullptr);
    if (shift) {
        if (stop == nullptr || stop == old)
            return false;
        MoveTo(texter, CaretSum(m_x, width), stop);
        FollowWithSelection(texter, selection, old, true);
        WriteCaretResult(result, 1);
        return true;
    }
    EmptiesSelection(selection, result, options);
    if (stop == nullptr || stop == old) {
        if ((options & CExEditState::kWrap) == 0)
            return false;
        texter->GetEngine()->SelectEdgeRow(true);
        return MoveToRowStart(texter, selection, result, options);
    }
    MoveTo(texter, CaretSum(m_x, width), stop);
    return true;
}

bool CExTextCaret::WordLeft(CExTexter* texter, CExTextSelection* selection, int32_t* result, uint32_t options)
{
    const bool tabsAreBlanks = (options & CExEditState::kTabsAreBlanks) != 0;
    int wordClass = WordClass(m_element, tabsAreBlanks);
    CExTextElement* target = nullptr;
    int32_t accumulated = 0;
    for (CExTextElement* at = m_element; at != nullptr && wordClass >= 1;) {
        int32_t width = 0;
        CExTextElement* stop = PrevCaretStop(texter, at, &width);
        if (stop == nullptr)
            break;
        accumulated = CaretSum(accumulated, width);
        texter->GetEngine()->OnCaretStep(kExCaretBackward, at, this, &width, &accumulated);
        target = stop;
        if (wordClass == 1)
            wordClass = stop->HasTrait(kExTraitWordChar) ? 1 : 0;
        else if (wordClass == 2)
            wordClass = WordClass(stop, tabsAreBlanks);
        else
            wordClass = 0;
        at = stop;
    }
    return FinishWordMove(texter, selection, target, CaretSum(m_x, -int64_t{accumulated}), result, options);
}

bool CExTextCaret::WordRight(CExTexter* texter, CExTextSelection* selection, int32_t* result,
                             uint32_t options)
{
    const bool tabsAreBlanks = (options & CExEditState::kTabsAreBlanks) != 0;
    int32_t accumulated = 0;
    CExTextElement* target = NextCaretStop(texter, m_element, &accumulated);
    if (target != nullptr) {
        int32_t width = accumulated;
        texter->GetEngine()->OnCaretStep(kExCaretForward, target, this, &width, &accumulated);
    }
    int wordClass = WordClass(target, tabsAreBlanks);
    for (CExTextElement* at = target; at != nullptr;) {
        int32_t width = 0;
        CExTextElement* stop = NextCaretStop(texter, at, &width);
        if (stop == nullptr)
            break;
        if (wordClass == 1 && stop->HasTrait(kExTraitWordChar))
            wordClass = 1;
        else if (wordClass == 2)
            wordClass = WordClass(stop, tabsAreBlanks);
        else if (stop->HasTrait(kExTraitBlank) || (tabsAreBlanks && stop->HasTrait(kExTraitTab)))
            wordClass = 3;
        else
            break;
        accumulated = CaretSum(accumulated, width);
        texter->GetEngine()->OnCaretStep(kExCaretForward, stop, this, &width, &accumulated);
        target = stop;
        at = stop;
    }
    return FinishWordMove(texter, selection, target, CaretSum(m_x, accumulated), result, options);
}

bool CExTextCaret::FinishWordMove(CExTexter* texter, CExTextSelection* selection, CExTextElement* target,
                                  int32_t x, int32_t* result, uint32_t options)
{
    EmptiesSelection(selection, result, options);
    if (target == nullptr || target == m_element)
        return false;
    MoveTo(texter, x, target);
    return true;
}

void CExTextCaret::PlaceInRow(CExTexter* texter, CSGPEntity* first, CSGPEntity* end, int32_t target,
                              CExTextPage* page)
{
    if (texter == nullptr || first == nullptr)
        return;
    CExParagraphFormat* format = texter->GetParagraphFormat();
    int32_t pen = CaretSum(format != nullptr ? format->GetWidth() : 0, page != nullptr ? page->GetX() : 0);
    // A row's first element may be the font packet, which is no caret stop.
    CExTextElement* chosen = CaretStopAt(texter, first, true, nullptr);
    int32_t chosenX = pen;
    for (CSGPEntity* at = first; at != nullptr && at != end && !texter->IsTerminator(at);
         at = at->GetNext()) {
        if (!IsCaretStop(at)) {
            // The jump over an obstacle is as wide as the interval; a page change moves the
            // pen to the next part. The caret keeps the x right after its stop, as a layout
            // puts it, so a target in a jump goes to the nearer of its two sides.
            pen = CaretSum(pen, at->GetWidth());
            at->AdvanceRight(pen);
            continue;
        }
        const int32_t width = at->GetWidth();
        const int64_t after = int64_t{pen} + width;
        if (target >= after || int64_t{pen} + width / 2 < target) {
            pen = CaretSum(pen, width);
            chosen = static_cast<CExTextElement*>(at);
            chosenX = pen;
        }
        if (target < after)
            break;
    }
    if (chosen != nullptr)
        m_element = chosen;
    SetX(texter, chosenX, true);
}

int32_t CExTextCaret::GetHeight(CExTexter* texter) const
{
    if (texter == nullptr || m_element == nullptr)
        return 0;
    // The packet is then the only element either search can find.
    if (texter->HasOnlyFontPacket())
        return std::max(texter->GetFontPacket()->GetFontHeight(), 0);
    const CExTextChanges& changes = texter->GetChanges();
    const bool unchanged = changes.GetState() == CExTextChanges::State::kNone;
    if (unchanged && m_heightElement == m_element && m_heightLayout == changes.GetLayoutSerial())
        return m_height;
    const int32_t height = SearchHeight(texter);
    m_heightElement = unchanged ? m_element : nullptr;
    m_heightLayout = changes.GetLayoutSerial();
    m_height = height;
    return height;
}

int32_t CExTextCaret::SearchHeight(CExTexter* texter) const
{
    for (CSGPEntity* at = m_element; !texter->IsTerminator(at); at = at->GetNext())
        if (auto* element = dynamic_cast<CExTextElement*>(at);
            element != nullptr && element->GetFontHeight() > 0)
            return element->GetFontHeight();
    for (CSGPEntity* at = m_element->GetPrevious(); !texter->IsTerminator(at); at = at->GetPrevious())
        if (auto* element = dynamic_cast<CExTextElement*>(at);
            element != nullptr && element->GetFontHeight() > 0)
            return element->GetFontHeight();
    return 0;
}

int32_t CExTextCaret::GetPositionOffset(CExTexter* texter) const
{
    if (texter == nullptr || m_element == nullptr)
        return 0;
    // Only a multi-page flow has positions, and its start follows the font packet.
    CSGPEntity* packet = texter->GetFontPacket();
    if (packet == nullptr || packet->GetNext() == nullptr || packet->GetNext()->GetKind() != kExKindPosition)
        return 0;
    // The caret's part of the flow starts at the last position before it: the one after it
    // starts the next part, on the next page. A caret before the flow's start is on its page.
    for (CSGPEntity* at = m_element; !texter->IsTerminator(at); at = at->GetPrevious())
        if (auto* position = AsPosition(at); position != nullptr)
            return position->GetAbsoluteY();
    for (CSGPEntity* at = m_element->GetNext(); !texter->IsTerminator(at); at = at->GetNext())
        if (auto* position = AsPosition(at); position != nullptr)
            return position->GetAbsoluteY();
    return 0;
}
