/*
 * Carries a reader from recognition to hand-over. Probe lets the derived class test the header and
 * gives out the instance it made; Parse on that instance decodes from where the probe left the
 * stream, and m_picture holds the result until then.
 */
#include "resource/images/registry/CLQImageFile.h"

#include "CO/ICOByteStream.h"
#include "GP/IGPBitmapHook.h"
#include "resource/images/CLQImageData.h"

CLQImageFile::~CLQImageFile() = default;

bool CLQImageFile::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (fresh == nullptr || stream == nullptr)
        return false;
    *fresh = nullptr;
    int64_t size = stream->GetSize();
    if (size < MinimumSize())
        return false;
    stream->Seek(0);
    CLQImageFile* instance = ProbeHeader(stream, size);
    if (instance == nullptr) {
        stream->Seek(0);
        return false;
    }
    instance->AddRef();
    *fresh = instance;
    return true;
}

IQXVObject* CLQImageFile::Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t, uintptr_t)
{
    if (stream == nullptr)
        return nullptr;
    auto* hook = reinterpret_cast<IGPBitmapHook*>(value1);
    Decode(stream, stream->GetSize(), &m_consumed, hook);
    Destroy();
    // Fetched before ForgetImage clears the member; the reader's reference passes to the caller
    // this way, without an AddRef.
    IGPBitmapImpl* image = GetImage();
    ForgetImage();
    return image;
}

IGPBitmapImpl* CLQImageFile::GetImage()
{
    return m_picture;
}

void CLQImageFile::ReleaseImage()
{
    if (m_picture != nullptr)
        m_picture->Release();
    m_picture = nullptr;
}

void CLQImageFile::ForgetImage()
{
    m_picture = nullptr;
}

void CLQImageFile::EnsureImage(IGPBitmapHook* hook)
{
    if (m_picture == nullptr)
        m_picture = new (std::nothrow) CLQImageData(hook);
}

bool ReadImageBytes(ICOByteStream* stream, void* buffer, uint32_t count)
{
    // Asking for one item of count bytes turns a short read into 0 instead of a partial count.
    return count == 0 || stream->Read(buffer, count, 1) == 1;
}
