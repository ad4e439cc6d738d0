#pragma once

#include <cstdint>

class CSGPEntity;
class CSGPEntityList;

// What changed in a texter's element list: nothing, a span between two elements that
// stayed (so that a layout may break again only the paragraphs around it), or more than
// can be told (every row is laid out again). Every splice and unlink of the list is noted;
// a further change widens the span to cover both, and a reset, or a change too far from
// the span to order it cheaply, makes the whole text changed. The two elements are
// borrowed and stay in the list: an element that leaves the list moves the span's end
// off it first (see NoteCut).
//
// Two spans are kept: the one since the last layout, and one watched from a chosen
// moment (the colouring re-lexes what a keystroke changed).
class CExTextChanges
{
public:
    enum class State : uint8_t
    {
        kNone,
        kOneRun,
        kWhole,
    };

    // The list whose changes are noted (borrowed; it owns this).
    explicit CExTextChanges(CSGPEntityList* list) : m_list(list) {}

    // A run went in or out between before and after (either may be the list's terminator).
    void NoteRun(CSGPEntity* before, CSGPEntity* after);
    // The chain first..last, still linked, is about to leave the list.
    void NoteCut(CSGPEntity* first, CSGPEntity* last);
    void NoteWhole();
    // A layout saw the list as it is.
    void Clear();

    State GetState() const { return m_layout.state; }
    // Counts the layouts (each clears the notes).
    uint32_t GetLayoutSerial() const { return m_layouts; }
    CSGPEntity* GetBefore() const { return m_layout.before; }
    CSGPEntity* GetAfter() const { return m_layout.after; }

    // The watched span starts empty; it follows every change until the watch ends.
    void BeginWatch();
    void EndWatch();
    State GetWatchedState() const { return m_watch.state; }
    CSGPEntity* GetWatchedBefore() const { return m_watch.before; }
    CSGPEntity* GetWatchedAfter() const { return m_watch.after; }

    // How far two changes may lie apart, in elements, and still make one span.
    static constexpr int32_t kOrderLimit = 4096;

private:
    struct Span
    {
        State state = State::kWhole;
        CSGPEntity* before = nullptr; // borrowed
        CSGPEntity* after = nullptr;  // borrowed
    };

    void Widen(Span& span, CSGPEntity* before, CSGPEntity* after);
    void MoveOffCut(Span& span, CSGPEntity* first, CSGPEntity* last);
    // Whether a comes before b in the list (a terminator as before is the list's start, as
    // after its end); false in found when they lie too far apart to tell.
    bool Precedes(CSGPEntity* a, CSGPEntity* b, bool asBefore, bool* found);
    static void MakeWhole(Span& span);

    CSGPEntityList* m_list; // borrowed: the owner
    Span m_layout;          // a new texter has never been laid out
    Span m_watch;
    bool m_watching = false;
    uint32_t m_layouts = 0;
};
