/*
 * Recognises a JPEG stream by its opening marker and decodes it by walking its markers one byte at
 * a time. Decode hands each known segment to its reader in m_markers, and at 0xDA lets the scan
 * decoder write into m_picture. The result is true when a scan was decoded and none was refused.
 * The markers outlive Decode so that GetMarkerText can answer from them, until Destroy or the next
 * Decode frees them.
 */
#include "resource/images/jpeg/CLQImageFileJpeg.h"

#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/jpeg/CJpegMarkers.h"

namespace {

enum class JpegMarkerState
{
    // Between segments, where a byte that is no known code ends the decode.
    InStream,
    // The next byte is taken as a marker code; a segment whose Parse fails also leaves this state
    // standing.
    AfterFF,
};

} // namespace

CLQImageFileJpeg::CLQImageFileJpeg() = default;

// Defined here because the header only declares CJpegMarkers, and unique_ptr needs the complete
// type to delete it.
CLQImageFileJpeg::~CLQImageFileJpeg() = default;

CLQImageFile* CLQImageFileJpeg::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t byte = 0;
    if (!ReadImageBytes(stream, &byte, 1) || byte != 0xFF)
        return nullptr;
    int64_t read = 1;
    // Repeated 0xFF bytes may pad a marker, so FF FF D8 is accepted with 3 bytes consumed.
    do {
        if (!ReadImageBytes(stream, &byte, 1))
            return nullptr;
        ++read;
    } while (byte == 0xFF);
    if (byte != 0xD8)
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFileJpeg;
    if (fresh != nullptr)
        fresh->m_consumed = read;
    return fresh;
}

bool CLQImageFileJpeg::Decode(ICOByteStream* stream, int64_t, int64_t* consumed, IGPBitmapHook* hook)
{
    ReleaseImage();
    EnsureImage(hook);
    // New markers for each decode keep tables and dumps of an earlier image from carrying over.
    m_markers.reset(new (std::nothrow) CJpegMarkers);
    if (m_picture == nullptr || m_markers == nullptr || stream == nullptr)
        return false;
    int64_t start = stream->Tell();
    JpegMarkerState state = JpegMarkerState::InStream;
    bool scanned = false;
    uint8_t byte = 0;
    while (ReadImageBytes(stream, &byte, 1)) {
        if (byte == 0xFF) {
            state = JpegMarkerState::AfterFF;
            continue;
        }
        if (byte == 0xD8) {
            state = JpegMarkerState::InStream;
            continue;
        }
        if (byte == 0xDA) {
            CJpegState* sos = m_markers->GetState(byte);
            if (state == JpegMarkerState::AfterFF && sos != nullptr && sos->Parse(stream, 0))
                state = JpegMarkerState::InStream;
            CJpegScanDecoder* scan = m_markers->GetScanDecoder();
            if (scan != nullptr)
                scanned = scan->DecodeScan(stream, m_picture) || scanned;
            if (scan != nullptr && scan->IsRefused()) {
                // Whatever an earlier scan wrote is not the file's picture.
                ReleaseImage();
                EnsureImage(hook);
                scanned = false;
                // Leaves by break, not return, so that the bytes read are still added to consumed.
                break;
            }
            continue;
        }
        bool segment = byte == 0xC0 || byte == 0xC4 || byte == 0xDB || byte == 0xDD || byte == 0xFE ||
                       (byte >= 0xE0 && byte <= 0xEF);
        if (segment) {
            if (state == JpegMarkerState::AfterFF) {
                CJpegState* reader = m_markers->GetState(byte);
                // APPn readers get their n, so 0xEE passes 14; 0xE0 and the other segments pass 0.
                int index = byte >= 0xE1 && byte <= 0xEF ? byte - 0xE0 : 0;
                if (reader != nullptr && reader->Parse(stream, index))
                    state = JpegMarkerState::InStream;
            }
            continue;
        }
        // A marker this reader does not know: its bytes meet this loop. Any other byte
        // between segments ends the decode.
        if (state == JpegMarkerState::InStream)
            break;
        // The end marker 0xD9 also passes here, so the loop runs on until a stray byte or the end
        // of the stream.
        state = JpegMarkerState::InStream;
    }
    *consumed += stream->Tell() - start;
    return scanned;
}

const char* CLQImageFileJpeg::GetMarkerText(int code)
{
    if (m_markers == nullptr)
        return "";
    switch (code) {
    case 0xC0:
    case 0xC4:
    case 0xDA:
    case 0xDB:
    case 0xDD:
    case 0xE0:
    case 0xFE: {
        CJpegState* state = m_markers->GetState(code);
        // The text belongs to the segment's reader, so the pointer must not be kept past Destroy
        // or another Decode.
        return state != nullptr ? state->GetText() : "";
    }
    default:
        return "";
    }
}

void CLQImageFileJpeg::Destroy()
{
    m_markers.reset();
}
