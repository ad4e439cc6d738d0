#include "resource/packages/CLQSerializeResRead.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "BD/IBDResourceRead.h"
#include "BD/IBDSerialCluster.h"
#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQSerialString.h"
#include "resource/compression/deflate/CULZ77Huffman.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/packages/CLQResourceRead.h"

// note [package file]
// After the framed header: a 12-byte package header (signed index size, two words not
// used), then index size / 24 entries of 24 bytes: type (1 platform names, 2 language
// names, 3 item names of a category, 4 item data of a category), the category name in 7
// bytes, then 32-bit little-endian offset and size of the entry's block (absolute in the
// file, raw DEFLATE), first item index and count. A name block holds count serial strings;
// an item-data block holds count item indexes, and the items follow the block in the file
// uncompressed, one typed object per index.
//
// A package is untrusted input, so the reader bounds what the index may claim: an entry
// whose block passes the end of the file is left out; a name count above what its
// decompressed block can hold (4 bytes a name), or above the file's size when the block
// cannot be read, leaves the entry out; an item-data entry whose first index is negative
// or whose range passes the category's item count is left out, and so are item indexes
// read from a block outside the count. A block that cannot be read or inflates past
// kBlockOutputLimit leaves its names or items out; the counts still advance.

// note [one read at a time]
// The items of an entry are typed objects read through the package's cluster, which finds
// this serializer for any object that claims to be a resource table. Such an object nested
// in an item would read a table again on the same serializer, replacing the index and the
// category records that the entry being loaded still walks. A package holds no tables
// inside its items, so while an entry loads, a table read and a further load are refused:
// the item holding the nested object fails like any other unreadable item.

namespace {

constexpr int32_t kEntrySize = 24;

// Reads the serial strings of a decompressed block in order.
class BlockCursor
{
public:
    explicit BlockCursor(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool ReadText(std::string& text)
    {
        uint32_t length = 0;
        if (!ReadWord(length) || length > INT32_MAX || length > m_bytes.size() - m_place)
            return false;
        text.assign(reinterpret_cast<const char*>(m_bytes.data() + m_place), length);
        m_place += length;
        return true;
    }
    [[nodiscard]] bool ReadWord(uint32_t& word)
    {
        if (m_bytes.size() - m_place < 4)
            return false;
        word = ReadLe32(m_bytes.data() + m_place);
        m_place += 4;
        return true;
    }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_place = 0;
};

} // namespace

const char* CLQSerializeResRead::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector)
{
    RefPtr<CLQResourceRead> sample = MakeRef<CLQResourceRead>();
    return sample ? sample->GetObjectId(buffer, bufferSize, selector) : "";
}

bool CLQSerializeResRead::ReadIndex(ICOByteStream* stream)
{
    const int64_t start = stream->Tell();
    m_fileSize = stream->GetSize();
    const int64_t after = m_fileSize - start;
    uint8_t header[12];
    if (start < 0 || after < 13 || stream->Read(header, 1, sizeof header) != sizeof header)
        return false;
    const auto indexSize = static_cast<int32_t>(ReadLe32(header));
    if (indexSize < kEntrySize || indexSize >= after - 12)
        return false;
    const int32_t count = indexSize / kEntrySize;
    std::vector<uint8_t> index(static_cast<size_t>(count) * kEntrySize);
    if (stream->Read(index.data(), kEntrySize, static_cast<uint32_t>(count)) != static_cast<uint32_t>(count))
        return false;
    m_entries.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* bytes = index.data() + static_cast<size_t>(i) * kEntrySize;
        Entry& entry = m_entries[static_cast<size_t>(i)];
        entry.type = bytes[0];
        std::memcpy(entry.category, bytes + 1, 7);
        entry.offset = ReadLe32(bytes + 8);
        entry.size = ReadLe32(bytes + 12);
        entry.first = static_cast<int32_t>(ReadLe32(bytes + 16));
        entry.count = static_cast<int32_t>(ReadLe32(bytes + 20));
    }
    return true;
}

// see note [one read at a time]
IQXVObject* CLQSerializeResRead::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    if (m_loading)
        return nullptr;
    m_entries.clear();
    m_records.clear();
    m_unloaded = 0;
    if (stream == nullptr || !ReadIndex(stream))
        return nullptr;
    RefPtr<CLQResourceRead> table = MakeRef<CLQResourceRead>();
    if (!table)
        return nullptr;
    const int categories = table->GetCategoryCount();
    if (categories < 1 || categories > 1024)
        m_entries.clear();
    else
        m_records.resize(static_cast<size_t>(categories));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.type == 1 || entry.type == 2)
            ReadNames(stream, entry, table.Get());
        else if (entry.type == 3)
            ReadItemNames(stream, entry, table.Get());
        else if (entry.type == 4)
            MapItemData(static_cast<int>(i), entry, table.Get());
    }
    return table.Leak();
}

bool CLQSerializeResRead::ReadBlock(ICOByteStream* stream, const Entry& entry, std::vector<uint8_t>& out)
{
    out.clear();
    if (entry.size > INT32_MAX || int64_t{entry.offset} + entry.size > m_fileSize)
        return false;
    stream->Seek(entry.offset);
    if (stream->Tell() != entry.offset)
        return false;
    char* packed = ReadSerialBytes(stream, entry.size);
    if (packed == nullptr)
        return false;
    auto inflater = std::unique_ptr<CULZ77Huffman>(new (std::nothrow) CULZ77Huffman());
    bool readable = false;
    if (inflater) {
        CLQBitBuffer& output =
            inflater->DecompressAll(packed, static_cast<int32_t>(entry.size), kBlockOutputLimit);
        if (inflater->GetState() != CLQUncompress::kError && output.GetData() != nullptr) {
            out.assign(output.GetData(), output.GetData() + output.GetByteLength());
            readable = true;
        } else if (inflater->GetState() != CLQUncompress::kError) {
            readable = true; // an empty block
        }
    }
    std::free(packed);
    return readable;
}

bool CLQSerializeResRead::ReadNameBlock(ICOByteStream* stream, const Entry& entry,
                                        std::vector<uint8_t>& block, bool& readable)
{
    if (int64_t{entry.offset} + entry.size > m_fileSize || entry.count < 0)
        return false;
    readable = ReadBlock(stream, entry, block);
    // A name takes at least its 4-byte length.
    const uint64_t room = readable ? block.size() / 4 : static_cast<uint64_t>(m_fileSize);
    return static_cast<uint64_t>(entry.count) <= room;
}

void CLQSerializeResRead::ReadNames(ICOByteStream* stream, const Entry& entry, CLQResourceRead* table)
{
    std::vector<uint8_t> block;
    bool readable = false;
    if (!ReadNameBlock(stream, entry, block, readable))
        return;
    const bool platforms = entry.type == 1;
    if (!(platforms ? table->SetPlatformCount(entry.count) : table->SetLanguageCount(entry.count)))
        return;
    BlockCursor cursor(block);
    std::string text;
    for (int32_t i = 0; readable && i < entry.count && cursor.ReadText(text); ++i) {
        if (platforms)
            table->SetPlatformName(i, text.c_str());
        else
            table->SetLanguageName(i, text.c_str());
    }
}

void CLQSerializeResRead::ReadItemNames(ICOByteStream* stream, const Entry& entry, CLQResourceRead* table)
{
    const int category = table->GetCategory(entry.category);
    std::vector<uint8_t> block;
    bool readable = false;
    if (category < 0 || static_cast<size_t>(category) >= m_records.size() ||
        !ReadNameBlock(stream, entry, block, readable))
        return;
    CategoryRecord& record = m_records[static_cast<size_t>(category)];
    if (entry.count > 0) {
        record.itemCount = entry.count;
        record.unloaded = 0;
        record.entryOf.assign(static_cast<size_t>(entry.count), 0);
    }
    if (!table->SetItemCount(entry.category, entry.count))
        return;
    BlockCursor cursor(block);
    std::string text;
    for (int32_t i = 0; readable && i < entry.count && cursor.ReadText(text); ++i)
        table->SetItemName(entry.category, i, text.c_str());
}

void CLQSerializeResRead::MapItemData(int entryNumber, const Entry& entry, CLQResourceRead* table)
{
    const int category = table->GetCategory(entry.category);
    if (category < 0 || static_cast<size_t>(category) >= m_records.size())
        return;
    CategoryRecord& record = m_records[static_cast<size_t>(category)];
    if (record.entryOf.empty() || entry.first < 0 || entry.count < 0 ||
        int64_t{entry.first} + entry.count > record.itemCount ||
        int64_t{entry.offset} + entry.size > m_fileSize)
        return;
    ++m_unloaded;
    ++record.unloaded;
    for (int32_t i = 0; i < entry.count; ++i)
        record.entryOf[static_cast<size_t>(entry.first + i)] = entryNumber + 1;
}

void CLQSerializeResRead::ReadInto(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster,
                                   intptr_t value1, intptr_t value2, intptr_t value3, intptr_t, intptr_t)
{
    auto* streamDone = reinterpret_cast<bool*>(value3);
    if (m_loading)
        return;
    if (m_unloaded == 0) {
        if (streamDone != nullptr)
            *streamDone = true;
        return;
    }
    if (object == nullptr || stream == nullptr || !object->IsKindOf("IBDResourceRead") || value1 < 0 ||
        static_cast<size_t>(value1) >= m_records.size())
        return;
    const auto category = static_cast<int>(value1);
    const CategoryRecord& record = m_records[static_cast<size_t>(category)];
    if (record.unloaded == 0 || value2 < 0 || value2 >= record.itemCount || record.entryOf.empty())
        return;
    const int32_t entryNumber = record.entryOf[static_cast<size_t>(value2)] - 1;
    if (entryNumber < 0 || static_cast<size_t>(entryNumber) >= m_entries.size())
        return;
    m_loading = true;
    LoadEntry(stream, cluster, entryNumber, static_cast<IBDResourceRead*>(object));
    m_loading = false;
    MarkLoaded(entryNumber, category);
    if (m_unloaded == 0 && streamDone != nullptr)
        *streamDone = true;
}

void CLQSerializeResRead::LoadEntry(ICOByteStream* stream, IBDSerialCluster* cluster, int entryNumber,
                                    IBDResourceRead* table)
{
    const Entry& entry = m_entries[static_cast<size_t>(entryNumber)];
    const int itemCount = m_records[static_cast<size_t>(table->GetCategory(entry.category))].itemCount;
    std::vector<uint8_t> block;
    if (!ReadBlock(stream, entry, block))
        return;
    stream->Seek(int64_t{entry.offset} + entry.size);
    BlockCursor cursor(block);
    for (int32_t i = 0; i < entry.count; ++i) {
        uint32_t word = 0;
        if (!cursor.ReadWord(word) || static_cast<int32_t>(word) < 0)
            return;
        RefPtr<IQXVObject> item = RefPtr<IQXVObject>::Adopt(ReadTyped(stream, cluster));
        // Without the object the items after it cannot be found.
        if (!item)
            return;
        if (static_cast<int32_t>(word) < itemCount)
            table->SetItem(entry.category, static_cast<int>(word), item.Get());
    }
}

void CLQSerializeResRead::MarkLoaded(int entryNumber, int category)
{
    const Entry& entry = m_entries[static_cast<size_t>(entryNumber)];
    CategoryRecord& record = m_records[static_cast<size_t>(category)];
    for (int32_t i = 0; i < entry.count && static_cast<size_t>(entry.first + i) < record.entryOf.size();
         ++i) {
        int32_t& slot = record.entryOf[static_cast<size_t>(entry.first + i)];
        if (slot == entryNumber + 1)
            slot = 0;
    }
    --record.unloaded;
    --m_unloaded;
    if (record.unloaded == 0)
        record.entryOf = std::vector<int32_t>();
    if (m_unloaded == 0) {
        m_entries = std::vector<Entry>();
        m_records = std::vector<CategoryRecord>();
    }
}
