#pragma once

#include <cstddef>
#include <cstdint>

// The document readers over any bytes, each through a registry holding that reader alone:
// a load answers a document or null, never crashes, and a document walks to its end.
int FuzzDocumentQRtf(const uint8_t* data, size_t size);
// The RTF reader over a platform whose file system keeps the data files in memory.
int FuzzDocumentRtf(const uint8_t* data, size_t size);
int FuzzDocumentPdf(const uint8_t* data, size_t size);
