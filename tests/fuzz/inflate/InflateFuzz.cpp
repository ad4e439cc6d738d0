// DEFLATE over hostile bytes: the first byte's low bit picks a raw stream through the "lzh"
// decompressor or a zlib stream through the zlib consumer, the second byte the piece size;
// the rest is fed in pieces to a discarding notifier.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/zlib/CLQUncompressor.h"
#include "support/FuzzCheck.h"

namespace {

constexpr int64_t kInflateFuzzLimit = 64 << 20;

class DiscardingFuzzNotifier final : public CLQUncompressNotifier
{
public:
    void OnOutput(const uint8_t*, int32_t size, bool final) override
    {
        FuzzCheck(size >= 0, "inflate", "a negative piece");
        finals += final ? 1 : 0;
    }
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }
    int finals = 0;
};

class DiscardingFuzzUncompressor final : public CLQUncompressor
{
public:
    DiscardingFuzzUncompressor() : CLQUncompressor("zlib") {}
    void OnOutput(const uint8_t*, int32_t size, bool) override
    {
        FuzzCheck(size >= 0, "inflate", "a negative piece");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    size_t piece = size_t(data[1]) * 257 + 1;
    if (data[0] & 1) {
        DiscardingFuzzUncompressor consumer;
        for (size_t at = 2; at < size; at += piece)
            consumer.Write(data + at, int32_t(size - at < piece ? size - at : piece));
        consumer.Finish();
        FuzzCheck(consumer.GetState() <= 2, "inflate", "an unknown state");
        return 0;
    }
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lzh"));
    DiscardingFuzzNotifier notifier;
    codec->SetNotifier(&notifier);
    codec->SetOutputLimit(kInflateFuzzLimit);
    codec->Reset(0);
    for (size_t at = 2; at < size; at += piece)
        codec->Write(data + at, int32_t(size - at < piece ? size - at : piece));
    codec->Finish();
    FuzzCheck(notifier.finals == 1, "inflate", "not one final piece");
    FuzzCheck(codec->GetState() <= CLQUncompress::kStopped, "inflate", "an unknown state");
    return 0;
}
