#include "resource/compression/archives/CUnarchiveTar.h"

#include <new>
#include <vector>

namespace {

// Whether the stream from its position on holds zero bytes only: an archive with no
// entries, as tar writes one for an empty file list.
bool IsAllZeroTail(ICOByteStream* stream)
{
    uint8_t piece[4096];
    while (uint32_t read = stream->Read(piece, 1, sizeof(piece))) {
        for (uint32_t i = 0; i < read; ++i) {
            if (piece[i] != 0)
                return false;
        }
    }
    return true;
}

bool IsZeroRecord(const uint8_t* record)
{
    for (int i = 0; i < CUnarchiveTar::kRecordSize; ++i) {
        if (record[i] != 0)
            return false;
    }
    return true;
}

} // namespace

bool CUnarchiveTar::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (stream == nullptr || fresh == nullptr)
        return false;
    int64_t size = stream->GetSize();
    if (size <= 1023 || size % kRecordSize != 0)
        return false;
    uint8_t record[kRecordSize];
    uint32_t read = stream->Read(record, 1, kRecordSize);
    bool accepted = read == uint32_t(kRecordSize) &&
                    (IsValidHeader(record) || (IsZeroRecord(record) && IsAllZeroTail(stream)));
    stream->Seek(0);
    if (!accepted)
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
    CTarHeaderReader headers;
    std::vector<uint8_t> meta;
    uint8_t record[kRecordSize];
    int64_t offset = 0;
    stream->Seek(0);
    while (offset < total) {
        if (stream->Read(record, 1, kRecordSize) != uint32_t(kRecordSize)) {
            m_flag = false; // a record cut by the end of the stream
            break;
        }
        offset += kRecordSize;
        TarHeaderFields fields;
        TarRecord kind = headers.Read(record, fields);
        if (kind == TarRecord::Filler)
            continue;
        int64_t dataSize = fields.folder ? 0 : fields.size;
        // Data passing the end of the archive: a cut or corrupt archive, read no further.
        if (kind == TarRecord::Corrupt || dataSize > total - offset) {
            m_flag = false;
            break;
        }
        int64_t padded = (dataSize + kRecordSize - 1) / kRecordSize * kRecordSize;
        if (kind == TarRecord::Meta) {
            meta.assign(size_t(dataSize) + 1, 0);
            if (stream->Read(meta.data(), 1, uint32_t(dataSize)) != uint32_t(dataSize) ||
                !headers.ApplyMeta(meta.data(), size_t(dataSize))) {
                m_flag = false;
                break;
            }
        } else if (!ListTarEntry(fields, offset)) {
            m_flag = false;
        }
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
