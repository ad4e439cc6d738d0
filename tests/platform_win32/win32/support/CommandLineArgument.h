#pragma once

#include <string>

// The process's command-line argument at the index (0 the program) in UTF-8; the fallback
// when the line has no such argument or it is empty.
std::string CommandLineArgument(int index, const std::string& fallback);
