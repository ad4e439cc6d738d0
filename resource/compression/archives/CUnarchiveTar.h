#pragma once

#include <cstdint>
#include <string>

#include "resource/compression/archives/CUncompressBase.h"

// One 512-byte tar header as the readers use it.
struct TarHeaderFields
{
    std::string name; // empty: a filler block
    int64_t size = 0;
    int64_t mtime = 0;
    bool folder = false;
};

// The reader of plain tar archives (old GNU and GNU formats: magic "ustar  " or "gnutar ").
// Registered nowhere: reached through CreateTarReader, its probe and the zlib reader.
class CUnarchiveTar final : public CUncompressBase
{
public:
    static constexpr int32_t kRecordSize = 512;

    explicit CUnarchiveTar(int64_t totalSize) : CUncompressBase(totalSize) {}

    // A new reader when the stream (more than 1023 bytes, whole records) starts with a valid
    // header; the stream is moved back to 0.
    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    // Keeps the stream and lists it, then closes it.
    void Open(ICOByteStream* stream, int mode) override;
    // The received bytes go to the current target, closed when final.
    void OnOutput(const uint8_t* data, int32_t size, bool final) override;

    // Whether the record's checksum and magic are those of a header this reader reads.
    static bool IsValidHeader(const uint8_t* record);
    static void ReadHeader(const uint8_t* record, TarHeaderFields* fields);

private:
    ~CUnarchiveTar() override = default;
};

// A reader for decompressed bytes that start with a valid tar header (at least 512 bytes);
// null otherwise. One reference for the caller.
CUnarchiveTar* CreateTarReader(const uint8_t* bytes, int32_t n);
