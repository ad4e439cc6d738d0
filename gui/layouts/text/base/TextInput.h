#pragma once

#include <string>

// The text a widget hands its engine: valid UTF-8 with each bad sequence (the longest
// start of a sequence that cannot go on) replaced by U+FFFD. Reads up to the terminator
// only; a null text gives "".
std::string RepairUtf8(const char* text);
