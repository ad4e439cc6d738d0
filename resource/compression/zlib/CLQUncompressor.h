#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"

class CLQByteStream;
class CUncompressZlib;

// A consumer of compressed bytes: collects them, then decodes them all at once and receives
// the output through its own OnOutput (supplied by the deriving reader). Made for "zlib" it
// decodes zlib streams; for any other name it collects bytes and delivers nothing.
class CLQUncompressor : public CLQUncompressNotifier
{
public:
    explicit CLQUncompressor(const char* name);
    virtual ~CLQUncompressor();
    CLQUncompressor(const CLQUncompressor&) = delete;
    CLQUncompressor& operator=(const CLQUncompressor&) = delete;

    // Appends compressed bytes (borrowed for the call).
    void Write(const void* data, int32_t n);
    void Clear();
    // Decodes everything collected; the output arrives through OnOutput, the last call final.
    void Finish();

    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }

    // The decoder (null when made for another name); its error flag tells a bad stream.
    CUncompressZlib* GetDecoder() { return m_decoder.Get(); }
    // The decoding state of the last Finish: 0 complete, 1 corrupt data, 2 stopped.
    int GetState() const;

private:
    RefPtr<CLQByteStream> m_stream;
    RefPtr<CUncompressZlib> m_decoder;
};
