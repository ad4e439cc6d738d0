/*
 * Hands a stream's bytes to a receiver one chunk per Provide call, so the caller repeats the call
 * to go on. One buffer is kept between calls and replaced only when a larger chunk is asked for.
 */
#include "resource/streams/CFileDataProvider.h"

#include <cstring>
#include <new>

#include "BD/IBDDataReceiver.h"

CFileDataProvider::CFileDataProvider(ICOByteStream* stream) : m_stream(stream) {}

CFileDataProvider::~CFileDataProvider() = default;

void CFileDataProvider::Provide(int32_t chunkSize)
{
    if (m_receiver == nullptr)
        return;
    const int32_t size = chunkSize > 0 ? chunkSize : kDefaultChunk;
    if (m_chunk == nullptr || m_chunkSize < size) {
        // The extra byte stays zero, so even a full chunk is followed by a terminator.
        m_chunk.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size) + 1]);
        m_chunkSize = m_chunk != nullptr ? size : 0;
        if (m_chunk == nullptr)
            return;
    }
    std::memset(m_chunk.get(), 0, static_cast<size_t>(m_chunkSize) + 1);
    const uint32_t read = m_stream ? m_stream->Read(m_chunk.get(), 1, static_cast<uint32_t>(size)) : 0;
    // Also called with length 0, at the end of the stream or without one.
    m_receiver->Receive(m_chunk.get(), static_cast<int32_t>(read));
}

const char* CFileDataProvider::GetPath()
{
    return m_stream ? m_stream->GetPath() : "";
}

bool CFileDataProvider::ReadHeadAndTail(uint8_t* head, int32_t* headLength, uint8_t* tail,
                                        int32_t* tailLength)
{
    if (!m_stream)
        return false;
    const int64_t start = m_stream->Tell();
    int32_t headRead = 0;
    if (head != nullptr && headLength != nullptr && *headLength > 0)
        headRead = static_cast<int32_t>(m_stream->Read(head, 1, static_cast<uint32_t>(*headLength)));
    if (headLength != nullptr)
        *headLength = headRead;
    if (tail != nullptr && tailLength != nullptr) {
        const int64_t size = m_stream->GetSize();
        int64_t wanted = *tailLength > 0 ? *tailLength : 0;
        if (size < wanted) {
            m_stream->Seek(0);
            wanted = size;
        } else {
            // With 100 bytes and 30 wanted the tail starts at 70; with only 20 bytes the branch
            // above reads all 20 from 0.
            m_stream->Seek(size - wanted);
        }
        *tailLength = static_cast<int32_t>(m_stream->Read(tail, 1, static_cast<uint32_t>(wanted)));
    }
    // Undoes the tail's seek: a start of 10 and 16 head bytes give 26. A negative start counts as
    // 0.
    m_stream->Seek((start > 0 ? start : 0) + headRead);
    return true;
}
