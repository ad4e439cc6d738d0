#pragma once

#include <cstdint>

// Identifiers of graph objects: 22 characters of base64 with '-' for '/', terminated.
constexpr uint32_t kGraphObjectIdLength = 22;

// Writes a new identifier into id (kGraphObjectIdLength + 1 bytes): the platform's when the
// library holds one, else the process-wide generator's. Every call answers a different one.
void MakeGraphObjectId(char* id);
