#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOByteStream.h"
#include "PA/IPAParser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/compression/archives/CArchiveEntry.h"
#include "resource/compression/archives/CTarHeaderReader.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"

// The base of the archive readers: the entry tree, listed from an archive stream, and its
// extraction into byte-stream targets (a folder or a file). Counted: one reference for the
// creator. The root entry is a nameless folder holding the archive's top-level entries, so
// archives with several of them keep all.
class CUncompressBase : public CLQRefCountImpl<CUncompressBase, CLQObjectImpl<IPAParser>>,
                        public CLQUncompressNotifier
{
    friend CLQRefCountImpl<CUncompressBase, CLQObjectImpl<IPAParser>>;

public:
    // The largest piece copied at a time.
    static constexpr int32_t kCopyPiece = 2097152;

    explicit CUncompressBase(int64_t totalSize);
    CUncompressBase(const CUncompressBase&) = delete;
    CUncompressBase& operator=(const CUncompressBase&) = delete;

    bool Probe(ICOByteStream*, IPAParser**) override { return false; }
    bool AcceptName(ICOByteStream*, IPAParser**) override { return false; }
    bool IsUsable() override { return GetFlag(); }
    // Lists the stream; answers this reader with a reference for the caller.
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    virtual bool GetFlag() { return m_flag; }
    // Keeps the stream (a reference); readers list it here.
    virtual void Open(ICOByteStream* stream, int mode);
    virtual bool ExtractAll(ICOByteStream* target);
    // The entry (a file, or a folder with everything under it) into the target: a folder
    // gets a child of the entry's name, a file target the data. False when refused.
    virtual bool Extract(CArchiveEntry* entry, ICOByteStream* target);
    virtual void EndExtract(ICOByteStream*) {}
    virtual CArchiveEntry* GetRoot() { return &m_root; }
    virtual void UpdateChecksum(const uint8_t*, int32_t) {}
    // Copies the entry's data, from base + its offset in the stream, to the target.
    virtual bool ExtractFile(CArchiveEntry* entry, ICOByteStream* target, int64_t base);

    // Decompressed output goes to the current target, which is closed when final.
    void OnOutput(const uint8_t* data, int32_t size, bool final) override;
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }

protected:
    virtual ~CUncompressBase();

    // Adds an entry for the path while listing; null when the path is refused (see
    // SplitArchivePath) or memory runs out. Folders on the way are made or reused.
    CArchiveEntry* AddEntry(const char* path, size_t length, int16_t kind);
    // Lists one tar entry whose data starts at dataOffset. A hard link is listed as a file
    // with the data of the earlier entry it names; devices and pipes are not listed. False
    // when the entry cannot be listed truthfully: a hard link naming no earlier file, or a
    // type not read. A refused path is skipped (see SplitArchivePath) and answers true.
    [[nodiscard]] bool ListTarEntry(const TarHeaderFields& fields, int64_t dataOffset);
    // The listed entry of the path; null when none.
    CArchiveEntry* FindEntry(const std::string& path);
    // The entry time from Unix seconds, through the platform; zero without one.
    static CODateTime UnixSecondsToTime(int64_t seconds);
    bool ExtractEntryInto(CArchiveEntry* entry, ICOByteStream* target);

    int64_t m_totalSize;
    bool m_flag = true;
    RefPtr<ICOByteStream> m_stream;
    ICOByteStream* m_target = nullptr; // borrowed: the current file's target
    CArchiveEntry m_root;

private:
    CLQRefCount m_count{1};
};
