/*
 * Feeds any bytes to the JPEG reader, under a fake platform whose assembler is a CQXVAssembler.
 */
#include <cstddef>
#include <cstdint>

#include "common/support/FakePlatform.h"
#include "platform_win32/services/CQXVAssembler.h"
#include "support/ImageFuzzEntries.h"

namespace {

// The reader reaches the inverse transform through the library's platform.
class JpegFuzzPlatform final : public FakePlatform
{
public:
    ICOAssembler* GetAssembler() override { return &m_assembler; }

private:
    CQXVAssembler m_assembler;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static JpegFuzzPlatform platform;
    // The static initialiser runs once, so the platform is set before the first input is read.
    static bool installed = (SetPlatform(&platform), true);
    (void)installed;
    return FuzzImageJpeg(data, size);
}
