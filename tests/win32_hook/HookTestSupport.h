#pragma once

#include <windows.h>

// Thread hooks of three kinds on the calling thread, for a record to hold.
HHOOK InstallTestHook(int kind);
// True when the hook was still installed (removing it succeeded).
bool RemoveTestHook(HHOOK hook);

inline constexpr int kTestHookKinds[3] = {WH_GETMESSAGE, WH_CBT, WH_MSGFILTER};
