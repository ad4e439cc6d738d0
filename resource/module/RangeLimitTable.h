#pragma once

#include <cstdint>

// The sample range-limit table of the JPEG decoder's inverse transform: valid indexes
// -256 .. 1151 (a block of 1408 bytes, the pointer 256 bytes into it):
//
//   | index        | value            |
//   | -256 .. -1   | 0                |
//   | 0 .. 255     | the index        |
//   | 256 .. 639   | 255              |
//   | 640 .. 1023  | 0                |
//   | 1024 .. 1151 | index - 1024     |
//
// The table is made by the first BuildRangeLimitTable and then kept: FreeRangeLimitTable
// leaves it, so any number of decoders may build and free it in any order and every one
// reads a valid table. The library frees it when it unloads (ReleaseRangeLimitTable).
const uint8_t* BuildRangeLimitTable();
void FreeRangeLimitTable();
// The table, null before the first build.
const uint8_t* GetRangeLimitTable();
// Frees the table at library unload.
void ReleaseRangeLimitTable();
