/*
 * Binds the image readers, the ways to load a picture and the picture operations into one object.
 * Loads from memory are wrapped in a stream and join the stream load, which runs the shared parser
 * registry with the hook as its first value. The operations hold no pixel code: their overloads
 * fill in a missing rectangle, turn degrees into radians or pack a size, then end in
 * CLQImageTransformer.
 */
#include "resource/images/registry/CLQImageInstance.h"

#include <new>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/text/LQMemory.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageTemporary.h"
#include "resource/images/dib/CLQImageFileBitmap.h"
#include "resource/images/dib/CLQImageFileIcon.h"
#include "resource/images/gif/CLQImageFileGif.h"
#include "resource/images/jpeg/CLQImageFileJpeg.h"
#include "resource/images/pcx/CLQImageFilePcx.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/qraw/CLQImageFileQraw.h"
#include "resource/images/registry/CLQImageBytesView.h"
#include "resource/images/tiff/CLQImageFileTiff.h"
#include "resource/images/transforms/CLQImageTransformer.h"

namespace {

// Prototypes are made with count 0; the registry's reference is their only one.
void RegisterImageReader(CLQParserFactoryBase& registry, IPAParser* reader)
{
    // A reader that could not be allocated is left out; the remaining ones still register.
    if (reader != nullptr)
        registry.AddParser(reader, nullptr);
}

// Every bitmap handed to the image operations is one of the system's own bitmap classes.
IGPBitmapImpl* AsBitmapImpl(IGPBitmap* bitmap)
{
    return static_cast<IGPBitmapImpl*>(bitmap);
}

CGPRect WholePicture(IGPBitmap* bitmap)
{
    return CGPRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
}

// Parse answers an object; every image reader's object is a bitmap.
IGPBitmap* AsBitmap(IQXVObject* object)
{
    // The cast goes down to the implementation class and the return converts back up to IGPBitmap.
    // Nothing is checked at run time, so a reader added to this registry must answer an
    // IGPBitmapImpl or null; null stays null.
    return static_cast<IGPBitmapImpl*>(object);
}

} // namespace

CLQImageInstance::CLQImageInstance()
{
    // The order of these calls is the probing order, so moving a line changes which reader sees a
    // stream first.
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileJpeg);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileGif);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFilePng);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileBitmap);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileIcon);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileTiff);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFilePcx);
    RegisterImageReader(*this, new (std::nothrow) CLQImageFileQraw);
}

IGPBitmap* CLQImageInstance::CreateEmptyBitmap()
{
    // Null when memory runs out, so NoResult can answer null in that case too.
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
    // The hook travels as an integer, and CLQImageFile::Parse casts its first value back to
    // IGPBitmapHook. Both ends must agree on that position; the two zeros are values image readers
    // ignore.
    return AsBitmap(CLQParserFactoryBase::LoadStream(stream, reinterpret_cast<uintptr_t>(hook), 0, 0));
}

IGPBitmap* CLQImageInstance::LoadBase64(const char* text, IGPBitmapHook* hook)
{
    return AsBitmap(CLQParserFactoryBase::LoadBase64(text, reinterpret_cast<uintptr_t>(hook), 0, 0));
}

IGPBitmap* CLQImageInstance::LoadMemory(const void* bytes, int64_t length, IGPBitmapHook* hook)
{
    // A length of 0 with a non-null pointer passes: the load then runs on an empty view, whose
    // reads give 0 items.
    if (bytes == nullptr || length < 0)
        return nullptr;
    // Read in place: image readers keep no reference to their stream.
    RefPtr<CLQImageBytesView> stream = MakeRef<CLQImageBytesView>(bytes, length);
    if (!stream)
        return nullptr;
    // The view is released when this returns, so a reader that kept the stream would be left with
    // a dangling pointer.
    return LoadStream(stream.Get(), hook);
}

IGPBitmap* CLQImageInstance::CreateBitmapView(uint32_t* pixels, int width, int height, const CGPRect* clip)
{
    CGPRect whole(0, 0, width, height);
    // A null clip means the full width x height.
    return new (std::nothrow) CLQImageTemporary(pixels, width, height, clip != nullptr ? *clip : whole);
}

IGPBitmap* CLQImageInstance::CreateBitmapView(uint32_t* pixels, int width, int height)
{
    return CreateBitmapView(pixels, width, height, nullptr);
}

bool CLQImageInstance::Rotate(IGPBitmap* bitmap, const CGPRect& rect, float angle, uint32_t fill,
                              IGPBitmap** result)
{
    // With a null bitmap the call answers false and *result is not written; the other operations
    // that have a result do the same.
    return bitmap != nullptr && CLQImageTransformer::Rotate(*AsBitmapImpl(bitmap), rect, angle, fill, result);
}

bool CLQImageInstance::Rotate(IGPBitmap* bitmap, float angle, uint32_t fill, IGPBitmap** result)
{
    // The null test has to come first, because WholePicture reads the bitmap's size.
    return bitmap != nullptr && Rotate(bitmap, WholePicture(bitmap), angle, fill, result);
}

bool CLQImageInstance::RotateDegrees(IGPBitmap* bitmap, const CGPRect& rect, int16_t degrees, uint8_t reverse,
                                     uint32_t fill, IGPBitmap** result)
{
    // The remainder keeps the sign of degrees.
    int d = degrees % 360;
    // Reversing takes the rest of the full turn: 450 leaves 90 and becomes 270. The value is not
    // reduced again, so 0 becomes 360 and -90 becomes 450; the range is 1 to 719 here, and -359 to
    // 359 without reverse.
    if (reverse != 0)
        d = 360 - d;
    return Rotate(bitmap, rect, DegToRadF(static_cast<float>(d)), fill, result);
}

bool CLQImageInstance::RotateDegrees(IGPBitmap* bitmap, int16_t degrees, uint8_t reverse, uint32_t fill,
                                     IGPBitmap** result)
{
    return bitmap != nullptr && RotateDegrees(bitmap, WholePicture(bitmap), degrees, reverse, fill, result);
}

bool CLQImageInstance::Zoom(IGPBitmap* bitmap, const CGPRect& rect, const CGPPoint& size, IGPBitmap** result)
{
    return bitmap != nullptr &&
           CLQImageTransformer::Zoom(*AsBitmapImpl(bitmap), rect, size.x, size.y, result);
}

bool CLQImageInstance::Zoom(IGPBitmap* bitmap, const CGPPoint& size, IGPBitmap** result)
{
    return bitmap != nullptr && Zoom(bitmap, WholePicture(bitmap), size, result);
}

bool CLQImageInstance::Zoom(IGPBitmap* bitmap, const CGPRect& rect, int32_t width, int32_t height,
                            IGPBitmap** result)
{
    // Packs the two numbers into a point so that the rectangle overload above does the work.
    return Zoom(bitmap, rect, CGPPoint(width, height), result);
}

bool CLQImageInstance::Zoom(IGPBitmap* bitmap, int32_t width, int32_t height, IGPBitmap** result)
{
    return bitmap != nullptr && Zoom(bitmap, WholePicture(bitmap), CGPPoint(width, height), result);
}

bool CLQImageInstance::Gray(IGPBitmap* bitmap, int8_t factor, uint32_t effect, IGPBitmap** result)
{
    // Only the low 8 bits of effect are passed on: 0x101 arrives as 1.
    return bitmap != nullptr &&
           CLQImageTransformer::Gray(*AsBitmapImpl(bitmap), factor, static_cast<uint8_t>(effect), result);
}

void CLQImageInstance::Enhance(IGPBitmap* bitmap, uint8_t gray)
{
    // Has no result parameter and reports nothing: a null bitmap is skipped silently, and any
    // non-zero gray counts as true.
    if (bitmap != nullptr)
        CLQImageTransformer::Enhance(*AsBitmapImpl(bitmap), gray != 0);
}
