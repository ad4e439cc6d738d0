// The fuzz entry of packed device-independent bitmaps: the header checks and every DIB
// decoder over untrusted bytes. Built into the resource tests, whose mutation sweep runs
// it, and into a libFuzzer build where one is available.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "resource/images/CLQImageData.h"
#include "resource/images/DibToImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<CLQImageData> image = PackedDibToImage(data, size);
    if (!image)
        return 0;
    GPDibLayout layout{};
    if (!CheckPackedDib(data, size, layout) || image->GetWidth() != layout.header.width ||
        image->GetHeight() != std::abs(static_cast<int64_t>(layout.header.height)))
        std::abort(); // a picture of another size than its checked header
    // Every pixel is read, so that a picture shorter than its size shows under the sanitizers.
    uint32_t sum = 0;
    const uint32_t* pixels = image->GetPixels();
    for (int64_t i = 0; i < static_cast<int64_t>(image->GetWidth()) * image->GetHeight(); ++i)
        sum += pixels[i];
    return static_cast<int>(sum & 0);
}
