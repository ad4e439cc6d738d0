#pragma once

#include <cstdint>

// States remember which of their transitions each byte selects (see note [selection
// cache] in CLQState.cpp). Whatever changes a state's transition list, a transition's
// condition or a condition's set calls NoteSelectionChanged, which makes every state
// compute its choices again on its next step. The revision is shared by all machines of
// the library, so a change anywhere costs each visited state one recomputation.
void NoteSelectionChanged();
uint32_t GetSelectionRevision();
