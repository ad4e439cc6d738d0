// The named decompressors over hostile bytes: the first byte picks one of the factory's
// names (one past the last is a name no codec has), the second the piece size; the rest is
// fed in pieces and finished under an output limit, which must hold.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "support/FuzzCheck.h"

namespace {

constexpr int64_t kCodecOutputLimit = 16 << 20;
// Decompressors that need the compressor's block size ("lz77", "rle13", "rle22") get the
// usual one.
constexpr int32_t kCodecWindow = 16384;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    int rows = 0;
    while (GetCodecName(rows) != nullptr)
        ++rows;
    int row = data[0] % (rows + 1);
    const char* name = row < rows ? GetCodecName(row) : "no such codec";
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor(name));
    FuzzCheck(codec != nullptr, "codec_streams", "no decompressor");
    if (codec->GetBlockSize() == 0)
        codec->SetBlockSize(kCodecWindow);
    codec->SetOutputLimit(kCodecOutputLimit);
    codec->Reset(0);
    size_t piece = size_t(data[1]) * 64 + 1;
    for (size_t at = 2; at < size; at += piece)
        codec->Write(data + at, int32_t(size - at < piece ? size - at : piece));
    codec->Finish();
    int32_t held = 0;
    codec->GetOutput(&held);
    FuzzCheck(held >= 0 && held <= kCodecOutputLimit, "codec_streams", "output past the limit");
    FuzzCheck(codec->GetState() <= CLQUncompress::kStopped, "codec_streams", "an unknown state");
    return 0;
}
