#include "resource/audio/tracks/CLQTrackAudioFile.h"

#include <algorithm>

#include "CO/ICOByteStream.h"

CLQTrackAudioFile::CLQTrackAudioFile(ICOByteStream* stream, std::unique_ptr<CLQAudioBase> decoder,
                                     uint32_t trackOption)
    : CLQTrackAudioData(trackOption), m_stream(stream), m_decoder(std::move(decoder))
{
    ReadHeaderData();
    m_passThrough = m_decoder->GetPassThroughRange(m_passOffset, m_passSize);
    m_valid = ReadFrameHeader();
    SetBlockSizeFromFormat();
    Fill(10);
}

// Blocks go first, then the decoder, then the stream.
CLQTrackAudioFile::~CLQTrackAudioFile() = default;

// The decoder asks for its header data piece by piece, skipping what it passes over. A skip
// the stream cannot take (past its end) ends the reading, so a size field beyond the file
// cannot make it read one byte again and again.
void CLQTrackAudioFile::ReadHeaderData()
{
    std::vector<uint8_t> piece(kHeaderPiece);
    while (m_decoder->WantsHeaderData()) {
        int64_t skip = m_decoder->GetContinuation();
        int64_t expected = m_stream->Tell() + skip;
        if (skip != 0) {
            m_stream->SeekRelative(skip);
            if (m_stream->Tell() != expected)
                return;
        }
        uint32_t read = m_stream->Read(piece.data(), 1, kHeaderPiece);
        if (read == 0 || !m_decoder->FeedHeaderData(piece.data(), read))
            return;
    }
}

bool CLQTrackAudioFile::ReadFrameHeader()
{
    if (!m_decoder->HasFrameHeaders())
        return true;
    uint32_t size = m_decoder->GetHeaderSize();
    if (size == 0)
        return false;
    uint32_t read = ReadAt(m_decoder->GetHeaderPosition(), size);
    return m_decoder->ParseFrameHeader(m_scratch.data(), read);
}

// A block holds 20 ms: channels x rate / 50 samples of whole bytes. A format whose block
// comes to no byte (bits below 8, no channel, no rate) or beyond the limit leaves the
// decoder invalid, so the track reads nothing rather than appending empty blocks forever.
void CLQTrackAudioFile::SetBlockSizeFromFormat()
{
    uint64_t samples = uint64_t{m_decoder->GetChannels()} * m_decoder->GetSampleRate() / 50;
    uint64_t bytes = samples * (m_decoder->GetBitsPerSample() / 8);
    if (bytes == 0 || bytes > kBlockLimit) {
        m_valid = false;
        return;
    }
    SetBlockSize(static_cast<uint32_t>(samples), static_cast<uint32_t>(bytes));
}

uint32_t CLQTrackAudioFile::ReadAt(int64_t offset, uint32_t length)
{
    if (offset < 0 || offset >= m_stream->GetSize())
        return 0;
    m_stream->Seek(offset);
    if (m_stream->Tell() != offset)
        return 0;
    if (m_scratch.size() < length)
        m_scratch.resize(length);
    return m_stream->Read(m_scratch.data(), 1, length);
}

bool CLQTrackAudioFile::RewindForLoop(bool& rewoundWithoutBytes)
{
    if (rewoundWithoutBytes) {
        m_ended = true;
        return false;
    }
    m_decoder->Rewind();
    rewoundWithoutBytes = true;
    return true;
}

// Decodes block by block until the target is queued. A rewind that brings no bytes ends the
// fill, so a looping track over empty data (or data placed beyond the file) cannot spin.
void CLQTrackAudioFile::Fill(int64_t target)
{
    bool rewoundWithoutBytes = false;
    while (m_valid && IsActive()) {
        if (GetQueuedBytes() >= target * ReadAheadFactor())
            return;
        int64_t length = GetBlockBytes();
        int64_t offset = m_decoder->GetNextRange(length);
        if (length < 0) {
            m_ended = true;
            return;
        }
        if (length == 0) {
            if (!IsLooping()) {
                m_ended = true;
                return;
            }
            if (!RewindForLoop(rewoundWithoutBytes))
                return;
            continue;
        }
        uint32_t read = ReadAt(offset, static_cast<uint32_t>(std::min<int64_t>(length, UINT32_MAX)));
        if (read == 0) {
            if (!IsLooping() || m_decoder->HasFrameHeaders()) {
                m_ended = true;
                return;
            }
            if (!RewindForLoop(rewoundWithoutBytes))
                return;
            continue;
        }
        rewoundWithoutBytes = false;
        uint32_t decodedLength = 0;
        const uint8_t* decoded = m_decoder->Decode(m_scratch.data(), read, decodedLength);
        if (decoded != nullptr && decodedLength > 0 && !Append(decoded, decodedLength))
            return;
        if (!ReadFrameHeader()) {
            m_valid = false; // an invalid frame header ends the data
            return;
        }
    }
}

// Data that plays unchanged goes from the stream to the caller in one copy, block by block as
// a fill would take it; the end of the data, and the loop's rewind, are left to the fill. The
// range is the decoder's, taken once: a read costs no call to the decoder but the count.
uint32_t CLQTrackAudioFile::ReadDirect(uint8_t* buffer, uint32_t length)
{
    if (!m_valid || !m_passThrough)
        return 0;
    uint32_t copied = 0;
    while (copied < length) {
        const int64_t consumed = m_decoder->GetConsumed();
        const int64_t wanted = std::min<int64_t>(length - copied, m_passSize - consumed);
        if (wanted <= 0)
            break;
        const int64_t offset = m_passOffset + consumed;
        if (m_stream->Tell() != offset) {
            m_stream->Seek(offset); // a stream clamps a seek past its end: then it stands elsewhere
            if (m_stream->Tell() != offset)
                break;
        }
        uint32_t read = m_stream->Read(buffer + copied, 1, static_cast<uint32_t>(wanted));
        if (read == 0)
            break;
        m_decoder->CountPassedThrough(read);
        copied += read;
    }
    return copied;
}

// Data moved back may play again.
bool CLQTrackAudioFile::Seek(int32_t blockIndex)
{
    if (!m_decoder->SeekBytes(int64_t{blockIndex} * GetBlockBytes()))
        return false;
    m_ended = false;
    return true;
}
