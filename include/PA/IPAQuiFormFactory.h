#pragma once

#include <cstdint>

#include "PA/IPAParserFactory.h"

class IQuiWindow;

// The registry of form readers: a found reader builds the form's controls into the window.
// Both loads answer whether a reader read the form (false for a missing or closed stream, a
// null block, or a form no reader takes); a form read in part keeps what was built. The
// parameter is the load's flag, handed to the reader as a number, never as an object (the
// resource manager's loads pass an int). The user-interface thread only. The order
// of the operations is part of the contract between separately built libraries.
class IPAQuiFormFactory : public IPAParserFactory
{
public:
    // length bytes, borrowed for the call; the window is borrowed.
    virtual bool LoadMemory(const void* bytes, int64_t length, IQuiWindow* window, intptr_t parameter) = 0;
    // The stream and the window are borrowed for the call.
    virtual bool LoadStream(ICOByteStream* stream, IQuiWindow* window, intptr_t parameter) = 0;

protected:
    ~IPAQuiFormFactory() = default;
};
