#pragma once

#include <cstdint>

class IBDDataObject;

// The domain that ends every object identifier, the same in every library.
#define QXV_OBJECT_DOMAIN "qxvsoft.com"
inline constexpr const char kObjectDomain[] = QXV_OBJECT_DOMAIN;

// "%s_%d_%s@" + domain: type name, version as a 16-bit number, sub-name.
const char* GetObjectIdFormat();

// Writes the identifier of a data object into buffer (at most bufferSize bytes,
// terminated) and answers the buffer; answers "" and writes nothing when the object
// or the buffer is null or the buffer has no room.
const char* FormatObjectId(IBDDataObject* object, char* buffer, uint32_t bufferSize);
