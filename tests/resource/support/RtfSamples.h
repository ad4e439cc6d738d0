#pragma once

#include <string>

// Small RTF documents that touch every part of the RTF reader, for the reader's bad-input
// sweep and the fuzz seeds.

// The header tables, document information, style sheet, numbering, text parameters,
// character-text groups and formatted body text.
std::string RtfSampleOfTables();
// Pictures and embedded objects (one with presentation data) among body text.
std::string RtfSampleOfData();
