#pragma once

#include <cstdint>

#include "PA/IPAParserFactory.h"

class IGPDocument;

// The registry of document readers. Loads answer a new document with one reference for the
// caller, or null when the input is null, empty or closed, no reader takes it or the reader
// fails. The user-interface thread only. The order of the operations is part of the
// contract between separately built libraries.
class IPADocumentFactory : public IPAParserFactory
{
public:
    // The stream is borrowed for the call.
    virtual IGPDocument* LoadStream(ICOByteStream* stream) = 0;
    // Base64 text with '/' as the 64th character, borrowed for the call.
    virtual IGPDocument* LoadBase64(const char* text) = 0;
    // length bytes, borrowed for the call.
    virtual IGPDocument* LoadMemory(const void* bytes, int64_t length) = 0;

protected:
    ~IPADocumentFactory() = default;
};
