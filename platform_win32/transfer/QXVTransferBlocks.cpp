/*
 * Builds and parses the custom object block and the file-drop list as plain bytes in memory, and
 * extracts text from wide or narrow buffers. An object goes through the cluster into a memory
 * stream and is then framed with its name; coming back, ReadCustomBlock checks the frame and
 * ReadCustomObject hands the payload to the cluster. The payload stays inside the caller's bytes,
 * so they must live until that second call is done. Allocation failures caught here become an
 * empty result or false.
 */
#include "platform_win32/transfer/QXVTransferBlocks.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "BD/IBDSerialCluster.h"
#include "common/object/MakeRef.h"
#include "common/text/LQUnicode.h"
#include "resource/streams/CLQByteStream.h"

namespace {

void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Least significant byte first, so 20 is written as 20, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t ReadU32(const uint8_t* bytes)
{
    // Joined byte by byte because a field after a name can start at any address; each byte is
    // widened first so that the shift by 24 stays unsigned.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Takes over a malloc text from the converters; "" for null.
std::string TakeText(char* text)
{
    std::string taken = text != nullptr ? text : "";
    std::free(text);
    return taken;
}

std::string WideUnitsToUtf8(const uint8_t* bytes, size_t units)
{
    if (units > INT32_MAX)
        return {};
    std::vector<char16_t> copy(units); // the medium's bytes need not be aligned
    if (units > 0)
        std::memcpy(copy.data(), bytes, units * 2);
    return TakeText(Utf16ToUtf8(copy.data(), static_cast<int>(units), 0));
}

// The units before the terminator, at most limit.
size_t WideLength(const uint8_t* bytes, size_t limit)
{
    size_t length = 0;
    // Both bytes of a unit must be 0 to end the text, as the letter A is stored as 0x41, 0x00.
    while (length < limit && (bytes[length * 2] != 0 || bytes[length * 2 + 1] != 0))
        ++length;
    return length;
}

size_t NarrowLength(const uint8_t* bytes, size_t limit)
{
    const void* end = limit > 0 ? std::memchr(bytes, 0, limit) : nullptr;
    return end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes) : limit;
}

void ReadWideNames(const uint8_t* bytes, size_t size, QXVFileDropNames& names)
{
    size_t units = size / 2;
    size_t at = 0;
    while (at < units) {
        size_t length = WideLength(bytes + at * 2, units - at);
        if (length == 0)
            return;
        if (length <= kFileDropLongestName)
            names.names.push_back(WideUnitsToUtf8(bytes + at * 2, length));
        // Steps over the terminator, also after a name that was left out. A last name without one
        // puts the position one past the units, which ends the loop.
        at += length + 1;
    }
}

void ReadNarrowNames(const uint8_t* bytes, size_t size, QXVFileDropNames& names)
{
    size_t at = 0;
    while (at < size) {
        size_t length = NarrowLength(bytes + at, size - at);
        if (length == 0)
            return;
        if (length <= kFileDropLongestName)
            names.names.emplace_back(reinterpret_cast<const char*>(bytes + at), length);
        at += length + 1;
    }
}

} // namespace

std::vector<uint8_t> WriteCustomBlock(const char* name, IQXVObject* object, IBDSerialCluster* cluster)
{
    if (name == nullptr || object == nullptr || cluster == nullptr)
        return {};
    try {
        CLQByteStream payload(nullptr);
        if (!cluster->Write(object, &payload, ""))
            return {};
        size_t nameLength = std::strlen(name);
        auto payloadSize = static_cast<size_t>(payload.GetSize());
        // Both lengths must fit their 32-bit fields and so must the whole block; testing the name
        // first keeps the second subtraction from wrapping.
        if (nameLength > UINT32_MAX - 8 || payloadSize > UINT32_MAX - 8 - nameLength)
            return {};
        std::vector<uint8_t> block;
        block.reserve(8 + nameLength + payloadSize);
        AppendU32(block, static_cast<uint32_t>(nameLength));
        block.insert(block.end(), name, name + nameLength);
        AppendU32(block, static_cast<uint32_t>(payloadSize));
        if (payloadSize > 0)
            block.insert(block.end(), payload.GetData(), payload.GetData() + payloadSize);
        return block;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool ReadCustomBlock(const uint8_t* bytes, size_t size, QXVCustomBlock& block)
{
    if (bytes == nullptr || size < 8)
        return false;
    uint32_t nameLength = ReadU32(bytes);
    // The size is at least 8 here, so the subtraction cannot wrap, and passing this test puts the
    // second length field inside the bytes.
    if (nameLength > size - 8)
        return false;
    uint32_t payloadSize = ReadU32(bytes + 4 + nameLength);
    // With 20 bytes and a 5-byte name, the payload starts at byte 13 and may hold at most 7.
    if (payloadSize > size - 8 - nameLength)
        return false;
    try {
        block.name.assign(reinterpret_cast<const char*>(bytes + 4), nameLength);
    } catch (const std::bad_alloc&) {
        return false;
    }
    block.payload = bytes + 8 + nameLength;
    block.payloadSize = payloadSize;
    return true;
}

RefPtr<IQXVObject> ReadCustomObject(const QXVCustomBlock& block, IBDSerialCluster* cluster)
{
    if (cluster == nullptr || block.payloadSize == 0)
        return {};
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(block.payload, block.payloadSize, nullptr);
    if (!stream || !stream->IsOpen())
        return {};
    // Adopt takes over the reference that Read returns without adding another.
    return RefPtr<IQXVObject>::Adopt(cluster->Read(stream.Get()));
}

std::vector<uint8_t> WriteFileDrop(const std::vector<std::string>& paths)
{
    try {
        std::vector<uint8_t> block;
        // The names start right after the header, so the offset equals its size.
        AppendU32(block, kFileDropHeaderSize);
        AppendU32(block, 0); // point x
        AppendU32(block, 0); // point y
        AppendU32(block, 0); // not the non-client area
        AppendU32(block, 1); // wide names
        for (const std::string& path : paths) {
            if (path.empty())
                continue; // an empty name would end the list
            int units = 0;
            char16_t* wide = Utf8ToUtf16Counted(path.c_str(), static_cast<int>(path.size()), &units);
            // One path that cannot be converted drops the whole block rather than giving a shorter
            // list.
            if (wide == nullptr)
                return {};
            const auto* begin = reinterpret_cast<const uint8_t*>(wide);
            if (units > 0)
                block.insert(block.end(), begin, begin + static_cast<size_t>(units) * 2);
            std::free(wide);
            block.insert(block.end(), {0, 0});
        }
        // The second terminator ends the list: one path of 4 units gives 20 + 8 + 2 + 2 = 32
        // bytes.
        block.insert(block.end(), {0, 0});
        return block;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool ReadFileDrop(const uint8_t* bytes, size_t size, QXVFileDropNames& names)
{
    // Cleared first so that a false return leaves no names from an earlier call.
    names.names.clear();
    if (bytes == nullptr || size < kFileDropHeaderSize)
        return false;
    uint32_t offset = ReadU32(bytes);
    // An offset equal to the size passes and yields true with an empty list.
    if (offset < kFileDropHeaderSize || offset > size)
        return false;
    names.wide = ReadU32(bytes + 16) != 0;
    try {
        if (names.wide)
            ReadWideNames(bytes + offset, size - offset, names);
        else
            ReadNarrowNames(bytes + offset, size - offset, names);
    } catch (const std::bad_alloc&) {
        names.names.clear();
        return false;
    }
    return true;
}

std::string ReadWideText(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr)
        return {};
    try {
        return WideUnitsToUtf8(bytes, WideLength(bytes, size / 2));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::string ReadNarrowText(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr)
        return {};
    try {
        return std::string(reinterpret_cast<const char*>(bytes), NarrowLength(bytes, size));
    } catch (const std::bad_alloc&) {
        return {};
    }
}
