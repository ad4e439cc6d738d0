/*
 * Gathers compressed bytes in a memory stream and decodes them in one go on Finish, with the
 * decoder forwarding its output to this object. Call Write as often as needed, then Finish.
 */
#include "resource/compression/zlib/CLQUncompressor.h"

#include <cctype>
#include <new>

#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/streams/CLQByteStream.h"

namespace {

bool IsZlibName(const char* name)
{
    const char* zlib = "zlib";
    if (name == nullptr)
        return false;
    for (; *name != '\0' && *zlib != '\0'; ++name, ++zlib) {
        if (std::tolower(static_cast<unsigned char>(*name)) != *zlib)
            return false;
    }
    // Both strings must end together, so "ZLIB" matches but "zli" and "zlib2" do not.
    return *name == '\0' && *zlib == '\0';
}

} // namespace

CLQUncompressor::CLQUncompressor(const char* name)
    : m_stream(RefPtr<CLQByteStream>::Adopt(new (std::nothrow) CLQByteStream(nullptr)))
{
    if (IsZlibName(name)) {
        m_decoder = RefPtr<CUncompressZlib>::Adopt(new (std::nothrow) CUncompressZlib(0, true));
        if (bool(m_decoder))
            m_decoder->SetForward(this);
    }
}

CLQUncompressor::~CLQUncompressor() = default;

void CLQUncompressor::Write(const void* data, int32_t n)
{
    // Refusing n below 1 also keeps a negative count from becoming a huge unsigned one.
    if (bool(m_stream) && data != nullptr && n > 0)
        m_stream->Write(data, 1, uint32_t(n));
}

void CLQUncompressor::Clear()
{
    if (bool(m_stream))
        m_stream->Clear();
}

void CLQUncompressor::Finish()
{
    if (!m_decoder || !m_stream)
        return;
    m_stream->Close(nullptr, COCloseAction::Keep);
    // Mode 1 makes the decoder seek to 0 and read the header itself.
    m_decoder->Open(m_stream.Get(), 1);
    m_decoder->ExtractAll(nullptr);
}

int CLQUncompressor::GetState() const
{
    // Without a decoder the answer is 0 too, so check GetDecoder first.
    if (!m_decoder || m_decoder->GetDecompressor() == nullptr)
        return 0;
    return m_decoder->GetDecompressor()->GetState();
}
