#pragma once

#include <windows.h>

// The module handle the library entry stores at process attach.
void StoreHookModule(HINSTANCE module);
HINSTANCE GetHookModule();
