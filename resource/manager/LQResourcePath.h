#pragma once

#include <cstddef>
#include <cstdint>

// The resource kinds of the path operations: 1 strings, 2 bitmaps, 3 vectors, 4 voices,
// 5 documents, 6 forms; any other kind has no kind folder.
enum class ResourceKind : int32_t
{
    None = 0,
    Strings = 1,
    Bitmaps = 2,
    Vectors = 3,
    Voices = 4,
    Documents = 5,
    Forms = 6,
};

// The longest path a caller's buffer takes (it holds one byte more for the terminator),
// and the longest qualifier text a resolution builds.
inline constexpr size_t kResourcePathLimit = 2048;
inline constexpr size_t kResourceQualifierLimit = 127;

// "Resource/Strings" ... "Resource/Forms"; null for a kind without a folder.
const char* GetResourceKindFolder(ResourceKind kind);

// The parts of a path, written into the caller's buffer only when their joined length is
// at most kResourcePathLimit: a path is never written cut. Null parts are skipped.
[[nodiscard]] bool JoinResourcePath(char* buffer, const char* const* parts, size_t count);

// The resource path of the name (see note [resource paths] in the .cpp): the name itself
// when it holds ':'; otherwise the buffer, filled with root, kind folder, sub-folder
// (unless the qualifier begins with '.'), qualifier and name; null, the buffer untouched,
// when that path would be longer than kResourcePathLimit.
const char* BuildResourcePath(ResourceKind kind, const char* name, char* buffer, const char* qualifier,
                              const char* root, const char* subFolder);
