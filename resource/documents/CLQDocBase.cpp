#include "resource/documents/CLQDocBase.h"

#include <new>

#include "CO/ICOByteStream.h"
#include "GP/IGPDocument.h"
#include "resource/streams/CFileDataProvider.h"

// note [pulling]
//
// The pieces are pulled by a loop in Parse: PullNext has the provider deliver one piece to
// Receive, which hands it to the reader's OnData and returns. A reader that pulled the
// next piece from inside OnData would nest one call deeper for every 16 KiB, and a large
// document would exhaust the stack. The loop ends at the empty piece of the stream's end,
// when the reader has finished (the PDF recogniser after one piece, the QRtf reader once
// its analysis stopped), or when the provider delivered nothing at all (out of memory).
//
// A head that held the rest of the stream leaves nothing to read, and the end piece is
// delivered without asking the stream: a memory stream lands a Seek to its end on its last
// byte, and reading from there would scan that byte twice.

CLQDocBase::CLQDocBase() = default;

CLQDocBase::~CLQDocBase() = default;

bool CLQDocBase::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (stream == nullptr || fresh == nullptr)
        return false;
    const int64_t start = stream->Tell();
    std::unique_ptr<CFileDataProvider> provider(new (std::nothrow) CFileDataProvider(stream));
    if (!provider)
        return false;
    uint8_t head[kProbeBytes];
    uint8_t tail[kProbeBytes];
    int32_t headLength = kProbeBytes;
    int32_t tailLength = kProbeBytes;
    if (provider->ReadHeadAndTail(head, &headLength, tail, &tailLength) && headLength > 0 && tailLength > 0) {
        m_probing = provider.get();
        CLQDocBase* reader = CreateFromBuffer(head, headLength, tail, tailLength);
        m_probing = nullptr;
        if (reader != nullptr) {
            provider->SetReceiver(reader);
            reader->m_provider = std::move(provider);
            reader->m_headHeldAll = (start >= 0 ? start : 0) + headLength >= stream->GetSize();
            *fresh = reader;
            return true;
        }
    }
    stream->Seek(start >= 0 ? start : 0);
    return false;
}

IQXVObject* CLQDocBase::Parse(ICOByteStream*, uintptr_t, uintptr_t, uintptr_t)
{
    while (m_provider && !m_finished) {
        const int64_t before = m_pieces;
        PullNext();
        if (m_pieces == before)
            break;
    }
    IGPDocument* document = GetDocument();
    if (document != nullptr)
        document->AddRef();
    return document;
}

void CLQDocBase::Receive(const uint8_t* bytes, int32_t length)
{
    ++m_pieces;
    if (length <= 0)
        m_finished = true;
    OnData(bytes, length > 0 ? length : 0);
}

CLQDocBase* CLQDocBase::CreateFromBuffer(const uint8_t*, int32_t, const uint8_t*, int32_t)
{
    return nullptr;
}

void CLQDocBase::PullNext()
{
    if (!m_provider)
        return;
    if (m_headHeldAll)
        Receive(nullptr, 0);
    else
        m_provider->Provide(0);
}

const char* CLQDocBase::GetStreamPath() const
{
    CFileDataProvider* provider = m_provider ? m_provider.get() : m_probing;
    return provider != nullptr ? provider->GetPath() : nullptr;
}

IGPDocument* CLQDocBase::GetDocument()
{
    return nullptr;
}

void CLQDocBase::OnData(const uint8_t*, int32_t) {}
