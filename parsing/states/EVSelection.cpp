#include "parsing/states/EVSelection.h"

#include <atomic>

namespace {

// Atomic because machines are built on one thread while robots of other machines step
// on theirs; a relaxed read is enough, since a state's own data belongs to one thread.
std::atomic<uint32_t> g_revision{1};

} // namespace

void NoteSelectionChanged()
{
    g_revision.fetch_add(1, std::memory_order_relaxed);
}

uint32_t GetSelectionRevision()
{
    return g_revision.load(std::memory_order_relaxed);
}
