/*
 * Counts references to a form reader, holds its target window and tests a stream for a signature.
 */
#include "resource/forms/factory/CLQQuiFormParser.h"

#include <cstring>

#include "CO/ICOByteStream.h"
#include "common/runtime/LQAssert.h"

int CLQQuiFormParser::Release()
{
    QXV_ASSERT(m_count > 0, "a form reader was released more often than it was referenced");
    // Kept in a local because the member is gone after the delete.
    const int remaining = --m_count;
    if (remaining == 0)
        delete this;
    return remaining;
}

void CLQQuiFormParser::SetTarget(IQuiWindow* window, intptr_t parameter)
{
    m_window = RefPtr<IQuiWindow>(window);
    m_parameter = parameter;
}

namespace {

constexpr size_t kProbeBuffer = 64;

// Folds A to Z only, whatever the locale.
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool ProbeFormSignature(ICOByteStream* stream, const char* signature)
{
    if (stream == nullptr || signature == nullptr)
        return false;
    const size_t length = std::strlen(signature);
    char buffer[kProbeBuffer] = {};
    // A signature over 64 bytes, or a stream shorter than the signature, counts as no match.
    bool same = length <= kProbeBuffer && stream->Read(buffer, 1, static_cast<uint32_t>(length)) == length;
    for (size_t k = 0; same && k < length; ++k)
        same = FoldAscii(buffer[k]) == FoldAscii(signature[k]);
    if (!same)
        stream->Seek(0);
    return same;
}
