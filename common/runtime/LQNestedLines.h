#pragma once

#include "common/object/RefPtr.h"

class IBDSerialCluster;
class IBDSerializer;
class ICOByteStream;
class IQXVObject;

// A string array nested in a list of records: a property bag's records or an object-tree
// node's property records. Its lines do not end themselves; see note [nested lines] in the
// .cpp for where they end.

// Whether the type identifier is that of a string array.
[[nodiscard]] bool IsStringArrayTypeId(const char* typeId);

// Reads the lines that begin at the stream's position through the serializer (null: passes
// them over, *value stays null) and leaves the stream where the next record begins. *value
// is the array, with one reference for the caller, or null when the serializer makes none.
// False when no record fits after the lines, or none comes: lines that run to the end of a
// cut stream may have lost items. The stream is then anywhere.
[[nodiscard]] bool ReadNestedLines(ICOByteStream* stream, IBDSerializer* serializer,
                                   IBDSerialCluster* cluster, RefPtr<IQXVObject>* value);
