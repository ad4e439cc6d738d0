#include "resource/compression/archives/CUncompressTar.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "resource/compression/framework/CodecFactory.h"

CUncompressTar::CUncompressTar(int64_t totalSize, const char* decompressorName) : CUncompressBase(totalSize)
{
    if (decompressorName != nullptr && decompressorName[0] != '\0') {
        m_decompressor.reset(CreateDecompressor(decompressorName));
        if (m_decompressor != nullptr)
            m_decompressor->SetNotifier(this);
    }
}

CUncompressTar::~CUncompressTar() = default;

IQXVObject* CUncompressTar::Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3)
{
    m_archive = value2 == 1 && value3 == 0;
    if (m_decompressor != nullptr)
        m_decompressor->SetBlockNotify(m_archive);
    m_listingTarget = reinterpret_cast<ICOByteStream*>(value1);
    return CUncompressBase::Parse(stream, value1, value2, value3);
}

void CUncompressTar::Open(ICOByteStream* stream, int mode)
{
    CUncompressBase::Open(stream, mode);
    if (stream == nullptr)
        return;
    if (m_archive) {
        m_mode = kModeListing;
        DecodeAll();
        VerifyChecksum(true);
    } else if (mode == 0) {
        // The first kilobyte tells whether the data is a tar archive.
        m_mode = kModePreview;
        DecodeAll();
    }
    m_mode = kModeNone;
    stream->Close(nullptr, COCloseAction::Keep);
}

bool CUncompressTar::ExtractAll(ICOByteStream* target)
{
    if (m_error || !m_stream)
        return false;
    m_extractTarget = target;
    if (target != nullptr && target->IsFolder() && !m_innerTar) {
        std::string name = m_entryName.empty() ? std::string(m_stream->GetFileName()) : m_entryName;
        size_t dot = name.rfind('.');
        if (m_entryName.empty() && dot != std::string::npos && dot > 0)
            name.resize(dot);
        m_extractTarget = RefPtr<ICOByteStream>::Adopt(
            target->CreateChild(name.empty() ? "data" : name.c_str(), COChildKind::File));
        if (!m_extractTarget)
            return false;
    }
    bool counted = m_total > 0;
    m_mode = kModeExtractAll;
    m_innerFolders.clear();
    DecodeAll();
    FinishInnerFile();
    FinishInnerFolders();
    if (!counted)
        VerifyChecksum(true);
    m_mode = kModeNone;
    m_stream->Close(nullptr, COCloseAction::Keep);
    m_extractTarget = nullptr;
    return !m_error;
}

bool CUncompressTar::Extract(CArchiveEntry* entry, ICOByteStream* target)
{
    if (m_error || entry == nullptr || target == nullptr)
        return false;
    if (entry == &m_root)
        return ExtractAll(target);
    return CUncompressBase::Extract(entry, target);
}

void CUncompressTar::EndExtract(ICOByteStream*)
{
    if (bool(m_listingTarget) && !m_listingTarget->IsFolder())
        m_listingTarget->Close(nullptr, COCloseAction::Keep);
    m_listingTarget = nullptr;
}

bool CUncompressTar::ExtractFile(CArchiveEntry* entry, ICOByteStream* target, int64_t)
{
    if (m_error || entry == nullptr || target == nullptr)
        return false;
    m_skip = entry->dataOffset;
    m_remaining = entry->dataSize;
    m_extractTarget = target;
    m_mode = kModeExtractFile;
    DecodeAll();
    m_mode = kModeNone;
    m_extractTarget = nullptr;
    return m_remaining == 0 && !m_error;
}

void CUncompressTar::DecodeAll()
{
    if (m_decompressor == nullptr || !m_stream)
        return;
    m_stream->Open(nullptr);
    m_stream->Seek(GetHeaderSize());
    m_decompressor->Reset(0);
    m_checksum = GetChecksumStart();
    m_total = 0;
    m_offset = 0;
    m_header.clear();
    m_innerPadding = m_innerData = 0;
    // Streams shorter than their header and trailer decode nothing.
    int64_t left = m_stream->GetSize() - GetHeaderSize() - GetTrailerSize();
    if (m_mode == kModePreview)
        left = std::min<int64_t>(left, 1024 - GetTrailerSize());
    std::vector<uint8_t> piece;
    while (left > 0 && m_decompressor->GetState() == CLQUncompress::kRunning) {
        auto count = uint32_t(std::min<int64_t>(left, kCopyPiece));
        piece.resize(count);
        uint32_t read = m_stream->Read(piece.data(), 1, count);
        if (read == 0)
            break;
        m_decompressor->Write(piece.data(), int32_t(read));
        left -= read;
    }
    m_decompressor->Finish();
}

void CUncompressTar::OnOutput(const uint8_t* data, int32_t size, bool final)
{
    if (size < 0)
        size = 0;
    m_total += size;
    UpdateChecksum(data, size);
    if (m_forward != nullptr)
        m_forward->OnOutput(data, size, final);
    switch (m_mode) {
    case kModePreview:
        if (m_offset == 0 && !m_innerTar)
            m_innerTar = RefPtr<CUnarchiveTar>::Adopt(CreateTarReader(data, size));
        break;
    case kModeListing:
    case kModeListingInner:
        ProcessInnerRecords(data, size);
        break;
    case kModeExtractAll:
        if (bool(m_innerTar) && bool(m_extractTarget) && m_extractTarget->IsFolder()) {
            ProcessInnerRecords(data, size);
        } else if (bool(m_extractTarget)) {
            if (size > 0)
                m_extractTarget->Write(data, 1, uint32_t(size));
            if (final)
                m_extractTarget->Close(nullptr, COCloseAction::Keep);
        }
        break;
    case kModeExtractFile: {
        // The part of this piece inside the entry's data.
        int64_t from = std::max<int64_t>(m_skip, m_offset);
        int64_t to = std::min<int64_t>(m_skip + m_remaining, m_offset + size);
        if (to > from && bool(m_extractTarget)) {
            m_extractTarget->Write(data + (from - m_offset), 1, uint32_t(to - from));
            m_remaining -= to - from;
            m_skip = to;
        }
        break;
    }
    case kModeNone:
        break;
    }
    m_offset += size;
}

void CUncompressTar::ProcessInnerRecords(const uint8_t* data, int32_t size)
{
    int32_t at = 0;
    while (at < size) {
        if (m_innerPadding > 0) {
            auto take = int32_t(std::min<int64_t>(m_innerPadding, size - at));
            auto own = int32_t(std::min<int64_t>(m_innerData, take));
            if (own > 0 && bool(m_innerFile))
                m_innerFile->Write(data + at, 1, uint32_t(own));
            m_innerData -= own;
            m_innerPadding -= take;
            at += take;
            if (m_innerPadding == 0)
                FinishInnerFile();
            continue;
        }
        auto take =
            int32_t(std::min<size_t>(CUnarchiveTar::kRecordSize - m_header.size(), size_t(size - at)));
        m_header.insert(m_header.end(), data + at, data + at + take);
        at += take;
        if (m_header.size() < size_t(CUnarchiveTar::kRecordSize))
            continue;
        int64_t dataOffset = m_offset + at;
        if (m_mode == kModeListing) {
            // The first record decides whether the data is a tar archive at all.
            if (!CUnarchiveTar::IsValidHeader(m_header.data())) {
                m_mode = kModeNone;
                m_header.clear();
                return;
            }
            m_innerTar = RefPtr<CUnarchiveTar>::Adopt(new (std::nothrow) CUnarchiveTar(0));
            m_mode = kModeListingInner;
        }
        TarHeaderFields fields;
        CUnarchiveTar::ReadHeader(m_header.data(), &fields);
        m_header.clear();
        if (fields.name.empty())
            continue;
        int64_t dataSize = fields.folder ? 0 : fields.size;
        m_innerData = dataSize;
        m_innerPadding = dataSize > INT64_MAX - CUnarchiveTar::kRecordSize
                             ? dataSize
                             : (dataSize + CUnarchiveTar::kRecordSize - 1) / CUnarchiveTar::kRecordSize *
                                   CUnarchiveTar::kRecordSize;
        if (m_mode == kModeListingInner) {
            ListTarEntry(fields.name, fields.folder, fields.size, fields.mtime, dataOffset);
        } else if (m_mode == kModeExtractAll) {
            std::vector<std::string> components;
            if (SplitArchivePath(fields.name.data(), fields.name.size(), components)) {
                RefPtr<ICOByteStream> folder(m_extractTarget.Get());
                size_t folders = fields.folder ? components.size() : components.size() - 1;
                for (size_t i = 0; i < folders && bool(folder); ++i)
                    folder = RefPtr<ICOByteStream>::Adopt(
                        folder->CreateChild(components[i].c_str(), COChildKind::Folder));
                CODateTime time = UnixSecondsToTime(fields.mtime);
                if (bool(folder) && fields.folder && time.year != 0)
                    m_innerFolders.emplace_back(folder, time);
                if (bool(folder) && !fields.folder) {
                    m_innerFile = RefPtr<ICOByteStream>::Adopt(
                        folder->CreateChild(components.back().c_str(), COChildKind::File));
                    m_innerTime = time;
                }
            }
        }
        if (m_innerPadding == 0)
            FinishInnerFile();
    }
}

void CUncompressTar::FinishInnerFile()
{
    if (!m_innerFile)
        return;
    m_innerFile->Close(nullptr, COCloseAction::Keep);
    if (m_innerTime.year != 0)
        m_innerFile->SetTimes(&m_innerTime, nullptr, nullptr);
    m_innerFile = nullptr;
}

void CUncompressTar::FinishInnerFolders()
{
    for (auto& [folder, time] : m_innerFolders) {
        folder->Close(nullptr, COCloseAction::Keep);
        folder->SetTimes(&time, nullptr, nullptr);
    }
    m_innerFolders.clear();
}
