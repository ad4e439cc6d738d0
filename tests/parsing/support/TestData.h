#pragma once

#include <string>

// The bytes of a file under tests/parsing/<area>/data/, compiled into the test program so
// that the Windows tests need no file access: path is relative to tests/parsing
// ("lr/data/g4.grammar"). Fails the test and answers "" for an unknown path.
std::string TestData(const std::string& path);

// The bytes as two lowercase hex digits each, 32 bytes per line; and the bytes written by
// such a text (white space ignored).
std::string HexLines(const std::string& bytes);
std::string FromHex(const std::string& text);
