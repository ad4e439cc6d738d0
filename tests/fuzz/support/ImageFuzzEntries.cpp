/*
 * Runs the bytes of a fuzz input through one or more image readers and then reads back the pixels
 * of the resulting picture. Each entry makes its readers with NewImageReader and passes them to
 * LoadThroughImageReaders, which files them in a fresh registry, loads, checks and walks the
 * frames. The registry is local to the call, so no reader registered for one input is there for
 * the next.
 */
#include "support/ImageFuzzEntries.h"

#include <initializer_list>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/dib/CLQImageFileBitmap.h"
#include "resource/images/dib/CLQImageFileIcon.h"
#include "resource/images/gif/CLQImageFileGif.h"
#include "resource/images/jpeg/CLQImageFileJpeg.h"
#include "resource/images/pcx/CLQImageFilePcx.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/qraw/CLQImageFileQraw.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/images/tiff/CLQImageFileTiff.h"
#include "resource/support/CTestBitmapHook.h"
#include "support/FuzzCheck.h"

namespace {

constexpr int kFuzzPictureCap = 1024;

int LoadThroughImageReaders(const char* target, const uint8_t* data, size_t size,
                            std::initializer_list<IPAParser*> readers)
{
    // NoReaders leaves the registry to the readers added below, so an entry exercises just the
    // formats it names.
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    for (IPAParser* reader : readers) {
        registry->AddParser(reader, nullptr);
        reader->Release(); // made with the one reference the registry now holds
    }
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, kFuzzPictureCap, -1);
    // Null data becomes a pointer to an empty literal, so the registry gets a valid address. Adopt
    // takes over the reference that LoadMemory returns.
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(data != nullptr ? data : reinterpret_cast<const uint8_t*>(""),
                             static_cast<int64_t>(size), hook.Get()));
    // Malformed input must yield a bitmap object too, and the loop below relies on it.
    FuzzCheck(bool(bitmap), target, "no picture for an existing input");
    uint32_t sum = 0;
    for (int i = 0; i < bitmap->GetImageCount(); ++i) {
        auto* frame = static_cast<IGPBitmap*>(bitmap->GetFrame(i));
        if (frame == nullptr)
            continue;
        // The cap is inclusive: a side of 1024 passes, 1025 fails.
        FuzzCheck(frame->GetWidth() <= kFuzzPictureCap && frame->GetHeight() <= kFuzzPictureCap, target,
                  "a picture beyond the hook's size");
        for (int row = 0; row < frame->GetHeight(); ++row)
            for (int column = 0; column < frame->GetWidth(); ++column)
                sum += frame->GetPixel(row, column);
    }
    // Masking with 0 returns 0 for any sum, while the sum still uses every pixel read.
    return static_cast<int>(sum & 0);
}

template <typename Reader, typename... Args> IPAParser* NewImageReader(Args... args)
{
    auto* reader = new Reader(args...);
    // This is the reference that LoadThroughImageReaders releases once the registry has the
    // reader.
    reader->AddRef();
    return reader;
}

} // namespace

int FuzzImagePng(const uint8_t* data, size_t size)
{
    // Going through FuzzImagePngWith gives the null its function pointer type, which
    // NewImageReader then deduces.
    return FuzzImagePngWith(data, size, nullptr);
}

int FuzzImagePngWith(const uint8_t* data, size_t size, CLQUncompress* (*makeDecoder)())
{
    return LoadThroughImageReaders("image_png", data, size, {NewImageReader<CLQImageFilePng>(makeDecoder)});
}

int FuzzImageBmpIco(const uint8_t* data, size_t size)
{
    return LoadThroughImageReaders(
        "image_bmp_ico", data, size,
        {NewImageReader<CLQImageFileBitmap>(), NewImageReader<CLQImageFileIcon>()});
}

int FuzzImageJpeg(const uint8_t* data, size_t size)
{
    return LoadThroughImageReaders("image_jpeg", data, size, {NewImageReader<CLQImageFileJpeg>()});
}

int FuzzImageGif(const uint8_t* data, size_t size)
{
    return LoadThroughImageReaders("image_gif", data, size, {NewImageReader<CLQImageFileGif>()});
}

int FuzzImageTiffPcxRaw(const uint8_t* data, size_t size)
{
    return LoadThroughImageReaders("image_tiff_pcx_raw", data, size,
                                   {NewImageReader<CLQImageFileTiff>(), NewImageReader<CLQImageFilePcx>(),
                                    NewImageReader<CLQImageFileQraw>()});
}
