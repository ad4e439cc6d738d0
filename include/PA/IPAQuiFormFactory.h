#pragma once

#include <cstdint>

#include "PA/IPAParserFactory.h"

class IGPWindow;

// The registry of form readers: a found reader builds the form's controls into the window.
// Both loads answer true whatever happens; a form that cannot be read leaves the window as
// it was. The user-interface thread only. The order of the operations is part of the
// contract between separately built libraries.
class IPAQuiFormFactory : public IPAParserFactory
{
public:
    // length bytes, borrowed for the call; the window is borrowed.
    virtual bool LoadMemory(const void* bytes, int64_t length, IGPWindow* window, int flag) = 0;
    // The stream and the window are borrowed for the call.
    virtual bool LoadStream(ICOByteStream* stream, IGPWindow* window, int flag) = 0;

protected:
    ~IPAQuiFormFactory() = default;
};
