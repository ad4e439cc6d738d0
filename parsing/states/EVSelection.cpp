/*
 * Bumps the shared revision that tells states their cached choices are stale.
 */
#include "parsing/states/EVSelection.h"

std::atomic<uint32_t> g_selectionRevision{1};

void NoteSelectionChanged()
{
    g_selectionRevision.fetch_add(1, std::memory_order_relaxed);
}
