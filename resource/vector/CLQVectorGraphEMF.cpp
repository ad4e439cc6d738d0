/*
 * Recognises an enhanced metafile and turns its records into items of a CLQVectorData. Probe leads
 * to ProbeHeader, which copies the header into a fresh reader; Parse then takes the bounds, frame
 * origin and sizes from that copy and walks the records in ReadRecords. ReadMemory runs the whole
 * path over a block of bytes. Damage in the record list ends the walk without an error, and the
 * drawing keeps the items read so far.
 */
#include "resource/vector/CLQVectorGraphEMF.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/vector/CLQVectorData.h"
#include "resource/vector/VectorValues.h"

namespace {

// Parameters below this size share one buffer; larger ones get their own.
constexpr uint32_t kEmfSharedBufferBytes = 16384;
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr uint32_t kEmfEndOfFile = 14;

uint32_t EmfLong(const uint8_t* bytes)
{
    // Puts the little-endian bytes together one by one, so the address needs no alignment and the
    // host's byte order does not matter.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

int EmfInt(const uint8_t* bytes)
{
    return static_cast<int>(EmfLong(bytes));
}

int EmfShort(const uint8_t* bytes)
{
    // The cast to 16 bits restores the sign: the bytes FE FF give -2, not 65534.
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

bool ReadEmfBytes(ICOByteStream* stream, void* buffer, uint32_t count)
{
    // The bytes are asked for as one item, so a partial read counts as failure. A count of 0
    // succeeds without touching the stream, as for a record that has no parameters.
    return count == 0 || stream->Read(buffer, count, 1) == 1;
}

// Device units to the drawing's pixels, less the frame's origin (in hundredths of a
// millimetre), in single precision; values beyond the 32-bit range saturate.
class EmfPoints
{
public:
    EmfPoints(int frameLeft, int frameTop) : m_frameLeft(frameLeft), m_frameTop(frameTop) {}

    int X(int x) const { return Convert(x, m_frameLeft); }
    int Y(int y) const { return Convert(y, m_frameTop); }

private:
    static int Convert(int value, int origin)
    {
        // The origin's factor is a tenth of the value's because its unit is finer. A value of 1000
        // with an origin of 2540 gives about 377.95 - 96.00 = 281.95 before the conversion to int.
        float converted = static_cast<float>(value) * 0.37795275f - static_cast<float>(origin) * 0.037795275f;
        return SaturateToInt(static_cast<double>(converted));
    }

    int m_frameLeft;
    int m_frameTop;
};

} // namespace

CLQVectorGraphEMF::~CLQVectorGraphEMF()
{
    FreeAndNull(m_description);
}

CLQVectorGraphBase* CLQVectorGraphEMF::ProbeHeader(ICOByteStream* stream, int64_t streamSize)
{
    uint8_t header[kHeaderBytes];
    if (!ReadEmfBytes(stream, header, sizeof header) || EmfLong(header + 40) != kEmfSignature)
        return nullptr;
    // The header record's own length, which may exceed the fixed part; ReadRecords later uses it
    // as the offset of the first record.
    uint32_t recordBytes = EmfLong(header + 4);
    if (recordBytes > streamSize)
        return nullptr;
    auto* fresh = new (std::nothrow) CLQVectorGraphEMF;
    if (fresh == nullptr)
        return nullptr;
    std::copy(header, header + sizeof header, fresh->m_header);
    if (recordBytes > kHeaderBytes) {
        uint32_t count = EmfLong(header + 60);
        uint32_t offset = EmfLong(header + 64);
        // A description is kept only when it lies inside the header record.
        if (count > 0 && offset >= kHeaderBytes && offset <= recordBytes &&
            uint64_t{count} * 2 <= recordBytes - offset) {
            // count * 2 cannot wrap in 32 bits, since the test above bounds it by recordBytes. If
            // this allocation or the read fails, the stream is still accepted, just without a
            // description.
            std::unique_ptr<char16_t[]> units(new (std::nothrow) char16_t[count]);
            stream->Seek(offset);
            if (units != nullptr && ReadEmfBytes(stream, units.get(), count * 2))
                fresh->m_description = Utf16ToUtf8(units.get(), static_cast<int>(count), 0);
        } else if (count == 0) {
            // The stream stands right behind the fixed header here, so no seek is needed. The
            // length is capped to the size of m_extension.
            fresh->m_extensionBytes = std::min<uint32_t>(recordBytes - kHeaderBytes, kMostExtensionBytes);
            if (!ReadEmfBytes(stream, fresh->m_extension, fresh->m_extensionBytes))
                fresh->m_extensionBytes = 0;
        }
    }
    return fresh;
}

IGPVector* CLQVectorGraphEMF::ReadMemory(const void* bytes, size_t size)
{
    // The stream takes a signed length, so a size beyond its range is refused before the cast.
    if (bytes == nullptr || size > static_cast<size_t>(INT64_MAX))
        return nullptr;
    CLQByteStream stream(bytes, static_cast<int64_t>(size), nullptr);
    RefPtr<CLQVectorGraphEMF> prototype = MakeRef<CLQVectorGraphEMF>();
    IPAParser* fresh = nullptr;
    if (!prototype || !prototype->Probe(&stream, &fresh))
        return nullptr;
    // The drawing carries its own reference, so the reader can be released before the drawing is
    // returned.
    IQXVObject* drawing = fresh->Parse(&stream, 0, 0, 0);
    fresh->Release();
    return static_cast<IGPVector*>(drawing);
}

IQXVObject* CLQVectorGraphEMF::Parse(ICOByteStream* stream, uintptr_t, uintptr_t, uintptr_t)
{
    if (stream == nullptr)
        return nullptr;
    // The bounds include both edges, hence the + 1: left 0 and right 99 give a width of 100. The
    // sum is done in 64 bits because extreme edges would overflow an int.
    int64_t width = int64_t{EmfInt(m_header + 16)} - EmfInt(m_header + 8) + 1;
    int64_t height = int64_t{EmfInt(m_header + 20)} - EmfInt(m_header + 12) + 1;
    auto* drawing = new (std::nothrow) CLQVectorData(0, 0, SaturateToInt(static_cast<double>(width)),
                                                     SaturateToInt(static_cast<double>(height)));
    if (drawing == nullptr)
        return nullptr;
    ReadRecords(stream, drawing);
    return static_cast<IGPVector*>(drawing);
}

// Walks the records from the end of the header record up to the total size the header states.
// Every early return leaves the drawing with the items added before it.
void CLQVectorGraphEMF::ReadRecords(ICOByteStream* stream, IGPVector* drawing)
{
    uint32_t totalBytes = EmfLong(m_header + 48);
    int64_t streamSize = stream->GetSize();
    EmfPoints points(EmfInt(m_header + 24), EmfInt(m_header + 28));
    // Zero-filled, and kept so: each record clears only the bytes the one before it left
    // beyond its own, so that reads past a short record's parameters still find zeros.
    std::unique_ptr<uint8_t[]> shared(new (std::nothrow) uint8_t[kEmfSharedBufferBytes]());
    if (shared == nullptr)
        return;
    uint32_t sharedUsed = 0;
    int64_t position = EmfLong(m_header + 4);
    stream->Seek(position);
    while (position < totalBytes) {
        uint8_t recordHeader[8];
        if (!ReadEmfBytes(stream, recordHeader, sizeof recordHeader))
            return;
        uint32_t type = EmfLong(recordHeader);
        uint32_t size = EmfLong(recordHeader + 4);
        // A record below its own header, or reaching past the stated total or the stream,
        // ends the list as a truncated file does.
        if (type == kEmfEndOfFile || size < 8 || position + size > totalBytes || position + size > streamSize)
            return;
        // Now the offset of the next record. The stream keeps in step without a seek, because the
        // 8 header bytes and the parameters are read in full.
        position += size;
        uint32_t length = size - 8;
        std::unique_ptr<uint8_t[]> own;
        uint8_t* p = shared.get();
        if (length < kEmfSharedBufferBytes) {
            // After a record with 100 parameter bytes, one with 40 clears the 60 bytes from offset
            // 40 on.
            if (sharedUsed > length)
                std::memset(p + length, 0, sharedUsed - length);
            sharedUsed = length;
        } else {
            // Not zeroed, unlike the shared buffer: at 16384 bytes or more, the fixed offsets read
            // below lie inside the data.
            own.reset(new (std::nothrow) uint8_t[length]);
            if (own == nullptr)
                return;
            p = own.get();
        }
        if (!ReadEmfBytes(stream, p, length))
            return;
        VectorValues values;
        uint16_t kind = 0;
        // Every 32-bit parameter, last first.
        auto allParameters = [&] {
            // Trailing bytes that fill no whole parameter are dropped: a length of 10 reads offset
            // 4, then offset 0.
            for (uint32_t offset = length / 4 * 4; offset > 0; offset -= 4)
                values.Int(EmfInt(p + offset - 4));
        };
        switch (type) {
        case 9:
        case 10:
        case 11:
        case 12:
            kind = static_cast<uint16_t>(type == 9 ? 13 : type == 10 ? 12 : type == 11 ? 15 : 14);
            // These two go in file order and unconverted, unlike the coordinates of the cases that
            // use points.
            values.Int(EmfInt(p));
            values.Int(EmfInt(p + 4));
            break;
        case 17:
        case 18:
        case 19:
            kind = static_cast<uint16_t>(type == 17 ? 4 : type == 18 ? 3 : 5);
            allParameters();
            break;
        case 27:
            kind = 21;
            values.Int(points.X(EmfInt(p)));
            values.Int(points.Y(EmfInt(p + 4)));
            break;
        case 37:
        case 38:
        case 39:
        case 40:
            kind = static_cast<uint16_t>(type == 37 ? 10 : type == 38 ? 17 : type == 39 ? 19 : 11);
            allParameters();
            break;
        case 59:
        case 60:
        case 61:
        case 62:
            // Maps 59 to 62 onto kinds 26 to 29; these items carry no values.
            kind = static_cast<uint16_t>(type - 33);
            break;
        case 88: {
            kind = 25;
            uint32_t count = EmfLong(p + 16);
            // The length test comes first because length - 20 is unsigned and would wrap. A length
            // of 28 matches a count of 2. On a mismatch the record still reaches AddVectorItem,
            // without values.
            if (length >= 20 && (length - 20) / 4 == count) {
                for (uint32_t i = 0; i < count; ++i) {
                    // Each point takes 4 bytes, a signed 16-bit x followed by y.
                    values.Int(points.X(EmfShort(p + 20 + 4 * i)));
                    values.Int(points.Y(EmfShort(p + 22 + 4 * i)));
                }
            }
            break;
        }
        case 91: {
            kind = 23;
            uint32_t polygons = EmfLong(p + 16);
            uint32_t count = EmfLong(p + 20);
            // Computed in 64 bits so that a huge polygon count cannot wrap and pass the test
            // below. With 2 polygons and 7 points the counts end at 32 and the length must be
            // exactly 32 + 28 = 60.
            uint64_t countsEnd = 24 + uint64_t{polygons} * 4;
            if (length < countsEnd || length - countsEnd != uint64_t{count} * 4)
                break;
            // A 64-bit sum, so large counts cannot wrap round to the stated total.
            uint64_t sum = 0;
            for (uint32_t i = 0; i < polygons; ++i)
                sum += EmfLong(p + 24 + 4 * i);
            if (sum != count)
                break;
            VectorValues nested;
            const uint8_t* at = p + countsEnd;
            for (uint32_t i = 0; i < count; ++i) {
                nested.Int(points.X(EmfShort(at + 4 * i)));
                nested.Int(points.Y(EmfShort(at + 4 * i + 2)));
            }
            // The points of all polygons go in first as one nested list, then the point count of
            // each polygon in file order, for instance 3 and 4 for 7 points.
            values.Object(nested.Get());
            for (uint32_t i = 0; i < polygons; ++i)
                values.Int(EmfInt(p + 24 + 4 * i));
            break;
        }
        case 95:
            kind = 20;
            allParameters();
            break;
        default:
            break;
        }
        // Reached for unlisted types too, with kind 0 and no values.
        AddVectorItem(drawing, kind, values);
    }
}
