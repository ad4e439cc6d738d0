#pragma once

#include <string>

// Small RTF documents that touch every part of the RTF reader, for the reader's bad-input
// sweep and the fuzz seeds, and plain text for RTF writers.

// The header tables, document information, style sheet, numbering, text parameters,
// character-text groups and formatted body text.
std::string RtfSampleOfTables();
// Pictures and embedded objects (one with presentation data) among body text.
std::string RtfSampleOfData();
// count paragraphs of ASCII words, digits and punctuation (braces and semicolons among
// them) in lines of irregular lengths, each paragraph ended by an empty line; the same text
// at every call.
std::string GeneratedPlainParagraphs(int count);
