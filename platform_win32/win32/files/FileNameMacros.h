#pragma once

#include <windows.h>

// <windows.h> defines CopyFile, MoveFile and DeleteFile as macros for its own A and W
// functions. Wherever this header is included after it, those names mean the file
// system's operations again, and the system functions are called by their wide names.
#undef CopyFile
#undef MoveFile
#undef DeleteFile
