#pragma once

#include <cstdint>
#include <vector>

#include "common/runtime/IBDSerializerImpl.h"

class CLQResourceRead;
class IBDResourceRead;

// Reads a package's index into a new resource table, then, on request, the items of one
// index entry at a time: see note [package file] in the .cpp. It keeps the index between
// the calls, so each package has a serializer of its own, in the package's private
// cluster. Type identifier: that of "IBDResourceRead", version 1.
class CLQSerializeResRead final : public IBDSerializerImpl
{
public:
    // Decompressed bytes one index block may hold; a block that would pass it is unreadable.
    static constexpr int64_t kBlockOutputLimit = int64_t{64} * 1024 * 1024;

    // Count 1, owned by the creator.
    CLQSerializeResRead() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQResourceRead with the package's names, one reference for the caller; null
    // for a stream whose package header or index cannot be read, and while an entry's items
    // are being loaded (see note [one read at a time] in the .cpp).
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    // Loads the items of the entry holding item value2 of category value1 into the table
    // (object), reading the package stream; value3 is a bool* set to true when no entry is
    // left to load and the stream is no longer needed.
    void ReadInto(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster, intptr_t value1,
                  intptr_t value2, intptr_t value3, intptr_t value4, intptr_t value5) override;
    // Packages are not written by the system: false.
    bool Write(IQXVObject*, ICOByteStream*, IBDSerialCluster*) override { return false; }

private:
    struct Entry
    {
        uint8_t type = 0;
        char category[8] = {}; // zero-terminated
        uint32_t offset = 0;
        uint32_t size = 0;
        int32_t first = 0;
        int32_t count = 0;
    };
    struct CategoryRecord
    {
        int itemCount = 0;
        int unloaded = 0;             // item-data entries not loaded yet
        std::vector<int32_t> entryOf; // per item: entry number + 1, 0 for none; empty once loaded
    };

    ~CLQSerializeResRead() override = default;

    [[nodiscard]] bool ReadIndex(ICOByteStream* stream);
    // The entry's block, decompressed; false when it cannot be read.
    [[nodiscard]] bool ReadBlock(ICOByteStream* stream, const Entry& entry, std::vector<uint8_t>& out);
    // The block of a name entry; false when the entry is left out: its block passes the
    // end of the file or its count passes what the block can hold. readable tells whether
    // the block could be read.
    [[nodiscard]] bool ReadNameBlock(ICOByteStream* stream, const Entry& entry, std::vector<uint8_t>& block,
                                     bool& readable);
    void ReadNames(ICOByteStream* stream, const Entry& entry, CLQResourceRead* table);
    void ReadItemNames(ICOByteStream* stream, const Entry& entry, CLQResourceRead* table);
    void MapItemData(int entryNumber, const Entry& entry, CLQResourceRead* table);
    void LoadEntry(ICOByteStream* stream, IBDSerialCluster* cluster, int entryNumber, IBDResourceRead* table);
    void MarkLoaded(int entryNumber, int category);

    int64_t m_fileSize = 0;
    std::vector<Entry> m_entries;
    std::vector<CategoryRecord> m_records; // per category, while item data is left to load
    int m_unloaded = 0;                    // item-data entries of the package not loaded yet
    bool m_loading = false;                // an entry's items are being read
};
