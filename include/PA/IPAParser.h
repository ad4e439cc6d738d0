#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class ICOByteStream;

// A format reader of a reader registry (images, vector drawings, documents, forms). Streams
// are borrowed for the call. The user-interface thread only. The order of the operations
// is part of the contract between separately built libraries.
class IPAParser : public IQXVObject
{
public:
    // True when the reader recognises the stream's content. It may hand back through *fresh
    // (never null) a new instance of itself set up for this stream, with one reference for
    // the caller, whatever it answers. A reader that declines after reading moves the
    // stream back to offset 0.
    virtual bool Probe(ICOByteStream* stream, IPAParser** fresh) = 0;
    // Asked only when no reader recognised the content and the stream's name is mapped to
    // this reader; answers and hands back as Probe.
    virtual bool AcceptName(ICOByteStream* stream, IPAParser** fresh) = 0;
    // True in every reader of the system.
    virtual bool IsUsable() = 0;
    // Reads the stream: a new decoded object with one reference for the caller (a picture,
    // a drawing or a document), or null; form readers fill the window passed in value1 and
    // answer null. The values mean what the reader family gives them.
    virtual IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2,
                              uintptr_t value3) = 0;

protected:
    ~IPAParser() = default;
};
