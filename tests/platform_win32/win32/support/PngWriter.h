#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// PNG files of what the Windows tests draw, saved in the test results folder for a person
// to look at. See note [stored PNG] in the .cpp.

// The CRC-32 of PNG chunks (reflected polynomial 0xEDB88320); 0 for no bytes.
uint32_t PngCrc32(const uint8_t* bytes, size_t count);
// The Adler-32 that ends a zlib stream; 1 for no bytes.
uint32_t PngAdler32(const uint8_t* bytes, size_t count);

// The PNG file of a top-down image of 32-bit pixels, blue in bits 0-7 (a DIB section's
// layout); alpha is dropped, since GDI leaves it 0 where it draws. Empty for null pixels,
// a size below 1 or an image too large for one chunk.
std::vector<uint8_t> EncodePng(const uint32_t* pixels, int width, int height);

// The path of a file in the test results folder (build/<preset>/test-results/).
std::string TestResultsPath(const char* fileName);
// Writes the image to the test results folder as <name>.png; false when it could not be
// encoded or written.
bool SavePngToTestResults(const char* name, const uint32_t* pixels, int width, int height);
