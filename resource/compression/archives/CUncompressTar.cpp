/*
 * Decodes one compressed stream and, when the output is a tar archive, lists or unpacks it piece
 * by piece. Open, ExtractAll and ExtractFile each set m_mode and call DecodeAll, which restarts
 * the stream and feeds the decompressor; the output comes back through OnOutput, which acts
 * according to m_mode. Tar headers and data may be split anywhere between pieces, so
 * ProcessInnerRecords keeps its place in member fields that DecodeAll clears. A folder target
 * receives the archive's files only if m_innerTar is already set, so a preview or listing by Open
 * has to come before ExtractAll.
 */
#include "resource/compression/archives/CUncompressTar.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "resource/compression/framework/CodecFactory.h"

namespace {

// The path's components joined by "/" in lower case: entries match without regard to case.
std::string InnerPathKey(const std::string& path)
{
    std::vector<std::string> components;
    std::string key;
    // A path that cannot be split gives an empty key.
    if (!SplitArchivePath(path.data(), path.size(), components))
        return key;
    for (const std::string& component : components) {
        if (!key.empty())
            key.push_back('/');
        // "Docs/ReadMe" gives "docs/readme". The cast to unsigned char is needed because tolower
        // is undefined for negative values other than EOF, which a signed char can hold in
        // non-ASCII names.
        for (char c : component)
            key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    return key;
}

} // namespace

// A null or empty name, or a factory that answers null, leaves no decompressor, and DecodeAll then
// returns at once. The decompressor is owned here and reports its output back to this object.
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
    // Open chooses between listing and preview by this flag, so it has to be set before any Open
    // that the base call leads to.
    m_archive = value2 == 1 && value3 == 0;
    if (m_decompressor != nullptr)
        m_decompressor->SetBlockNotify(m_archive);
    // value1 carries a stream pointer as an integer; 0 means no target.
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
        // An inner archive cut inside a header or an entry's data.
        if (m_mode == kModeListingInner && (m_innerPadding > 0 || !m_header.empty()))
            m_flag = false;
        VerifyChecksum(true);
    } else if (mode == 0) {
        // The first kilobyte tells whether the data is a tar archive.
        m_mode = kModePreview;
        DecodeAll();
    }
    // From here on, output that arrives outside a pass is only counted, not interpreted.
    m_mode = kModeNone;
    stream->Close(nullptr, COCloseAction::Keep);
}

// Runs one pass over the whole stream. A folder target is unpacked into when the data is a known
// tar archive; a file target receives the raw decompressed bytes even then. A null target decodes
// without writing anything.
bool CUncompressTar::ExtractAll(ICOByteStream* target)
{
    if (m_error || !m_stream)
        return false;
    m_extractTarget = target;
    if (target != nullptr && target->IsFolder() && !m_innerTar) {
        std::string name = m_entryName.empty() ? std::string(m_stream->GetFileName()) : m_entryName;
        size_t dot = name.rfind('.');
        // Without a stored entry name the last extension is dropped: "notes.txt.gz" gives
        // "notes.txt". A name whose only dot comes first is kept whole.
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
    m_extracted.clear();
    m_pendingLinks.clear();
    m_incomplete = false;
    DecodeAll();
    // The mode is still kModeExtractAll only if no corrupt record stopped the pass. Leftover
    // padding or a partly filled header then means the archive ended too early.
    if (m_mode == kModeExtractAll && bool(m_innerTar) && (m_innerPadding > 0 || !m_header.empty()))
        m_incomplete = true;
    // An archive that ends inside an entry leaves its file open, so it is closed here.
    FinishInnerFile();
    if (!counted)
        VerifyChecksum(true);
    // Each link is written by another decoding pass, which resets the checksum and the total, so
    // this comes after the checksum step. Folder times come last because writing the links changes
    // the folders again.
    WritePendingLinks();
    FinishInnerFolders();
    m_mode = kModeNone;
    m_stream->Close(nullptr, COCloseAction::Keep);
    m_extractTarget = nullptr;
    return !m_error && !m_incomplete;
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

// Decodes the stream from its start and lets OnOutput pick out the entry's bytes, since compressed
// data offers no direct jump to an offset. It succeeds only if m_remaining has come down to 0, so
// an entry cut short fails.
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

// Starts every pass from the same state, so passes can follow each other. m_innerTar, m_incomplete
// and the lists of extracted files, folders and links are left alone, because they have to outlive
// the passes that WritePendingLinks adds.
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
    m_innerMeta = false;
    m_headers = CTarHeaderReader();
    // Streams shorter than their header and trailer decode nothing.
    int64_t left = m_stream->GetSize() - GetHeaderSize() - GetTrailerSize();
    if (m_mode == kModePreview)
        left = std::min<int64_t>(left, 1024 - GetTrailerSize());
    std::vector<uint8_t> piece;
    // Only the bytes between header and trailer are fed: a 1000-byte stream with a 10-byte header
    // and an 8-byte trailer gives 982. The loop also ends when the decompressor stops running or
    // the stream has no more to read.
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

// Receives each decompressed piece. The total, the checksum and the forward notifier are served in
// every mode, so they stay right even after the tar parsing has given up. m_offset is the position
// of the piece's first byte until the last line moves it on.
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
        // Only output at offset 0 can hold the first tar header, so later pieces are not tested.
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
        // The entry's end, m_skip + m_remaining, stays fixed while both change. For 1000 bytes at
        // offset 512 and pieces of 1024, the first piece gives 512 bytes and leaves m_skip 1024
        // and m_remaining 488; the second gives the last 488.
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

// Walks a piece as alternating headers and entry data. Either may begin in one piece and end in a
// later one: m_header collects a partial header, and m_innerPadding says how much of the current
// entry is still to come.
void CUncompressTar::ProcessInnerRecords(const uint8_t* data, int32_t size)
{
    int32_t at = 0;
    while (at < size && m_mode != kModeNone) {
        if (m_innerPadding > 0) {
            PassInnerData(data, size, at);
            continue;
        }
        auto take =
            int32_t(std::min<size_t>(CUnarchiveTar::kRecordSize - m_header.size(), size_t(size - at)));
        m_header.insert(m_header.end(), data + at, data + at + take);
        at += take;
        if (m_header.size() < size_t(CUnarchiveTar::kRecordSize))
            continue;
        // at already stands behind the header, so this is where the entry's data begins in the
        // whole decompressed output, the offset that ExtractFile later looks for.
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
        TarRecord record = m_headers.Read(m_header.data(), fields);
        m_header.clear();
        if (record == TarRecord::Filler)
            continue;
        if (record == TarRecord::Corrupt) {
            // Nothing after a corrupt header can be trusted to be a header.
            m_flag = false;
            m_incomplete = true;
            m_mode = kModeNone;
            return;
        }
        int64_t dataSize = fields.folder ? 0 : fields.size;
        m_innerData = dataSize;
        // Data is padded to whole records: with 512-byte records, 700 bytes of data occupy 1024. A
        // size too close to the 64-bit limit is left unrounded, since the addition would overflow.
        m_innerPadding = dataSize > INT64_MAX - CUnarchiveTar::kRecordSize
                             ? dataSize
                             : (dataSize + CUnarchiveTar::kRecordSize - 1) / CUnarchiveTar::kRecordSize *
                                   CUnarchiveTar::kRecordSize;
        m_innerMeta = record == TarRecord::Meta;
        if (m_innerMeta)
            m_meta.clear();
        else if (m_mode == kModeListingInner && !ListTarEntry(fields, dataOffset))
            m_flag = false;
        else if (m_mode == kModeExtractAll)
            ExtractInnerEntry(fields, dataOffset);
        // An entry without data never reaches PassInnerData, so it is finished here; otherwise an
        // empty file would stay open.
        if (m_innerPadding == 0)
            FinishInnerRecord();
    }
}

void CUncompressTar::PassInnerData(const uint8_t* data, int32_t size, int32_t& at)
{
    auto take = int32_t(std::min<int64_t>(m_innerPadding, size - at));
    // The entry's own bytes come before the padding, so the padding is passed over but not
    // written. Bytes of an entry that has neither an open file nor metadata are dropped the same
    // way.
    auto own = int32_t(std::min<int64_t>(m_innerData, take));
    if (own > 0 && m_innerMeta)
        m_meta.insert(m_meta.end(), data + at, data + at + own);
    else if (own > 0 && bool(m_innerFile))
        m_innerFile->Write(data + at, 1, uint32_t(own));
    m_innerData -= own;
    m_innerPadding -= take;
    at += take;
    if (m_innerPadding == 0)
        FinishInnerRecord();
}

void CUncompressTar::FinishInnerRecord()
{
    if (!m_innerMeta) {
        FinishInnerFile();
        return;
    }
    m_innerMeta = false;
    // The gathered data changes how the following header is read, so a failure here ends the
    // parsing just as a corrupt header does.
    if (!m_headers.ApplyMeta(m_meta.data(), m_meta.size())) {
        m_flag = false;
        m_incomplete = true;
        m_mode = kModeNone;
    }
}

// Creates the folders on the entry's path and opens its file; the data follows through
// PassInnerData. Returning early skips an entry without disturbing the parsing, because its length
// is already set.
void CUncompressTar::ExtractInnerEntry(const TarHeaderFields& fields, int64_t dataOffset)
{
    if (fields.type == TarEntryType::Special)
        return;
    if (fields.type == TarEntryType::Unsupported || fields.type == TarEntryType::SymbolicLink) {
        m_incomplete = true;
        return;
    }
    std::vector<std::string> components;
    if (!SplitArchivePath(fields.name.data(), fields.name.size(), components))
        return;
    RefPtr<ICOByteStream> folder(m_extractTarget.Get());
    size_t folders = fields.folder ? components.size() : components.size() - 1;
    for (size_t i = 0; i < folders && bool(folder); ++i)
        folder =
            RefPtr<ICOByteStream>::Adopt(folder->CreateChild(components[i].c_str(), COChildKind::Folder));
    CODateTime time = UnixSecondsToTime(fields.mtime);
    if (!folder || fields.folder) {
        if (bool(folder) && time.year != 0)
            m_innerFolders.emplace_back(folder, time);
        return;
    }
    // The named file's data has already gone by in this pass, so only its place is noted. A link
    // to a name not extracted so far marks the run incomplete.
    if (fields.type == TarEntryType::HardLink) {
        auto found = m_extracted.find(InnerPathKey(fields.linkName));
        if (found == m_extracted.end()) {
            m_incomplete = true;
            return;
        }
        m_pendingLinks.push_back(
            {folder, components.back(), found->second.first, found->second.second, time});
        return;
    }
    m_innerFile =
        RefPtr<ICOByteStream>::Adopt(folder->CreateChild(components.back().c_str(), COChildKind::File));
    m_innerTime = time;
    // A later file with the same key replaces the earlier one, so a hard link refers to the latest
    // file before it.
    m_extracted[InnerPathKey(fields.name)] = {dataOffset, fields.size};
}

void CUncompressTar::WritePendingLinks()
{
    std::vector<PendingLink> links;
    links.swap(m_pendingLinks);
    for (PendingLink& link : links) {
        if (m_error)
            break;
        RefPtr<ICOByteStream> file =
            RefPtr<ICOByteStream>::Adopt(link.folder->CreateChild(link.name.c_str(), COChildKind::File));
        if (!file) {
            m_incomplete = true;
            continue;
        }
        CArchiveEntry linked;
        linked.dataOffset = link.dataOffset;
        linked.dataSize = link.dataSize;
        if (!ExtractFile(&linked, file.Get(), 0))
            m_incomplete = true;
        file->Close(nullptr, COCloseAction::Keep);
        if (link.time.year != 0)
            file->SetTimes(&link.time, nullptr, nullptr);
    }
}

void CUncompressTar::FinishInnerFile()
{
    if (!m_innerFile)
        return;
    m_innerFile->Close(nullptr, COCloseAction::Keep);
    // Year 0 stands for no time. The time is set after closing so that it is not moved by the
    // writing.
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
