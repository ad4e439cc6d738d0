/*
 * Parses the extension blocks of an 89a stream, one per call, choosing a reader by the label byte.
 * A graphic control is applied to the current frame at once and also published through the shared
 * decode state, where the transparency test looks it up for each colour index. Application data is
 * only stored for later retrieval. A false result from a reader passes straight up and ends
 * decoding, so each successful path must leave the stream just past its block.
 */
#include "resource/images/gif/CGifData89A.h"

#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"

namespace {

constexpr uint8_t kGifGraphicControlLabel = 0xF9;
constexpr uint8_t kGifApplicationLabel = 0xFF;

} // namespace

bool CGifData89A::ReadExtension(CLQImageData* current, ICOByteStream* stream, int64_t streamSize,
                                int64_t* consumed, GifFrameState& state)
{
    uint8_t label = 0;
    if (!ReadGifBytes(stream, streamSize, consumed, &label, 1))
        return false;
    if (label == kGifGraphicControlLabel)
        return ReadGraphicControl(current, stream, streamSize, consumed, state);
    if (label == kGifApplicationLabel)
        return ReadApplication(stream, streamSize, consumed);
    // Comments, plain text and extensions this reader does not know are passed over.
    return SkipSubBlocks(stream, streamSize, consumed);
}

bool CGifData89A::ReadGraphicControl(CLQImageData* current, ICOByteStream* stream, int64_t streamSize,
                                     int64_t* consumed, GifFrameState& state)
{
    // Cleared before the read, so a short read leaves no earlier control in force.
    state.control = nullptr;
    uint8_t bytes[6];
    if (!ReadGifBytes(stream, streamSize, consumed, bytes, sizeof bytes))
        return false;
    auto control = std::make_unique<GifGraphicControl>();
    control->blockSize = bytes[0];
    control->transparent = (bytes[1] & 0x01) != 0;
    control->userInput = (bytes[1] & 0x02) != 0;
    // Bits 2 to 4 hold the disposal: a flags byte of 0x09 gives transparent and disposal 2.
    control->disposal = static_cast<uint16_t>(bytes[1] >> 2 & 7);
    control->delay = static_cast<uint16_t>(ReadLe16(bytes + 2) * 10);
    control->transparentIndex = bytes[4];
    control->terminator = bytes[5];
    current->SetDelay(control->delay);
    current->SetHasAlpha(control->transparent);
    // The state borrows this pointer. It stays valid when the list grows, because only the owning
    // pointers move, not the records.
    state.control = control.get();
    m_controls.push_back(std::move(control));
    return true;
}

bool CGifData89A::ReadApplication(ICOByteStream* stream, int64_t streamSize, int64_t* consumed)
{
    if (streamSize - *consumed <= 11)
        return false;
    // The first byte is the block size, which is read but not kept; the identifier starts at
    // head[1].
    uint8_t head[12];
    uint8_t length = 0;
    if (!ReadGifBytes(stream, streamSize, consumed, head, sizeof head) ||
        !ReadGifBytes(stream, streamSize, consumed, &length, 1))
        return false;
    auto application = std::make_unique<GifApplicationExtension>();
    for (int i = 0; i < 11; ++i)
        application->identifier[i] = head[1 + i];
    application->dataLength = length;
    // A zero length is itself the terminator, so nothing more is read.
    if (length != 0) {
        application->data.reset(new (std::nothrow) uint8_t[length]);
        if (application->data == nullptr ||
            !ReadGifBytes(stream, streamSize, consumed, application->data.get(), length) ||
            !ReadGifBytes(stream, streamSize, consumed, &application->after, 1))
            return false;
        // Sub-blocks after the first are passed over up to the terminator.
        if (application->after != 0) {
            // The byte already read is the second sub-block's length, at most 255, so its data
            // must be consumed here before SkipSubBlocks can start on a length byte.
            uint8_t block[255];
            if (!ReadGifBytes(stream, streamSize, consumed, block, application->after) ||
                !SkipSubBlocks(stream, streamSize, consumed))
                return false;
        }
    }
    m_applications.push_back(std::move(application));
    return true;
}

bool CGifData89A::IsTransparent(const GifFrameState& state, int index) const
{
    return state.control != nullptr && state.control->transparent && index == state.control->transparentIndex;
}
