#pragma once

#include <cstdint>

// Writes the object identifier of the type name with version 1 and the empty sub-name (the
// identifier a serializer of the library is registered under) into the buffer and answers
// it; "" when there is no buffer.
const char* FormatSerializerTypeId(const char* typeName, char* buffer, uint32_t bufferSize);
