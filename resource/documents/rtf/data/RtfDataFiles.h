#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOFile.h"
#include "common/object/RefPtr.h"

// The data files of the RTF reader, through the platform file system.

// The file at the path opened for writing ("wb"); null without a path, a file system or when
// it does not open.
RefPtr<ICOFile> OpenRtfDataFile(const std::string& path);
// Writes the bytes of the length characters of text read as hexadecimal pairs (an odd last
// digit is ignored); answers the count written.
int64_t WriteRtfHexBytes(ICOFile* file, const char* text, int32_t length);
// The bytes of the length characters of text read as hexadecimal pairs, as a string.
std::string RtfHexBytes(const char* text, int32_t length);
