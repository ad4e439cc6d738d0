#pragma once

#include <atomic>
#include <cstdint>

// States remember which of their transitions each byte selects (see note [selection
// cache] in CLQState.cpp), and drivers what runs of bytes do (CLQStateDriver). Whatever
// changes a state's transition list, its default transition, whether it always leaves, a
// transition's condition or a condition's set calls NoteSelectionChanged, which makes
// every state compute its choices again on its next step. The revision is shared by all machines of
// the library, so a change anywhere costs each visited state one recomputation.
void NoteSelectionChanged();

// Read on every step, so defined here to be inlined. Atomic because machines are built on
// one thread while robots of other machines step on theirs; a relaxed read is enough,
// since a state's own data belongs to one thread.
extern std::atomic<uint32_t> g_selectionRevision;

inline uint32_t GetSelectionRevision()
{
    return g_selectionRevision.load(std::memory_order_relaxed);
}
