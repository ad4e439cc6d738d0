#pragma once

#include <string>

// UTF-8 text as UTF-16 for the wide forms of the Win32 calls; empty for a null or empty
// text, and when memory runs out.
std::wstring ToWide(const char* text);
