#pragma once

#include <cstdint>

// Whether SplitPath's folder keeps the separator the path was cut at.
enum class PathSeparator : uint8_t
{
    Drop,
    Keep,
};

// Splits a path at its last '\' or '/' that is not its first character. When folder is
// given it receives a new zero-filled block holding the path, with room for extra further
// bytes, cut after that separator with Keep and at it with Drop; when name is given it
// receives a new copy of the text after the separator ("" for a path ending in one).
// Without such a separator the folder is the whole path and the name is null. Blocks come
// from malloc (FreeAndNull). False, with the outs null, for a null path, a negative extra
// or when memory runs out.
bool SplitPath(const char* path, char** folder, char** name, int extra, PathSeparator separator);
