/*
 * Holds what the archive readers share: a tree of entries filled while a stream is listed, and the
 * copying of entry data from that stream to targets. Parse calls the virtual Open, where a reader
 * walks its format and adds entries through ListTarEntry or AddEntry, which record offsets and
 * sizes but no data. Extract later walks the tree and seeks the kept stream to those offsets, so a
 * stream must have been opened first. OnOutput is a separate path that pushes received bytes to
 * the current target.
 */
#include "resource/compression/archives/CUncompressBase.h"

#include <vector>

#include "CO/ICOPlatform.h"
#include "common/runtime/LQPlatformHolder.h"

CUncompressBase::CUncompressBase(int64_t totalSize) : m_totalSize(totalSize)
{
    m_root.kind = CArchiveEntry::kFolder;
}

CUncompressBase::~CUncompressBase() = default;

IQXVObject* CUncompressBase::Parse(ICOByteStream* stream, uintptr_t, uintptr_t, uintptr_t)
{
    // The caller gets a reference of its own, besides the one the creator holds.
    AddRef();
    Open(stream, 0);
    return this;
}

void CUncompressBase::Open(ICOByteStream* stream, int)
{
    m_stream = stream;
}

bool CUncompressBase::ExtractAll(ICOByteStream* target)
{
    return Extract(&m_root, target);
}

bool CUncompressBase::Extract(CArchiveEntry* entry, ICOByteStream* target)
{
    if (entry == nullptr || target == nullptr || !m_stream)
        return false;
    // The tar reader closes the stream once it is listed, so it is opened again for the copy.
    m_stream->Open(nullptr);
    bool done = ExtractEntryInto(entry, target);
    m_stream->Close(nullptr, COCloseAction::Keep);
    return done;
}

bool CUncompressBase::ExtractEntryInto(CArchiveEntry* entry, ICOByteStream* target)
{
    // A zero year means no time is known, as UnixSecondsToTime leaves it without a platform; the
    // target then keeps its own.
    bool timed = entry->time.year != 0;
    // A symbolic link is no file: nothing is made for it, and the extraction is incomplete.
    if (entry->kind == CArchiveEntry::kSymbolicLink)
        return false;
    if (entry->kind == CArchiveEntry::kFolder) {
        if (!target->IsFolder())
            return false;
        // The nameless root stands for the target itself.
        RefPtr<ICOByteStream> folder =
            entry->name.empty()
                ? RefPtr<ICOByteStream>(target)
                : RefPtr<ICOByteStream>::Adopt(target->CreateChild(entry->name.c_str(), COChildKind::Folder));
        if (!folder)
            return false;
        bool done = true;
        // The recursive call stands before "&& done", so one failed child makes the result false
        // but its siblings are still extracted.
        for (const std::unique_ptr<CArchiveEntry>& child : entry->GetChildren())
            done = ExtractEntryInto(child.get(), folder.Get()) && done;
        // The time is set after the children are written, since adding them can change a folder's
        // time. The root is left out because its target belongs to the caller.
        if (!entry->name.empty()) {
            folder->Close(nullptr, COCloseAction::Keep);
            if (timed)
                folder->SetTimes(&entry->time, nullptr, nullptr);
        }
        return done;
    }
    // A target that is not a folder receives the data itself, and the entry's name is not used.
    RefPtr<ICOByteStream> file =
        target->IsFolder()
            ? RefPtr<ICOByteStream>::Adopt(target->CreateChild(entry->name.c_str(), COChildKind::File))
            : RefPtr<ICOByteStream>(target);
    if (!file)
        return false;
    bool done = ExtractFile(entry, file.Get(), 0);
    file->Close(nullptr, COCloseAction::Keep);
    if (timed)
        file->SetTimes(&entry->time, nullptr, nullptr);
    return done;
}

bool CUncompressBase::ExtractFile(CArchiveEntry* entry, ICOByteStream* target, int64_t base)
{
    if (entry == nullptr || target == nullptr || !m_stream)
        return false;
    m_stream->Seek(base + entry->dataOffset);
    std::vector<uint8_t> piece;
    int64_t left = entry->dataSize;
    // A short read only lowers what is left, while a read of 0 before the end fails and leaves the
    // bytes already written in the target. With full reads, 5000000 bytes go as 2097152, 2097152
    // and 805696.
    while (left > 0) {
        auto count = uint32_t(left < kCopyPiece ? left : kCopyPiece);
        piece.resize(count);
        uint32_t read = m_stream->Read(piece.data(), 1, count);
        if (read == 0)
            return false;
        target->Write(piece.data(), 1, read);
        left -= read;
    }
    return true;
}

void CUncompressBase::OnOutput(const uint8_t* data, int32_t size, bool final)
{
    if (m_target == nullptr)
        return;
    if (size > 0)
        m_target->Write(data, 1, uint32_t(size));
    if (final)
        m_target->Close(nullptr, COCloseAction::Keep);
}

CArchiveEntry* CUncompressBase::AddEntry(const char* path, size_t length, int16_t kind)
{
    std::vector<std::string> components;
    if (!SplitArchivePath(path, length, components))
        return nullptr;
    CArchiveEntry* folder = &m_root;
    // Stops before the last component: "a/b/c.txt" walks or makes "a" and "b", and "c.txt" is
    // handled below. An entry first listed as something else becomes a folder once a path runs
    // through it.
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        CArchiveEntry* next = folder->FindChild(components[i]);
        if (next == nullptr)
            next = folder->AddChild(components[i], CArchiveEntry::kFolder);
        else
            next->kind = CArchiveEntry::kFolder;
        if (next == nullptr)
            return nullptr;
        folder = next;
    }
    // A folder listed again (or after its files) keeps its entry and children.
    CArchiveEntry* entry = folder->FindChild(components.back());
    if (entry == nullptr)
        return folder->AddChild(components.back(), kind);
    entry->kind = kind;
    return entry;
}

bool CUncompressBase::ListTarEntry(const TarHeaderFields& fields, int64_t dataOffset)
{
    int16_t kind = CArchiveEntry::kFile;
    int64_t size = fields.size;
    switch (fields.type) {
    case TarEntryType::File:
        break;
    case TarEntryType::Folder:
        kind = CArchiveEntry::kFolder;
        size = 0;
        break;
    case TarEntryType::HardLink: {
        // The same file under a second name: the data is the named entry's.
        CArchiveEntry* target = FindEntry(fields.linkName);
        if (target == nullptr || target->kind != CArchiveEntry::kFile)
            return false;
        size = target->size;
        dataOffset = target->dataOffset;
        break;
    }
    case TarEntryType::SymbolicLink:
        kind = CArchiveEntry::kSymbolicLink;
        size = 0;
        break;
    case TarEntryType::Special:
        return true;
    case TarEntryType::Unsupported:
        return false;
    }
    CArchiveEntry* entry = AddEntry(fields.name.data(), fields.name.size(), kind);
    if (entry == nullptr)
        return true;
    // When a path is listed twice, AddEntry gives back the same node, so the later header's values
    // replace the earlier ones.
    entry->size = size;
    entry->dataSize = size;
    entry->dataOffset = dataOffset;
    // Cleared for other kinds, because a reused node may still hold the target of an earlier link.
    entry->linkTarget = kind == CArchiveEntry::kSymbolicLink ? fields.linkName : std::string();
    entry->time = UnixSecondsToTime(fields.mtime);
    entry->unixSeconds = fields.mtime;
    return true;
}

CArchiveEntry* CUncompressBase::FindEntry(const std::string& path)
{
    std::vector<std::string> components;
    if (!SplitArchivePath(path.data(), path.size(), components))
        return nullptr;
    CArchiveEntry* entry = &m_root;
    for (const std::string& component : components) {
        entry = entry->FindChild(component);
        if (entry == nullptr)
            return nullptr;
    }
    return entry;
}

CODateTime CUncompressBase::UnixSecondsToTime(int64_t seconds)
{
    CODateTime time{};
    if (ICOPlatform* platform = GetPlatformHolder().GetPlatform())
        platform->UnixTimeToDateTime(seconds, &time);
    return time;
}
