#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDDataProvider.h"
#include "CO/ICOByteStream.h"
#include "common/object/RefPtr.h"

// Feeds a stream to a receiver in chunks, and reads the head and the tail of a stream for
// readers that need both. Holds a reference to the stream until destroyed.
class CFileDataProvider final : public IBDDataProvider
{
public:
    static constexpr int32_t kDefaultChunk = 0x4000;

    // stream: borrowed, a reference is taken; may be null (nothing is read then).
    explicit CFileDataProvider(ICOByteStream* stream);
    ~CFileDataProvider() override;

    void SetReceiver(IBDDataReceiver* receiver) override { m_receiver = receiver; }
    void Provide(int32_t chunkSize) override;
    const char* GetPath() override;
    void Destroy() override { delete this; }

    // Reads up to *headLength bytes from the current position into head (*headLength gets
    // the count read); with a tail buffer, up to *tailLength bytes from the end of the
    // stream (from its start when it is shorter; *tailLength gets the count read). Then
    // moves to the position just after the head and answers true; false without a stream.
    // Null lengths count as 0.
    bool ReadHeadAndTail(uint8_t* head, int32_t* headLength, uint8_t* tail, int32_t* tailLength);

private:
    RefPtr<ICOByteStream> m_stream;
    IBDDataReceiver* m_receiver = nullptr; // not owned
    int32_t m_chunkSize = 0;               // bytes m_chunk holds besides its extra byte
    std::unique_ptr<uint8_t[]> m_chunk;
};
