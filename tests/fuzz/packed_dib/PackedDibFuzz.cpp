// Packed device-independent bitmaps over hostile bytes: the header checks and every DIB
// decoder. A bitmap that passes the checks must come back as a picture of its header's
// size whose every pixel can be read. The resource tests run this entry through a
// deterministic mutation sweep too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "resource/images/CLQImageData.h"
#include "resource/images/DibToImage.h"
#include "support/FuzzCheck.h"

namespace {

// Run-length headers may claim pictures up to 2 GiB from a few bytes; pictures beyond a
// few megapixels are left out, so that the fuzzer spends its time on the decoders.
constexpr int64_t kLargestPixels = 1 << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GPDibLayout layout{};
    bool checked = CheckPackedDib(data, size, layout);
    if (checked &&
        static_cast<int64_t>(layout.header.width) * std::abs(static_cast<int64_t>(layout.header.height)) >
            kLargestPixels)
        return 0;
    RefPtr<CLQImageData> image = PackedDibToImage(data, size);
    if (!image)
        return 0;
    FuzzCheck(checked, "packed_dib", "a picture of a bitmap that fails the checks");
    FuzzCheck(image->GetWidth() == layout.header.width &&
                  image->GetHeight() == std::abs(static_cast<int64_t>(layout.header.height)),
              "packed_dib", "a picture of another size than its header");
    uint32_t sum = 0;
    const uint32_t* pixels = image->GetPixels();
    for (int64_t i = 0; i < static_cast<int64_t>(image->GetWidth()) * image->GetHeight(); ++i)
        sum += pixels[i];
    return static_cast<int>(sum & 0);
}
