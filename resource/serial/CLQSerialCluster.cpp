/*
 * Frames an object as a 16-byte header, its type identifier, an optional sub-name and a payload,
 * and picks the serializer for that payload by the two names. Write looks the serializer up from
 * the live object, while Read rebuilds the same key from the names in the stream, so both must go
 * through MakeKey. The cluster passes itself to the serializer, which can then look up nested
 * objects in the same table.
 */
#include "resource/serial/CLQSerialCluster.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "BD/IBDSerializer.h"
#include "CO/ICOByteStream.h"
#include "common/object/RefPtr.h"
#include "common/text/LQSerialString.h"

namespace {

// Room for a type identifier.
constexpr uint32_t kTypeIdSize = 2048;

// A null part counts as empty, so a null sub-name and "" give the same key: type "T" is kept under
// "+T" either way.
std::string MakeKey(const char* subName, const char* typeId)
{
    std::string key = subName != nullptr ? subName : "";
    key += '+';
    key += typeId != nullptr ? typeId : "";
    return key;
}

// Lowest byte first whatever the machine's byte order: 300 (0x12C) becomes 2C 01 00 00.
void PutLittleEndian(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t GetLittleEndian(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}

// A malloc'd text, freed with the holder.
struct HeapText
{
    ~HeapText() { std::free(text); }
    char* text = nullptr;
};

} // namespace

void CLQSerialCluster::Add(IBDSerializer* serializer)
{
    if (serializer == nullptr)
        return;
    char typeId[kTypeIdSize] = {};
    m_serializers.SetObject(
        MakeKey(serializer->GetSubName(), serializer->GetObjectId(typeId, sizeof typeId, 0)).c_str(),
        serializer);
}

IBDSerializer* CLQSerialCluster::Find(const char* typeId, const char* subName)
{
    // Only Add stores objects in the bag, and only serializers.
    return static_cast<IBDSerializer*>(m_serializers.GetObject(MakeKey(subName, typeId).c_str()));
}

IBDSerializer* CLQSerialCluster::FindFor(IQXVObject* object, const char* subName)
{
    if (object == nullptr)
        return nullptr;
    char typeId[kTypeIdSize] = {};
    return Find(object->GetObjectId(typeId, sizeof typeId, 0), subName);
}

bool CLQSerialCluster::Write(IQXVObject* object, ICOByteStream* stream, const char* subName)
{
    if (object == nullptr || stream == nullptr)
        return false;
    IBDSerializer* serializer = FindFor(object, subName);
    if (serializer == nullptr)
        return false;
    // Holds the stream for the whole call, while the serializer works on it.
    RefPtr<ICOByteStream> kept(stream);
    char typeId[kTypeIdSize] = {};
    const char* identifier = object->GetObjectId(typeId, sizeof typeId, 0);
    const uint32_t typeIdLength = static_cast<uint32_t>(std::strlen(identifier));
    const uint32_t subNameLength = subName != nullptr ? static_cast<uint32_t>(std::strlen(subName)) : 0;
    // Tested before the first byte goes out, so this refusal leaves the stream untouched. A later
    // failure leaves the partial frame in it.
    if (typeIdLength == 0)
        return false;
    uint8_t header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    PutLittleEndian(header + 8, typeIdLength);
    PutLittleEndian(header + 12, subNameLength);
    bool written = stream->Write(header, 1, sizeof header) == sizeof header;
    written = written && stream->Write(identifier, 1, typeIdLength) == typeIdLength;
    written = written && (subNameLength == 0 || stream->Write(subName, 1, subNameLength) == subNameLength);
    stream->Flush();
    // The payload follows the names with no length of its own, so the serializer must be able to
    // find its end when reading.
    if (!written || !serializer->Write(object, stream, this))
        return false;
    stream->Flush();
    return true;
}

IQXVObject* CLQSerialCluster::Read(ICOByteStream* stream)
{
    if (stream == nullptr)
        return nullptr;
    uint8_t header[kHeaderSize];
    if (stream->Read(header, 1, sizeof header) != sizeof header ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return nullptr;
    const uint32_t typeIdLength = GetLittleEndian(header + 8);
    const uint32_t subNameLength = GetLittleEndian(header + 12);
    // Names longer than the identifier buffers name no serializer: refusing them before
    // anything is allocated keeps a 16-byte header from asking for gigabytes.
    if (typeIdLength == 0 || typeIdLength >= kTypeIdSize || subNameLength >= kTypeIdSize)
        return nullptr;
    // The holders free both names on every return below. Without a sub-name the second stays null,
    // which MakeKey treats as empty.
    HeapText typeId;
    HeapText subName;
    typeId.text = ReadSerialBytes(stream, typeIdLength);
    if (typeId.text == nullptr)
        return nullptr;
    if (subNameLength > 0) {
        subName.text = ReadSerialBytes(stream, subNameLength);
        if (subName.text == nullptr)
            return nullptr;
    }
    IBDSerializer* serializer = Find(typeId.text, subName.text);
    return serializer != nullptr ? serializer->Read(stream, this) : nullptr;
}

// Expects the stream at the payload, since no header is read here; the serializer comes from the
// object itself. A null object or an unknown type leaves everything as it was.
void CLQSerialCluster::ReadInto(IQXVObject* object, ICOByteStream* stream, intptr_t value1, intptr_t value2,
                                intptr_t value3, intptr_t value4, intptr_t value5, const char* subName)
{
    if (IBDSerializer* serializer = FindFor(object, subName))
        serializer->ReadInto(object, stream, this, value1, value2, value3, value4, value5);
}
