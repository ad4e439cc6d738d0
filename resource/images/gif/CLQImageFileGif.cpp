/*
 * Recognises a GIF by its header, decodes it with the decoder its version digit selects, and
 * gathers the resulting chain of frames into one frame set. The probe returns a new reader that
 * carries the header, and decoding relies on that copy. The reader holds the set until it is
 * released or forgotten.
 */
#include "resource/images/gif/CLQImageFileGif.h"

#include <memory>
#include <new>

#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/gif/CGifData87A.h"
#include "resource/images/gif/CGifData89A.h"

CLQImageFileGif::~CLQImageFileGif()
{
    // A reader that never handed its frame set out still owns it.
    ReleaseImage();
}

// The version digit is not tested here; one other than '7' or '9' passes the probe and makes
// Decode return false.
CLQImageFile* CLQImageFileGif::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t header[6];
    if (!ReadImageBytes(stream, header, sizeof header) || header[0] != 'G' || header[1] != 'I' ||
        header[2] != 'F' || header[3] != '8' || header[5] != 'a')
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFileGif;
    if (fresh == nullptr)
        return nullptr;
    for (int i = 0; i < 6; ++i)
        fresh->m_header[i] = header[i];
    fresh->m_consumed = sizeof header;
    return fresh;
}

bool CLQImageFileGif::Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                             IGPBitmapHook* hook)
{
    // Dropped first, so a failed decode leaves GetImage returning null.
    ReleaseImage();
    std::unique_ptr<CGifData> decoder;
    if (m_header[4] == '7')
        decoder.reset(new (std::nothrow) CGifData87A);
    else if (m_header[4] == '9')
        decoder.reset(new (std::nothrow) CGifData89A);
    auto* canvas = decoder != nullptr ? new (std::nothrow) CLQImageData(hook) : nullptr;
    if (canvas == nullptr)
        return false;
    decoder->Decode(canvas, stream, streamSize, consumed, hook);
    // Read before the decoder is destroyed; the frames outlive it through the chain that starts at
    // canvas.
    int count = decoder->GetFrameCount();
    decoder.reset();
    CLQImageDatas* frames = count > 0 ? new (std::nothrow) CLQImageDatas(count) : nullptr;
    if (frames == nullptr || frames->GetImageCount() != count) {
        if (frames != nullptr)
            frames->Release();
        // No frame has been put in the set yet, so the chain is released one by one, fetching each
        // link before its frame is let go.
        while (canvas != nullptr) {
            CLQImageData* next = canvas->GetNextFrame();
            canvas->Release();
            canvas = next;
        }
        return false;
    }
    CLQImageData* frame = canvas;
    for (int i = 0; i < count && frame != nullptr; ++i) {
        frames->SetFrame(i, frame);
        frame->SetOwningSet(frames);
        frame = frame->GetNextFrame();
    }
    m_frames = frames;
    return true;
}

IGPBitmapImpl* CLQImageFileGif::GetImage()
{
    return m_frames;
}

void CLQImageFileGif::ReleaseImage()
{
    if (m_frames != nullptr)
        m_frames->Release();
    m_frames = nullptr;
}

// Clears the pointer without releasing the set, so the destructor leaves it alone.
void CLQImageFileGif::ForgetImage()
{
    m_frames = nullptr;
}
