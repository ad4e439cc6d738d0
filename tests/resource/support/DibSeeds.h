#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Well-formed packed bitmaps of every kind the decoders take, by name: the seeds of the
// packed-bitmap fuzz target and of the resource tests' mutation sweep.
std::vector<std::pair<std::string, std::vector<uint8_t>>> PackedDibSeeds();
