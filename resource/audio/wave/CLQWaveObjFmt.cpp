#include "resource/audio/wave/CLQWaveObjFmt.h"

#include <cstring>
#include <new>

#include "resource/images/LQLittleEndian.h"

// The buffer grows in two steps: to 18 for the extension size once the format is read (when
// the chunk declares more than 16 bytes), then by the extension itself.
bool CLQWaveObjFmt::Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor)
{
    for (;;) {
        if (!FillBuffer(bytes, length, cursor))
            return true;
        uint32_t wanted = GetCapacity();
        if (GetCapacity() == kFormatBytes && GetSize() > kFormatBytes)
            wanted = kFormatBytes + 2;
        else if (GetCapacity() == kFormatBytes + 2)
            wanted = kFormatBytes + 2 + ReadLe16(GetBuffer() + kFormatBytes);
        if (wanted == GetCapacity()) {
            cursor.chunkComplete = true;
            return true;
        }
        if (!GrowCapacity(wanted))
            return false;
    }
}

IPAObject* CLQWaveObjFmt::NewInstance() const
{
    return new (std::nothrow) CLQWaveObjFmt();
}

uint32_t CLQWaveObjFmt::GetChannels() const
{
    return GetFill() >= kFormatBytes ? ReadLe16(GetBuffer() + 2) : 0;
}

uint32_t CLQWaveObjFmt::GetSampleRate() const
{
    if (GetFill() < kFormatBytes)
        return 0;
    return ReadLe32(GetBuffer() + 4);
}

uint32_t CLQWaveObjFmt::GetBitsPerSample() const
{
    return GetFill() >= kFormatBytes ? ReadLe16(GetBuffer() + 14) : 0;
}

uint32_t CLQWaveObjFmt::GetExtensionSize() const
{
    return GetFill() >= kFormatBytes + 2 ? ReadLe16(GetBuffer() + kFormatBytes) : 0;
}

bool CLQWaveObjFmt::IsPcm() const
{
    constexpr uint32_t kPcm = 1;
    constexpr uint32_t kExtensible = 0xFFFE;
    // The extension: valid bits (2), channel mask (4), then the sub-format's 16-byte GUID,
    // whose first two bytes are the format tag it stands for.
    constexpr uint32_t kSubFormatAt = kFormatBytes + 2 + 6;
    static const uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (GetFill() < kFormatBytes)
        return false;
    const uint32_t tag = ReadLe16(GetBuffer());
    if (tag == kPcm)
        return true;
    if (tag != kExtensible || GetFill() < kSubFormatAt + 16)
        return false;
    const uint8_t* subFormat = GetBuffer() + kSubFormatAt;
    return ReadLe16(subFormat) == kPcm && std::memcmp(subFormat + 2, kGuidTail, sizeof kGuidTail) == 0;
}
