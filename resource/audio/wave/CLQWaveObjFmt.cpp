#include "resource/audio/wave/CLQWaveObjFmt.h"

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
