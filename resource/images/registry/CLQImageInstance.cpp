#include "resource/images/registry/CLQImageInstance.h"

#include <new>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageTemporary.h"
#include "resource/images/dib/CLQImageFileBitmap.h"
#include "resource/images/dib/CLQImageFileIcon.h"
#include "resource/images/pcx/CLQImageFilePcx.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/qraw/CLQImageFileQraw.h"
#include "resource/images/registry/CLQImageBytesView.h"
#include "resource/images/tiff/CLQImageFileTiff.h"

namespace {

// Prototypes are made with count 0; the registry's reference is their only one.
void RegisterImageReader(CLQParserFactoryBase& registry, IPAParser* reader)
{
    if (reader != nullptr)
        registry.AddParser(reader, nullptr);
}

// Parse answers an object; every image reader's object is a bitmap.
IGPBitmap* AsBitmap(IQXVObject* object)
{
    return static_cast<IGPBitmapImpl*>(object);
}

} // namespace

CLQImageInstance::CLQImageInstance()
{
    RegisterImageReader(*this, new (std::nothrow) CLQImageFilePng);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileBitmap);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileIcon);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileTiff);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFilePcx);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileQraw);
}

IGPBitmap* CLQImageInstance::CreateEmptyBitmap()
{
    return new (std::nothrow) CLQImageData();
}

IQXVObject* CLQImageInstance::NoResult()
{
    return CreateEmptyBitmap();
}

IGPBitmap* CLQImageInstance::LoadStream(ICOByteStream* stream, IGPBitmapHook* hook)
{
    if (stream == nullptr)
        return nullptr;
    return AsBitmap(CLQParserFactoryBase::LoadStream(stream, reinterpret_cast<uintptr_t>(hook), 0, 0));
}

IGPBitmap* CLQImageInstance::LoadBase64(const char* text, IGPBitmapHook* hook)
{
    return AsBitmap(CLQParserFactoryBase::LoadBase64(text, reinterpret_cast<uintptr_t>(hook), 0, 0));
}

IGPBitmap* CLQImageInstance::LoadMemory(const void* bytes, int64_t length, IGPBitmapHook* hook)
{
    if (bytes == nullptr || length < 0)
        return nullptr;
    // Read in place: image readers keep no reference to their stream.
    RefPtr<CLQImageBytesView> stream = MakeRef<CLQImageBytesView>(bytes, length);
    if (!stream)
        return nullptr;
    return LoadStream(stream.Get(), hook);
}

IGPBitmap* CLQImageInstance::CreateBitmapView(uint32_t* pixels, int width, int height, const CGPRect* clip)
{
    CGPRect whole(0, 0, width, height);
    return new (std::nothrow) CLQImageTemporary(pixels, width, height, clip != nullptr ? *clip : whole);
}

IGPBitmap* CLQImageInstance::CreateBitmapView(uint32_t* pixels, int width, int height)
{
    return CreateBitmapView(pixels, width, height, nullptr);
}
