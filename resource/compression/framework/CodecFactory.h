#pragma once

#include <cstdint>

class CLQCompress;
class CLQUncompress;

// The codecs by name (letter case ignored). A name no codec has gives the plain codec, which
// produces nothing; null only when memory runs out. The caller owns the result.
CLQCompress* CreateCompressor(const char* name);
CLQUncompress* CreateDecompressor(const char* name);
// The names of the table's rows in order; null past the last (for tools that try them all).
const char* GetCodecName(int index);
