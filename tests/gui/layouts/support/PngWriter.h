#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A minimal PNG writer for the pictures the window tests save beside their results: 8-bit
// RGB, no filter, the zlib stream in stored (uncompressed) blocks. Pixels come as rows from
// the top, each 0xAARRGGBB (alpha ignored). Test support only; once the tests share a
// writer, the window captures call it instead.

// The file's bytes; empty for a size below 1 or pixels that do not match it.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
// Writes the file; false when there is nothing to write or the file cannot be written.
bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
// The folder the test program writes its results to (from --gtest_output), with a trailing
// separator; "" when none was given.
std::string TestResultsFolder();
