#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompressBase.h"

class CLQUncompressNotifier;

// A streaming decompressor. This class itself is the plain codec of unknown names: it
// takes input and produces nothing.
//
// Decoders read outside bytes: an output limit (none by default) bounds what one stream
// may produce, so a small hostile input cannot make an unbounded output.
class CLQUncompress : public CLQCompressBase
{
public:
    enum State : uint8_t
    {
        kRunning = 0,
        kError = 1,
        kStopped = 2,
    };
    static constexpr int64_t kNoLimit = -1;
    // DecompressAll's default: the limit set before stays.
    static constexpr int64_t kKeepLimit = -2;

    CLQUncompress() = default;
    CLQUncompress(const CLQUncompress&) = delete;
    CLQUncompress& operator=(const CLQUncompress&) = delete;

    // Clears the finished flag, the state and the counter, frees input and output;
    // skipBits bits are skipped at the start of the next decode.
    virtual void Reset(int skipBits = 0);
    // Appends input and decodes what can be decoded safely; answers the input bytes pending.
    virtual int32_t Write(const void* data, int32_t n);
    // Decodes the rest, then hands out the output as final.
    virtual void Finish();
    // The output bytes still held; valid until the next call.
    virtual const uint8_t* GetOutput(int32_t* size);
    // How many leading output bytes may be given away.
    virtual int32_t GetHandOutSize(bool final);
    virtual void SetBlockNotify(bool) {}

    // The notifier is borrowed; it must outlive its use.
    void SetNotifier(CLQUncompressNotifier* notifier) { m_notifier = notifier; }
    // Output bytes one stream may produce since Reset; kNoLimit for none.
    void SetOutputLimit(int64_t limit) { m_outputLimit = limit; }
    uint8_t GetState() const { return m_state; }
    bool IsFinished() const { return m_finished; }

    // With a notifier: n = 0 means GetHandOutSize(final); the first n bytes go to the
    // notifier (also when n is 0) and are removed.
    void HandOut(bool final, int32_t n);
    // Answers true when the counter restarted.
    bool HandOutIfDue(int32_t n);
    // Reports the output not reported yet; answers the notifier's wish to stop.
    bool ReportBlock(bool final, int32_t inputPosition, int inputBitOffset);
    // Reset, Write, Finish in one call; answers the output buffer. A given limit replaces
    // the one set before.
    CLQBitBuffer& DecompressAll(const void* data, int32_t n, int64_t outputLimit = kKeepLimit);

protected:
    // Decoders call these before appending output: past the limit, the state becomes
    // kError and nothing is appended.
    [[nodiscard]] bool ClaimOutput(int64_t n);
    [[nodiscard]] bool EmitByte(uint8_t byte);
    // Output bytes that may still be produced before the limit (INT64_MAX without one).
    int64_t GetOutputRoom() const;
    // Drops the input bytes wholly consumed, keeping the reader's place.
    void DiscardConsumedInput();
    // The common start of a decoder's Write: drops consumed input, appends the new bytes
    // (out of memory: the error state) and applies a pending skip. False when there is
    // nothing to decode.
    [[nodiscard]] bool AcceptInput(const void* data, int32_t n);

    bool m_finished = false;
    uint8_t m_state = kRunning;
    int m_skipBits = 0;
    CLQBitBuffer m_input;
    CLQBitBuffer m_output;
    CLQUncompressNotifier* m_notifier = nullptr; // borrowed

private:
    int64_t m_outputLimit = kNoLimit;
    int64_t m_produced = 0;
    int32_t m_reported = 0; // leading output bytes already given to OnBlock
};
