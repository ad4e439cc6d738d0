#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompressBase.h"

class CLQCompressNotifier;

// A streaming compressor. This class itself is the plain codec of unknown names: it
// accepts input and produces nothing.
class CLQCompress : public CLQCompressBase
{
public:
    CLQCompress() = default;
    CLQCompress(const CLQCompress&) = delete;
    CLQCompress& operator=(const CLQCompress&) = delete;

    // The codec's name; empty for the plain codec.
    virtual const char* GetName() { return ""; }
    // Counter 0, output freed; codecs clear their own state too.
    virtual void Reset();
    virtual void Write(const void* data, int32_t n);
    virtual void Finish();
    // The output bytes still held (a partial byte counted); valid until the next call.
    virtual const uint8_t* GetOutput(int32_t* size);

    // The notifier is borrowed; it must outlive its use.
    void SetNotifier(CLQCompressNotifier* notifier) { m_notifier = notifier; }
    // final pads to a byte; with a notifier the bytes are handed over and removed.
    void Flush(bool final);
    // Called after each unit; every flush interval, a notifier gets the complete bytes.
    // Answers true when the counter restarted.
    bool FlushIfDue();

protected:
    CLQBitBuffer m_output;
    CLQCompressNotifier* m_notifier = nullptr; // borrowed

private:
    void HandOverCompleteBytes(bool final);
};
