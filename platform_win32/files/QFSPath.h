#pragma once

#include <string>

// folder + "\" + name; no separator is added when folder ends in '\' or '/'.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);
// A UTF-8 text as UTF-16; empty for a null or empty text (a path that names nothing).
std::u16string ToUtf16(const char* text);
std::string ToUtf8(const std::u16string& text);
// The folder above a folder path: the text cut right after the last '\' or '/' before
// its final character ("C:\app\" -> "C:\"); the path itself when there is none.
std::string ParentFolderOf(const std::string& folder);
