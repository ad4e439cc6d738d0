#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/compression/archives/CUncompressBase.h"
#include "resource/compression/framework/CLQUncompress.h"

// The base of the readers of one compressed stream: it feeds the stream through its
// decompressor and, when the decompressed data is a tar archive, lists and extracts that
// archive as the data streams by.
class CUncompressTar : public CUncompressBase
{
public:
    enum Mode : uint8_t
    {
        kModeNone = 0,
        kModePreview = 1,
        kModeListing = 2,
        kModeListingInner = 3,
        kModeExtractAll = 4,
        kModeExtractFile = 5,
    };

    CUncompressTar(int64_t totalSize, const char* decompressorName);

    // value1 = 1 and value2 = 0 list the inner tar archive; the target then receives the
    // listing's extraction (a reference is kept).
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;
    // mode 0: a preview of the first bytes tells whether the data is a tar archive; mode 1
    // decodes nothing. With the archive flag everything is listed.
    void Open(ICOByteStream* stream, int mode) override;
    bool ExtractAll(ICOByteStream* target) override;
    bool Extract(CArchiveEntry* entry, ICOByteStream* target) override;
    void EndExtract(ICOByteStream* target) override;
    bool ExtractFile(CArchiveEntry* entry, ICOByteStream* target, int64_t base) override;

    virtual int32_t GetHeaderSize() { return 0; }
    virtual int32_t GetTrailerSize() { return 0; }
    virtual uint32_t GetChecksumStart() { return 0; }
    virtual void VerifyChecksum(bool) {}

    void OnOutput(const uint8_t* data, int32_t size, bool final) override;

    // Decompressed output also goes to this notifier (borrowed), as the zlib consumer wants.
    void SetForward(CLQUncompressNotifier* forward) { m_forward = forward; }
    CLQUncompress* GetDecompressor() { return m_decompressor.get(); }
    bool HasError() const { return m_error; }
    bool IsTarArchive() const { return bool(m_innerTar); }
    int64_t GetDecompressedTotal() const { return m_total; }

protected:
    ~CUncompressTar() override;

    // Resets the decompressor and feeds it the compressed bytes of the stream.
    void DecodeAll();
    void ProcessInnerRecords(const uint8_t* data, int32_t size);
    void SetError() { m_error = true; }

    std::unique_ptr<CLQUncompress> m_decompressor;
    uint32_t m_checksum = 0;

private:
    // A hard link met while extracting everything: written once the pass is over, from the
    // data of the file it names.
    struct PendingLink
    {
        RefPtr<ICOByteStream> folder;
        std::string name;
        int64_t dataOffset;
        int64_t dataSize;
        CODateTime time;
    };

    void PassInnerData(const uint8_t* data, int32_t size, int32_t& at);
    void ExtractInnerEntry(const TarHeaderFields& fields, int64_t dataOffset);
    void FinishInnerRecord();
    void WritePendingLinks();
    void FinishInnerFile();
    // Gives the extracted folders their times, once nothing more is written into them.
    void FinishInnerFolders();

    std::string m_entryName;
    int64_t m_skip = 0;
    int64_t m_remaining = 0;
    RefPtr<ICOByteStream> m_listingTarget;
    bool m_archive = false;
    bool m_error = false;
    Mode m_mode = kModeNone;
    std::vector<uint8_t> m_header; // the inner header being assembled
    int64_t m_innerPadding = 0;    // the inner entry's bytes left to pass, padding included
    int64_t m_innerData = 0;       // of those, the entry's own data
    bool m_innerMeta = false;      // whether those bytes are a long name or extended header
    std::vector<uint8_t> m_meta;   // the long name or extended header being gathered
    CTarHeaderReader m_headers;
    // The files extracted in this pass by their lower-case paths: data offset and size.
    std::map<std::string, std::pair<int64_t, int64_t>> m_extracted;
    std::vector<PendingLink> m_pendingLinks;
    bool m_incomplete = false;         // an entry of the pass could not be extracted
    int64_t m_offset = 0;              // the running offset in the decompressed data
    RefPtr<CUnarchiveTar> m_innerTar;  // the inner archive's reader, when the data is one
    RefPtr<ICOByteStream> m_innerFile; // the inner file being extracted
    CODateTime m_innerTime{};
    // The folders extracted with a time, set when the extraction ends: every file written
    // into a folder moves its time again.
    std::vector<std::pair<RefPtr<ICOByteStream>, CODateTime>> m_innerFolders;
    RefPtr<ICOByteStream> m_extractTarget;
    int64_t m_total = 0;
    CLQUncompressNotifier* m_forward = nullptr; // borrowed
};
