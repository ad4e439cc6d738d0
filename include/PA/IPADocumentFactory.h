#pragma once

#include <cstdint>

#include "PA/IPAParserFactory.h"

// The registry of document readers. Loads answer a new document (an IGPDocument, handed
// over as its object part until that interface is declared) with one reference for the
// caller, or null when the input is null, empty or closed, no reader takes it or the reader
// fails. The user-interface thread only. The order of the operations is part of the
// contract between separately built libraries.
class IPADocumentFactory : public IPAParserFactory
{
public:
    // The stream is borrowed for the call.
    virtual IQXVObject* LoadStream(ICOByteStream* stream) = 0;
    // Base64 text with '/' as the 64th character, borrowed for the call.
    virtual IQXVObject* LoadBase64(const char* text) = 0;
    // length bytes, borrowed for the call.
    virtual IQXVObject* LoadMemory(const void* bytes, int64_t length) = 0;

protected:
    ~IPADocumentFactory() = default;
};
