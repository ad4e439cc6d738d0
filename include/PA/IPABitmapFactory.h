#pragma once

#include <cstdint>

#include "PA/IPAParserFactory.h"

class CGPRect;
class IGPBitmap;
class IGPBitmapHandle;
class IGPBitmapHook;

// The registry of image readers. A load of an existing input never answers null: when no
// reader takes it, or the reader that took it ends with no picture, the answer is an empty
// 0 x 0 bitmap. Null only for a null input. Answers carry one reference for the caller;
// the hook (may be null) is borrowed for the call and held by every picture the load
// makes. The user-interface thread only. The order of the operations is part of the
// contract between separately built libraries.
class IPABitmapFactory : public IPAParserFactory
{
public:
    // The stream is borrowed for the call.
    virtual IGPBitmap* LoadStream(ICOByteStream* stream, IGPBitmapHook* hook) = 0;
    // Base64 text with '/' as the 64th character, borrowed for the call.
    virtual IGPBitmap* LoadBase64(const char* text, IGPBitmapHook* hook) = 0;
    // length bytes, borrowed for the call.
    virtual IGPBitmap* LoadMemory(const void* bytes, int64_t length, IGPBitmapHook* hook) = 0;
    // A view over the caller's width x height pixels, which must outlive it, limited to the
    // clip rectangle (clipped to the buffer); a new object with one reference.
    virtual IGPBitmap* CreateBitmapView(uint32_t* pixels, int width, int height, const CGPRect* clip) = 0;
    // The same over the whole buffer.
    virtual IGPBitmap* CreateBitmapView(uint32_t* pixels, int width, int height) = 0;
    // The image operations (borrowed); null until they exist.
    virtual IGPBitmapHandle* GetBitmapHandle() = 0;

protected:
    ~IPABitmapFactory() = default;
};
