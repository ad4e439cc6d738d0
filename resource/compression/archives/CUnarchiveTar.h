#pragma once

#include <cstdint>

#include "resource/compression/archives/CTarHeaderReader.h"
#include "resource/compression/archives/CUncompressBase.h"

// The reader of plain tar archives: GNU, POSIX and pre-POSIX layouts (see note [tar header
// layouts]), and an archive of zero blocks alone, which lists nothing.
// Registered nowhere: reached through CreateTarReader, its probe and the zlib reader.
class CUnarchiveTar final : public CUncompressBase
{
public:
    static constexpr int32_t kRecordSize = 512;

    explicit CUnarchiveTar(int64_t totalSize) : CUncompressBase(totalSize) {}

    // A new reader when the stream (more than 1023 bytes, whole records) starts with a valid
    // header or holds zero bytes only; the stream is moved back to 0.
    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    // Keeps the stream and lists it, then closes it. A corrupt header, or an entry cut by the
    // end of the stream, ends the listing and clears the flag (IsUsable answers false).
    void Open(ICOByteStream* stream, int mode) override;
    // The received bytes go to the current target, closed when final.
    void OnOutput(const uint8_t* data, int32_t size, bool final) override;

    // Whether the record's checksum and magic are those of a header this reader reads.
    static bool IsValidHeader(const uint8_t* record) { return CTarHeaderReader::IsValidHeader(record); }

private:
    ~CUnarchiveTar() override = default;
};

// A reader for decompressed bytes that start with a valid tar header (at least 512 bytes);
// null otherwise. One reference for the caller.
CUnarchiveTar* CreateTarReader(const uint8_t* bytes, int32_t n);
