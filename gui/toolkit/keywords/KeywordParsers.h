#pragma once

#include <cstdint>

// The keyword parsers of the handlers by name. Each compares the whole text without regard
// to case; a null or empty text, or one that is no keyword, gives the default.

// "left"/"top" 1, "center"/"vcenter" 2, "right"/"bottom" 3, "center_notbeyond"/
// "vcenter_notbeyond" 7; default 1.
uint8_t ParseAlignKeyword(const char* text);
// "fixed" 1, "pertenmill" 2, "compress" 5, "compress_fill" 6, "fill" 7, "size" 8,
// "fill_lt_size" 10, "fill_lt_fixed" 11, "fill_gt_size" 12, "fill_gt_fixed" 13,
// "subscribe" 14, "consult" 15; default 8.
uint8_t ParseSizeModeKeyword(const char* text);
// "horz" 0, "vert" 1, "inherit" 2, "both" 7; default 0.
uint8_t ParseDirectionKeyword(const char* text);
// "num" 1, "size" 2, "autofit_size" 3; default 0.
uint8_t ParseCountModeKeyword(const char* text);

// "keyword:number": the number after the first ':' (leading white space and a sign allowed,
// read up to the first other character, saturated at the 32-bit limits; an empty part
// gives 0) goes to *number, and the part before it is parsed as a keyword. Without ':' the
// whole text is the keyword and *number is 0.
uint8_t ParseSizeModeWithValue(const char* text, int32_t* number);
uint8_t ParseCountModeWithValue(const char* text, int32_t* number);

// The keywords the parsers above read back, for properties written by name: the first
// keyword of the value's table (of the axis' words for an alignment: "left" or "top" for
// 1); null for a value that no keyword names.
const char* DirectionKeywordOf(uint8_t direction);
const char* AlignKeywordOf(uint8_t code, bool horizontal);
const char* CountModeKeywordOf(uint8_t mode);
