#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class ICOByteStream;
class IPAParser;

// A registry of format readers: which reader understands this stream? Readers are probed by
// content in registration order, then the stream's name is looked up. Counted; the
// user-interface thread only. The order of the operations is part of the contract between
// separately built libraries.
class IPAParserFactory : public IQXVObject
{
public:
    // Registers the reader (borrowed; the registry takes its own reference) after the others
    // and, for a name that is not null or empty, maps the name to it (names compare without
    // regard to case). A null reader changes nothing.
    virtual void AddParser(IPAParser* reader, const char* name) = 0;
    // The reader for the stream (borrowed), or null. *fresh (may be null) is set to 1 when
    // the answer is a fresh instance with one reference the caller must release, else 0.
    virtual IPAParser* FindParser(ICOByteStream* stream, int* fresh) = 0;

protected:
    ~IPAParserFactory() = default;
};
