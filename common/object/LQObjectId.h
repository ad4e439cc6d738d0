#pragma once

#include <cstdint>

#include "QXV/QXVObjectDomain.h"

class IBDDataObject;

inline constexpr const char kObjectDomain[] = QXV_OBJECT_DOMAIN;

// "%s_%d_%s@" + domain: type name, version as a 16-bit number, sub-name.
const char* GetObjectIdFormat();

// Writes the identifier of a data object into buffer (at most bufferSize bytes,
// terminated) and answers the buffer; answers "" and writes nothing when the object
// or the buffer is null or the buffer has no room.
const char* FormatObjectId(IBDDataObject* object, char* buffer, uint32_t bufferSize);
