#pragma once

#include <cstdint>

class CSGPEntity;

// What changed in a texter's element list since its last layout: nothing, one run between
// two elements that stayed (so that a layout may break again only the paragraphs around
// it), or more than can be told (every row is laid out again). Every splice and unlink of
// the list is noted; a second one, or a reset, makes the whole text changed. The two
// elements are borrowed; they stay in the list while the state is kOneRun, since any
// later change turns it into kWhole.
class CExTextChanges
{
public:
    enum class State : uint8_t
    {
        kNone,
        kOneRun,
        kWhole,
    };

    // A run went in or out between before and after (either may be the list's terminator).
    void NoteRun(CSGPEntity* before, CSGPEntity* after);
    void NoteWhole();
    // A layout saw the list as it is.
    void Clear();

    State GetState() const { return m_state; }
    // Counts the layouts (each clears the notes).
    uint32_t GetLayoutSerial() const { return m_layouts; }
    CSGPEntity* GetBefore() const { return m_before; }
    CSGPEntity* GetAfter() const { return m_after; }

private:
    State m_state = State::kWhole;  // a new texter has never been laid out
    CSGPEntity* m_before = nullptr; // borrowed
    CSGPEntity* m_after = nullptr;  // borrowed
    uint32_t m_layouts = 0;
};
