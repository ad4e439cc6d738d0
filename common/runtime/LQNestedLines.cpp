#include "common/runtime/LQNestedLines.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "BD/IBDSerializer.h"
#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/LQObjectId.h"
#include "common/runtime/IBDSerializerImpl.h"

// note [nested lines]
// A string array's lines, read alone, run to the end of the stream; nested in a list of
// records they end where the next record begins. Items hold no zero byte and, being UTF-8,
// no byte FF, so the lines run at most to the first such byte z, and the next record begins
// at one of z-3..z (a name's length below 2^24 has a zero top byte). Each start t is tried:
// FF FF FF FF there is the list's end marker; any other length L must be below 2^31 and be
// followed by a name whose first byte is not zero (names are C texts) and then by 'S', 'o'
// or 'n' within the stream. Of the starts that fit, the one with the shortest name is
// taken: for a name shorter than 64 KB every other start that fits claims a longer one, so
// the lines end where the writer ended them. When no start fits the array cannot be read.

namespace {

constexpr uint8_t kListEnd[4] = {0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint32_t kScanChunk = 4096;

uint32_t ReadLe32At(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

[[nodiscard]] bool ReadAt(ICOByteStream* stream, int64_t offset, void* bytes, uint32_t size)
{
    stream->Seek(offset);
    return stream->Tell() == offset && stream->Read(bytes, 1, size) == size;
}

// The offset of the first byte 0 or FF at or after start, or the stream's size when none
// comes. Leaves the stream anywhere.
int64_t FindLinesStop(ICOByteStream* stream, int64_t start, int64_t size)
{
    if (start >= size)
        return size;
    uint8_t chunk[kScanChunk];
    int64_t offset = start;
    stream->Seek(start);
    for (;;) {
        const uint32_t got = stream->Read(chunk, 1, sizeof chunk);
        for (uint32_t i = 0; i < got; ++i) {
            if (chunk[i] == 0x00 || chunk[i] == 0xFF)
                return offset + i;
        }
        offset += got;
        if (got < sizeof chunk)
            return offset;
    }
}

// The name length of a record that fits at start (0xFFFFFFFF for the end marker), or -1
// when none does.
int64_t RecordLengthAt(ICOByteStream* stream, int64_t start, int64_t size)
{
    uint8_t word[4] = {};
    if (!ReadAt(stream, start, word, sizeof word))
        return -1;
    if (std::memcmp(word, kListEnd, sizeof kListEnd) == 0)
        return 0xFFFFFFFF;
    const uint32_t length = ReadLe32At(word);
    const int64_t marker = start + 4 + int64_t{length};
    if (length > INT32_MAX || marker >= size)
        return -1;
    uint8_t first = 0;
    uint8_t kind = 0;
    if ((length > 0 && (!ReadAt(stream, start + 4, &first, 1) || first == 0)) ||
        !ReadAt(stream, marker, &kind, 1) || (kind != 'S' && kind != 'o' && kind != 'n'))
        return -1;
    return length;
}

// Where the lines that begin at start end; false when no record fits after them, or none
// comes. Leaves the stream anywhere.
[[nodiscard]] bool FindLinesEnd(ICOByteStream* stream, int64_t start, int64_t& end)
{
    const int64_t size = stream->GetSize();
    const int64_t stop = FindLinesStop(stream, start, size);
    if (start < 0 || stop >= size)
        return false;
    int64_t shortest = -1;
    for (int64_t t = stop; t >= start && t >= stop - 3; --t) {
        const int64_t length = RecordLengthAt(stream, t, size);
        if (length >= 0 && (shortest < 0 || length < shortest)) {
            shortest = length;
            end = t;
        }
    }
    return shortest >= 0;
}

// The bytes from start to end of a stream as a stream of their own, read-only, so that a
// serializer that reads to the end of its stream reads the lines alone. Lives on the stack
// of one read; not counted.
class LinesWindow final : public CLQObjectImpl<ICOByteStream>
{
public:
    LinesWindow(ICOByteStream* stream, int64_t start, int64_t end)
        : m_stream(stream), m_start(start), m_end(end)
    {
    }
    ~LinesWindow() = default;
    LinesWindow(const LinesWindow&) = delete;
    LinesWindow& operator=(const LinesWindow&) = delete;

    void AddRef() override {}
    int Release() override { return 1; }

    bool IsOpen() override { return true; }
    const char* GetFileName() override { return ""; }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return ""; }
    int64_t GetSize() override { return m_end - m_start; }
    int64_t Tell() override { return m_position; }
    // A window keeps no times.
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override
    {
        if (buffer == nullptr || itemSize == 0)
            return 0;
        const int64_t items = (GetSize() - m_position) / itemSize;
        const uint32_t count = items < itemCount ? static_cast<uint32_t>(items) : itemCount;
        if (count == 0)
            return 0;
        m_stream->Seek(m_start + m_position);
        const uint32_t got = m_stream->Read(buffer, itemSize, count);
        m_position += int64_t{got} * itemSize;
        return got;
    }
    // The window is read-only.
    uint32_t Write(const void*, uint32_t, uint32_t) override { return 0; }
    void Flush() override {}
    void Seek(int64_t offset) override
    {
        m_position = offset < 0 ? 0 : offset > GetSize() ? GetSize() : offset;
    }
    void SeekEnd() override { m_position = GetSize(); }
    void SeekRelative(int64_t offset) override { Seek(m_position + offset); }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char*) override { return true; }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    // The window stays open over its stream.
    void Close(const char*, COCloseAction) override {}

private:
    ICOByteStream* m_stream; // borrowed for the read
    int64_t m_start;
    int64_t m_end;
    int64_t m_position = 0; // from m_start
};

} // namespace

bool IsStringArrayTypeId(const char* typeId)
{
    char arrayId[IBDSerializerImpl::kObjectIdSize] = {};
    std::snprintf(arrayId, sizeof arrayId, GetObjectIdFormat(), "IBDStringArray", 1, "");
    return typeId != nullptr && std::strcmp(typeId, arrayId) == 0;
}

bool ReadNestedLines(ICOByteStream* stream, IBDSerializer* serializer, IBDSerialCluster* cluster,
                     RefPtr<IQXVObject>* value)
{
    value->Reset();
    const int64_t start = stream->Tell();
    int64_t end = 0;
    if (!FindLinesEnd(stream, start, end))
        return false;
    if (serializer != nullptr) {
        LinesWindow lines(stream, start, end);
        *value = RefPtr<IQXVObject>::Adopt(serializer->Read(&lines, cluster));
    }
    stream->Seek(end);
    return true;
}
