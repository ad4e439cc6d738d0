#pragma once

#include <windows.h>

#include <string>

// The folder of the running test program, with its final separator: the helper programs
// and plug-ins are built beside it.
inline std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}
