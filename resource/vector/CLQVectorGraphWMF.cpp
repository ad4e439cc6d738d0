/*
 * Recognises Windows metafiles and turns their records into drawing items. ProbeHeader takes files
 * with a placeable header and leaves the stream just after it, while AcceptName takes bare
 * metafiles and rewinds to 0, so in both cases Parse starts at the 18-byte metafile header. The
 * placeable bytes travel in the fresh reader; when they stay zero, the units per inch are 0 and
 * nothing is scaled. ReadRecords walks the records in file order, which matters because creating
 * and deleting records share the slot table.
 */
#include "resource/vector/CLQVectorGraphWMF.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/vector/CLQVectorData.h"
#include "resource/vector/VectorValues.h"

namespace {

// The key 0x9AC6CDD7 as it stands in the file, low byte first.
constexpr uint8_t kPlaceableKey[4] = {0xD7, 0xCD, 0xC6, 0x9A};

uint16_t WmfWord(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t WmfLong(const uint8_t* bytes)
{
    // The high word is widened before the shift, since a uint16_t would become a signed int and
    // could be shifted into its sign bit.
    return static_cast<uint32_t>(WmfWord(bytes)) | static_cast<uint32_t>(WmfWord(bytes + 2)) << 16;
}

bool ReadWmfBytes(ICOByteStream* stream, void* buffer, uint32_t count)
{
    // A record of size 3 has no parameters; its empty read succeeds without asking the stream.
    return count == 0 || stream->Read(buffer, count, 1) == 1;
}

// A record's parameters: 16-bit words and 32-bit values at byte offsets, 0 beyond them.
class WmfParameters
{
public:
    WmfParameters(const uint8_t* bytes, uint32_t length) : m_bytes(bytes), m_length(length) {}

    uint32_t Words() const { return m_length / 2; }
    uint32_t Length() const { return m_length; }
    const uint8_t* At(uint32_t offset) const { return m_bytes + offset; }
    // The signed word at word index i.
    int Word(uint32_t i) const
    {
        // The whole word must lie inside the record. The cast gives the sign: 0xFFFF reads as -1.
        return 2 * i + 2 <= m_length ? static_cast<int16_t>(WmfWord(m_bytes + 2 * i)) : 0;
    }
    // The offset counts bytes, not words: Long(6) covers words 3 and 4.
    int Long(uint32_t offset) const
    {
        return offset + 4 <= m_length ? static_cast<int>(WmfLong(m_bytes + offset)) : 0;
    }
    // Every word, last first: the drawer takes them in the order of the GDI call.
    void AllWords(VectorValues& values) const
    {
        // Words 5, 7, 9 are added as 9, 7, 5. Counting from Words() down to 1 keeps the unsigned
        // index from passing below 0.
        for (uint32_t i = Words(); i > 0; --i)
            values.Int(Word(i - 1));
    }

private:
    const uint8_t* m_bytes;
    uint32_t m_length;
};

// Units per inch of 0 (no placeable header) keep coordinates as stored.
int ScaleWmf(int value, int dpi, int inch)
{
    if (inch == 0)
        return value;
    // With 1440 units per inch at 96 dpi, 2880 becomes 192. The product is made in double so that
    // it cannot overflow an int.
    return SaturateToInt(static_cast<double>(value) * dpi / inch);
}

} // namespace

CLQVectorGraphBase* CLQVectorGraphWMF::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t placeable[kPlaceableBytes];
    if (!ReadWmfBytes(stream, placeable, sizeof placeable) ||
        !std::equal(kPlaceableKey, kPlaceableKey + 4, placeable))
        return nullptr;
    // The first ten words XORed together must equal the eleventh, at byte 20.
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= WmfWord(placeable + 2 * i);
    if (checksum != WmfWord(placeable + 20))
        return nullptr;
    // The stream is not rewound here: Parse continues at byte 22, where the metafile header
    // begins.
    auto* fresh = new (std::nothrow) CLQVectorGraphWMF;
    if (fresh != nullptr)
        std::copy(placeable, placeable + sizeof placeable, fresh->m_placeable);
    return fresh;
}

bool CLQVectorGraphWMF::AcceptName(ICOByteStream* stream, IPAParser** fresh)
{
    if (fresh == nullptr || stream == nullptr)
        return false;
    *fresh = nullptr;
    if (stream->GetSize() <= kHeaderBytes - 1)
        return false;
    stream->Seek(0);
    uint8_t header[kHeaderBytes];
    bool read = ReadWmfBytes(stream, header, sizeof header);
    stream->Seek(0);
    uint16_t type = WmfWord(header);
    uint16_t version = WmfWord(header + 4);
    // A bare metafile has no key, so several fields must agree: type 0 or 1, a header of 9 words
    // (18 bytes), one of two versions, and 0 in the last word.
    if (!read || type > 1 || WmfWord(header + 2) != 9 || (version != 0x0300 && version != 0x0100) ||
        WmfWord(header + 16) != 0)
        return false;
    return HandOut(new (std::nothrow) CLQVectorGraphWMF, fresh);
}

IQXVObject* CLQVectorGraphWMF::Parse(ICOByteStream* stream, uintptr_t, uintptr_t, uintptr_t)
{
    if (stream == nullptr)
        return nullptr;
    int dpi = GetPlatformDpi(false);
    int inch = WmfWord(m_placeable + 14);
    // The bounds are four signed words at bytes 6 to 13, followed by the units per inch at byte
    // 14.
    auto bound = [&](int offset) {
        return ScaleWmf(static_cast<int16_t>(WmfWord(m_placeable + offset)), dpi, inch);
    };
    // Without a placeable header the bounds are unknown: (0, 0, 0, 0).
    auto* drawing = inch != 0 ? new (std::nothrow) CLQVectorData(bound(6), bound(8), bound(10), bound(12))
                              : new (std::nothrow) CLQVectorData(0, 0, 0, 0);
    if (drawing == nullptr)
        return nullptr;
    // ReadRecords reports no failure: a damaged metafile gives a drawing with the items read
    // before the damage.
    ReadRecords(stream, drawing);
    return static_cast<IGPVector*>(drawing);
}

IGPVector* CLQVectorGraphWMF::ReadMemoryWithoutPlaceableHeader(const void* bytes, size_t size)
{
    if (bytes == nullptr || size > static_cast<size_t>(INT64_MAX))
        return nullptr;
    CLQByteStream stream(bytes, static_cast<int64_t>(size), "wmf");
    // The prototype only serves to call AcceptName; the reader that parses is the one returned in
    // fresh, which is released once the drawing is made.
    RefPtr<CLQVectorGraphWMF> prototype = MakeRef<CLQVectorGraphWMF>();
    IPAParser* fresh = nullptr;
    if (!prototype || !prototype->AcceptName(&stream, &fresh))
        return nullptr;
    IQXVObject* drawing = fresh->Parse(&stream, 0, 0, 0);
    fresh->Release();
    // Parse returns its drawing as an IGPVector, which makes this downcast valid.
    return static_cast<IGPVector*>(drawing);
}

int CLQVectorGraphWMF::TakeSlot()
{
    // The lowest free slot is taken, as GDI does, because later records name an object by its slot
    // number. With slots 0 to 2 in use, deleting 1 makes the next created object 1 again.
    for (uint32_t i = 0; i < m_slotCount; ++i) {
        if (m_slots[i] == 0) {
            m_slots[i] = 1;
            return static_cast<int>(i);
        }
    }
    return 0;
}

void CLQVectorGraphWMF::ReadRecords(ICOByteStream* stream, IGPVector* drawing)
{
    uint8_t header[kHeaderBytes];
    if (!ReadWmfBytes(stream, header, sizeof header))
        return;
    uint32_t headerWords = WmfWord(header + 2);
    uint32_t metafileWords = WmfLong(header + 6);
    m_slotCount = WmfWord(header + 10);
    // The trailing parentheses zero the array, so each slot starts free.
    m_slots.reset(new (std::nothrow) uint8_t[m_slotCount + 1]());
    if (m_slots == nullptr)
        return;
    int dpi = GetPlatformDpi(false);
    int inch = WmfWord(m_placeable + 14);
    int64_t streamSize = stream->GetSize();
    // The header's maximum record size is not trusted: the buffer grows to the records
    // that the stream really holds.
    std::vector<uint8_t> buffer;
    // The count starts 3 words ahead, for the closing record, which is thus not read when the
    // stated size is exact. A 9-word header, one 5-word record and the 3-word end make 17: the
    // count starts at 12, reaches 17 after the record and the loop stops. It has 64 bits so that
    // adding a record size cannot wrap.
    for (uint64_t words = uint64_t{headerWords} + 3; words < metafileWords;) {
        uint8_t recordHeader[6];
        if (!ReadWmfBytes(stream, recordHeader, sizeof recordHeader))
            return;
        uint32_t size = WmfLong(recordHeader);
        uint16_t function = WmfWord(recordHeader + 4);
        int64_t position = stream->Tell();
        // Records shorter than their own header, or reaching past the stated size or the
        // stream, end the list as a truncated file does.
        if (size < 3 || words + size > metafileWords || position < 0 ||
            int64_t{size} * 2 - 6 > streamSize - position)
            return;
        words += size;
        // The size counts 16-bit words including the 6-byte record header: size 5 leaves 4 bytes
        // of parameters.
        auto length = static_cast<uint32_t>(size * 2 - 6);
        if (buffer.size() < length)
            buffer.resize(length);
        if (!ReadWmfBytes(stream, buffer.data(), length))
            return;
        // The buffer never shrinks and may hold bytes of an earlier, longer record, so the
        // parameters are bounded by this record's length and not by the buffer's.
        WmfParameters p(buffer.data(), length);
        VectorValues values;
        uint16_t kind = 0;
        switch (function) {
        case 0x001E:
            kind = 1;
            break;
        case 0x0127:
        case 0x0102:
        case 0x0103:
        case 0x0106:
        case 0x0107:
        case 0x012D:
        case 0x020B:
        case 0x020C:
        case 0x020D:
        case 0x020E:
        case 0x0416: {
            // These records differ only in their kind. A function added here needs both a case
            // label above and a row in this table, or its kind stays 0.
            static constexpr struct
            {
                uint16_t function;
                uint16_t kind;
            } kWordRecords[] = {{0x0127, 2},  {0x0102, 3},  {0x0103, 4},  {0x0106, 5},
                                {0x0107, 6},  {0x012D, 10}, {0x020B, 12}, {0x020C, 13},
                                {0x020D, 14}, {0x020E, 15}, {0x0416, 30}};
            for (const auto& entry : kWordRecords) {
                if (entry.function == function)
                    kind = entry.kind;
            }
            p.AllWords(values);
            break;
        }
        case 0x012E:
        case 0x0149:
            kind = function == 0x012E ? 7 : 16;
            // Only the last word counts; a record without words adds no value.
            if (p.Words() > 0)
                values.Int(p.Word(p.Words() - 1));
            break;
        case 0x0201:
        case 0x0209:
            kind = function == 0x0201 ? 8 : 9;
            // Whole 32-bit values, last first. Rounding down drops leftover bytes: a length of 6
            // gives one value, at offset 0.
            for (uint32_t offset = p.Length() / 4 * 4; offset > 0; offset -= 4)
                values.Int(p.Long(offset - 4));
            break;
        case 0x01F0: {
            kind = 11;
            p.AllWords(values);
            // A slot outside the table frees nothing.
            auto slot = static_cast<uint32_t>(static_cast<uint16_t>(p.Word(0)));
            // Word(0) is also 0 for an empty record, so without the check on Words() such a record
            // would free slot 0.
            if (p.Words() > 0 && slot < m_slotCount)
                m_slots[slot] = 0;
            break;
        }
        case 0x02FA:
            kind = 17;
            values.Int(p.Long(6));
            values.Int(p.Word(2));
            values.Int(p.Word(1));
            values.Int(p.Word(0));
            // The slot is taken even when the record is too short and its values read as 0, so
            // that the numbers of later objects stay in step with the file.
            values.Int(TakeSlot());
            break;
        case 0x02FB:
            kind = 18;
            for (uint32_t i = 5; i > 0; --i)
                values.Int(p.Word(i - 1));
            // The first five words fill 10 bytes and the rest goes on as raw bytes. A short record
            // passes null and 0, which keeps the slot number in the same place among the values.
            values.Bytes(p.Length() > 10 ? p.At(10) : nullptr, p.Length() > 10 ? p.Length() - 10 : 0);
            values.Int(TakeSlot());
            break;
        case 0x02FC:
            kind = 19;
            values.Int(p.Word(3));
            values.Int(p.Long(2));
            values.Int(p.Word(0));
            values.Int(TakeSlot());
            break;
        case 0x0324: {
            kind = 22;
            auto count = static_cast<uint32_t>(static_cast<uint16_t>(p.Word(0)));
            // The count must match the record exactly: 3 points need 7 words. Otherwise the item
            // is added without values. The length check comes first, so Words() - 1 cannot wrap
            // below 0.
            if (p.Length() > 5 && count * 2 == p.Words() - 1) {
                // Points keep their file order, unlike the call parameters in other records.
                for (uint32_t i = 1; i <= 2 * count; ++i)
                    values.Int(ScaleWmf(p.Word(i), dpi, inch));
            }
            break;
        }
        case 0x0325: {
            // The drawer has no polyline of its own: the points become straight Bézier
            // segments from a move to the first point, between a save and a restore of
            // the drawing state, since a polyline leaves the current position as it was.
            kind = 24;
            auto count = static_cast<uint32_t>(static_cast<uint16_t>(p.Word(0)));
            // An empty record has count 0 and leaves at the first test, before Words() - 1 could
            // wrap.
            if (count < 2 || count * 2 != p.Words() - 1)
                break;
            VectorValues save;
            VectorValues start;
            VectorValues segments;
            VectorValues restore;
            start.Int(ScaleWmf(p.Word(1), dpi, inch));
            start.Int(ScaleWmf(p.Word(2), dpi, inch));
            for (uint32_t i = 1; i < count; ++i) {
                // Point i, counted from 0, lies at words 2i + 1 and 2i + 2. Each segment has its
                // control points on its two ends, so 3 points give 2 segments of 6 values.
                const int fromX = ScaleWmf(p.Word(2 * i - 1), dpi, inch);
                const int fromY = ScaleWmf(p.Word(2 * i), dpi, inch);
                const int toX = ScaleWmf(p.Word(2 * i + 1), dpi, inch);
                const int toY = ScaleWmf(p.Word(2 * i + 2), dpi, inch);
                for (const int value : {fromX, fromY, toX, toY, toX, toY})
                    segments.Int(value);
            }
            restore.Int(0);
            AddVectorItem(drawing, 1, save);
            AddVectorItem(drawing, 21, start);
            AddVectorItem(drawing, 25, segments);
            AddVectorItem(drawing, 2, restore);
            // The four items are already added, so the common call after the switch must be
            // skipped.
            continue;
        }
        case 0x0538: {
            kind = 23;
            auto polygons = static_cast<uint32_t>(static_cast<uint16_t>(p.Word(0)));
            uint64_t points = 0;
            for (uint32_t i = 0; i < polygons; ++i)
                points += static_cast<uint16_t>(p.Word(1 + i));
            // One word for the number of polygons, one per polygon for its points, then two per
            // point: polygons of 3 and 4 points need 1 + 2 + 14 = 17 words.
            if (polygons == 0 || uint64_t{p.Words()} != 1 + polygons + points * 2)
                break;
            VectorValues nested;
            for (uint32_t i = 1 + polygons; i < p.Words(); ++i)
                nested.Int(ScaleWmf(p.Word(i), dpi, inch));
            // The coordinates of all polygons go as one nested list, and the point counts after it
            // tell where each polygon ends.
            values.Object(nested.Get());
            for (uint32_t i = 0; i < polygons; ++i)
                values.Int(static_cast<uint16_t>(p.Word(1 + i)));
            break;
        }
        case 0x0A32:
            kind = 31;
            for (uint32_t i = 8; i > 0; --i)
                values.Int(p.Word(i - 1));
            values.Bytes(p.Length() > 16 ? p.At(16) : nullptr, p.Length() > 16 ? p.Length() - 16 : 0);
            break;
        case 0x0B41:
            kind = 32;
            // Words 9 down to 2, then the 32-bit value in words 0 and 1: together the fixed 20
            // bytes. Here no bytes value is added when nothing follows them.
            for (uint32_t i = 8; i > 0; --i)
                values.Int(p.Word(1 + i));
            values.Int(p.Long(0));
            if (p.Length() > 20)
                values.Bytes(p.At(20), p.Length() - 20);
            break;
        default:
            break;
        }
        // Functions without a case arrive here with kind 0 and no values.
        AddVectorItem(drawing, kind, values);
    }
}
