/*
 * Turns one resource value into stream bytes and back. Nothing in the stream marks the fields, so
 * Read and Write must keep the same order and widths. Read hands its new value to the caller only
 * once every part has arrived; on an earlier return the RefPtr drops it.
 */
#include "resource/packages/CLQSerializeResData.h"

#include <cstdint>
#include <cstdlib>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQSerialString.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/packages/CLQResourceEditData.h"

const char* CLQSerializeResData::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector)
{
    RefPtr<CLQResourceEditData> sample = MakeRef<CLQResourceEditData>();
    return sample ? sample->GetObjectId(buffer, bufferSize, selector) : "";
}

IQXVObject* CLQSerializeResData::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    if (stream == nullptr)
        return nullptr;
    RefPtr<CLQResourceEditData> value = MakeRef<CLQResourceEditData>();
    SerialStringBuffer text;
    uint8_t count[4] = {};
    if (!value || !text.Read(stream) || stream->Read(count, 1, sizeof count) != sizeof count)
        return nullptr;
    value->SetText(text.Get());
    const auto byteCount = static_cast<int32_t>(ReadLe32(count));
    if (byteCount > 0) {
        char* bytes = ReadSerialBytes(stream, static_cast<uint32_t>(byteCount));
        if (bytes == nullptr)
            return nullptr;
        value->Bytes().assign(bytes, bytes + byteCount);
        std::free(bytes);
    }
    return value.Leak();
}

bool CLQSerializeResData::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*)
{
    if (object == nullptr || stream == nullptr)
        return false;
    auto* value = static_cast<CLQResourceEditData*>(object);
    const std::vector<uint8_t>& bytes = value->GetBytes();
    // Read takes the count as signed, so a larger size would come back as negative and its bytes
    // would be left unread.
    if (bytes.size() > INT32_MAX)
        return false;
    const auto length = static_cast<uint32_t>(bytes.size());
    // Lowest byte first, to match ReadLe32: a length of 300 is written as 2C 01 00 00.
    const uint8_t count[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                              static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
    bool written = WriteSerialString(value->GetText(), stream);
    // The write stands before "&& written", so it runs even after a failed one, and a single
    // failure still makes the result false.
    written = stream->Write(count, 1, sizeof count) == sizeof count && written;
    written = (length == 0 || stream->Write(bytes.data(), 1, length) == length) && written;
    return written;
}
