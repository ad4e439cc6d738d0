#pragma once

#include <cstdint>

#include "resource/compression/archives/CUncompressTar.h"
#include "resource/compression/bits/CLQBitBuffer.h"

// The zlib stream reader: a two-byte header, raw DEFLATE decoded by "lzh", and an Adler-32
// trailer. Also an archive reader: a tar archive inside the stream is listed and extracted.
class CUncompressZlib final : public CUncompressTar
{
public:
    // withDecoder false gives a reader that decodes nothing (a header whose first byte is 0).
    CUncompressZlib(int64_t totalSize, bool withDecoder);

    // Whether the two header bytes are a zlib header; *order tells the bit order: least-
    // significant-first when the mod-31 check holds, else the bytes are tested swapped and
    // the order is most-significant-first.
    static bool CheckHeader(const uint8_t* header, BitOrder* order);

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    // mode 1 reads the header and sets the decoder's window and bit order from it first.
    void Open(ICOByteStream* stream, int mode) override;
    void UpdateChecksum(const uint8_t* data, int32_t n) override;
    int32_t GetHeaderSize() override { return 2; }
    int32_t GetTrailerSize() override { return 4; }
    uint32_t GetChecksumStart() override { return 1; }
    // When final and no error is set: a trailer that differs from the running Adler-32 sets it.
    void VerifyChecksum(bool final) override;

private:
    ~CUncompressZlib() override = default;
    void SetUpDecoder(uint8_t cmf, BitOrder order);

    uint8_t m_cmf = 0;
};
