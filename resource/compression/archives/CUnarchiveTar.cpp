#include "resource/compression/archives/CUnarchiveTar.h"

#include <cctype>
#include <new>

#include "resource/module/LQNumberText.h"

namespace {

constexpr int kTarNameField = 100;
constexpr int kTarSizeAt = 124;
constexpr int kTarMtimeAt = 136;
constexpr int kTarChecksumAt = 148;
constexpr int kTarTypeAt = 156;
constexpr int kTarMagicAt = 257;

// The octal digits at the start of a field, at most its width, in 64 bits (sizes pass 4 GiB).
int64_t TarOctalField(const uint8_t* field, int width)
{
    int64_t value = 0;
    for (int i = 0; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        if (value > (INT64_MAX >> 3))
            return INT64_MAX;
        value = value * 8 + (field[i] - '0');
    }
    return value;
}

bool TarMagicMatches(const uint8_t* magic, const char* expected)
{
    // Compared without regard to case, up to the first 0 byte of the field.
    for (int i = 0; i < 8; ++i) {
        if (magic[i] == 0)
            return expected[i] == '\0' || i >= 7;
        if (expected[i] == '\0' ||
            std::tolower(magic[i]) != std::tolower(static_cast<unsigned char>(expected[i])))
            return false;
    }
    return true;
}

} // namespace

bool CUnarchiveTar::IsValidHeader(const uint8_t* record)
{
    int sum = 256;
    for (int i = 0; i < kRecordSize; ++i) {
        if (i >= kTarChecksumAt && i < kTarTypeAt)
            continue;
        sum += static_cast<int8_t>(record[i]);
    }
    int digits = 0;
    while (digits < 8 && record[kTarChecksumAt + digits] >= '0' && record[kTarChecksumAt + digits] <= '7')
        ++digits;
    const auto* field = reinterpret_cast<const char*>(record + kTarChecksumAt);
    if (digits == 0 || OctalTextToInt(field, digits) != sum)
        return false;
    const uint8_t* magic = record + kTarMagicAt;
    // "ustar  " and "gnutar " are read; the POSIX "ustar\0" "00" is not.
    return TarMagicMatches(magic, "ustar  ") || TarMagicMatches(magic, "gnutar ");
}

void CUnarchiveTar::ReadHeader(const uint8_t* record, TarHeaderFields* fields)
{
    int length = 0;
    while (length < kTarNameField && record[length] != 0)
        ++length;
    fields->name.assign(reinterpret_cast<const char*>(record), size_t(length));
    fields->size = TarOctalField(record + kTarSizeAt, 12);
    fields->mtime = TarOctalField(record + kTarMtimeAt, 12);
    fields->folder = record[kTarTypeAt] == '5';
}

bool CUnarchiveTar::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (stream == nullptr || fresh == nullptr)
        return false;
    int64_t size = stream->GetSize();
    if (size <= 1023 || size % kRecordSize != 0)
        return false;
    uint8_t record[kRecordSize];
    uint32_t read = stream->Read(record, 1, kRecordSize);
    stream->Seek(0);
    if (read != uint32_t(kRecordSize) || !IsValidHeader(record))
        return false;
    *fresh = new (std::nothrow) CUnarchiveTar(size);
    return *fresh != nullptr;
}

void CUnarchiveTar::Open(ICOByteStream* stream, int mode)
{
    CUncompressBase::Open(stream, mode);
    if (stream == nullptr)
        return;
    // Readers made for decompressed bytes have no size of their own: the stream's counts.
    int64_t total = m_totalSize > 0 ? m_totalSize : stream->GetSize();
    uint8_t record[kRecordSize];
    int64_t offset = 0;
    stream->Seek(0);
    while (offset < total) {
        if (stream->Read(record, 1, kRecordSize) != uint32_t(kRecordSize))
            break;
        offset += kRecordSize;
        TarHeaderFields fields;
        ReadHeader(record, &fields);
        if (fields.name.empty())
            continue;
        int64_t dataSize = fields.folder ? 0 : fields.size;
        int64_t padded = (dataSize + kRecordSize - 1) / kRecordSize * kRecordSize;
        // An entry whose data passes the end of the archive ends the listing.
        if (dataSize < 0 || padded > total - offset)
            break;
        ListTarEntry(fields.name, fields.folder, fields.size, fields.mtime, offset);
        offset += padded;
        if (padded > 0)
            stream->Seek(offset);
    }
    stream->Close(nullptr, COCloseAction::Keep);
}

void CUnarchiveTar::OnOutput(const uint8_t* data, int32_t size, bool final)
{
    CUncompressBase::OnOutput(data, size, final);
}

CUnarchiveTar* CreateTarReader(const uint8_t* bytes, int32_t n)
{
    if (bytes == nullptr || n < CUnarchiveTar::kRecordSize || !CUnarchiveTar::IsValidHeader(bytes))
        return nullptr;
    return new (std::nothrow) CUnarchiveTar(0);
}
