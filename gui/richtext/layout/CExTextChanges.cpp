/*
 * Keeps two spans of a linked element list, each standing at nothing, one stretch or everything.
 * Every note goes to the layout span, and to the watched one only while a watch runs; a span that
 * covers everything stays so until a clear or a new watch. A cut must be noted while its chain is
 * still linked, because its neighbours and the order of elements are read from the links.
 */
#include "gui/richtext/layout/CExTextChanges.h"

#include "common/containers/CSGPEntityList.h"

void CExTextChanges::NoteRun(CSGPEntity* before, CSGPEntity* after)
{
    Widen(m_layout, before, after);
    if (m_watching)
        Widen(m_watch, before, after);
}

void CExTextChanges::NoteCut(CSGPEntity* first, CSGPEntity* last)
{
    if (first == nullptr || last == nullptr) {
        NoteWhole();
        return;
    }
    // The ends leave the chain first, so that no span keeps an element about to go and the cut can
    // be noted like a run between its two neighbours.
    MoveOffCut(m_layout, first, last);
    if (m_watching)
        MoveOffCut(m_watch, first, last);
    NoteRun(first->GetPrevious(), last->GetNext());
}

void CExTextChanges::NoteWhole()
{
    MakeWhole(m_layout);
    if (m_watching)
        MakeWhole(m_watch);
}

void CExTextChanges::Clear()
{
    ++m_layouts;
    m_layout = Span{State::kNone, nullptr, nullptr};
}

void CExTextChanges::BeginWatch()
{
    m_watching = true;
    m_watch = Span{State::kNone, nullptr, nullptr};
}

void CExTextChanges::EndWatch()
{
    m_watching = false;
    // Drops the borrowed elements, so the watched span has to be read before the watch ends.
    MakeWhole(m_watch);
}

void CExTextChanges::MakeWhole(Span& span)
{
    span = Span{State::kWhole, nullptr, nullptr};
}

void CExTextChanges::Widen(Span& span, CSGPEntity* before, CSGPEntity* after)
{
    if (span.state == State::kWhole)
        return;
    if (before == nullptr || after == nullptr) {
        MakeWhole(span);
        return;
    }
    if (span.state == State::kNone) {
        span = Span{State::kOneRun, before, after};
        return;
    }
    bool foundBefore = false;
    bool foundAfter = false;
    // With A B C D E, a span B..C and a change C..E, C is not before B, so the start stays; C is
    // before E, so the span becomes B..E.
    const bool earlier = Precedes(before, span.before, true, &foundBefore);
    const bool later = Precedes(span.after, after, false, &foundAfter);
    if (!foundBefore || !foundAfter) {
        MakeWhole(span);
        return;
    }
    if (earlier)
        span.before = before;
    if (later)
        span.after = after;
}

// A span's end inside the cut moves next to it, outside: what lay between the ends still
// does.
void CExTextChanges::MoveOffCut(Span& span, CSGPEntity* first, CSGPEntity* last)
{
    if (span.state != State::kOneRun)
        return;
    int32_t steps = 0;
    for (CSGPEntity* at = first;; at = at->GetNext()) {
        // A match does not stop the walk: the span's other end may lie further on in the chain.
        if (at == span.before)
            span.before = first->GetPrevious();
        if (at == span.after)
            span.after = last->GetNext();
        if (at == last)
            return;
        if (++steps > kOrderLimit || m_list->IsTerminator(at)) {
            MakeWhole(span); // too long to search, or not a chain of the list
            return;
        }
    }
}

// Searches both ways from a at once, so that the cost follows the distance.
bool CExTextChanges::Precedes(CSGPEntity* a, CSGPEntity* b, bool asBefore, bool* found)
{
    *found = true;
    if (a == b)
        return true;
    if (m_list->IsTerminator(a))
        return asBefore;
    if (m_list->IsTerminator(b))
        return !asBefore;
    // One step of a search; true when it met b. A search that reaches an end stops.
    const auto meets = [this, b](CSGPEntity*& cursor, bool forward) {
        if (cursor == nullptr)
            return false;
        cursor = forward ? cursor->GetNext() : cursor->GetPrevious();
        if (cursor == b)
            return true;
        // The list is a ring: going on past the terminator would meet b from the wrong side and
        // reverse the order.
        if (m_list->IsTerminator(cursor))
            cursor = nullptr;
        return false;
    };
    CSGPEntity* forward = a;
    CSGPEntity* backward = a;
    for (int32_t step = 0; step < kOrderLimit && (forward != nullptr || backward != nullptr); ++step) {
        if (meets(forward, true))
            return true;
        if (meets(backward, false))
            return false;
    }
    *found = false;
    return false;
}
