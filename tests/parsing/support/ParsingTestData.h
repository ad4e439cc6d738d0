#pragma once

#include <cstddef>

// The generated table of data files (tests/parsing/CMakeLists.txt), ended by an empty entry.
struct ParsingTestDataFile
{
    const char* m_path;
    const char* m_bytes;
    size_t m_length;
};
extern const ParsingTestDataFile kParsingTestData[];
extern const size_t kParsingTestDataCount;
