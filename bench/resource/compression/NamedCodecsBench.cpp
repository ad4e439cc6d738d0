// The named codecs over 64 MiB of the compression corpus (the system's license texts, one of
// its programs and seeded random bytes, in turn): compress and decompress speed and the
// compressed size, with zlib level 6 on the same bytes as the yardstick of the run.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/support/CompressionCorpus.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t kNamedCorpusBytes = size_t(64) << 20;
// Input and streams go through the codecs in pieces of 1 MiB, so compressing the corpus takes 64
// Write calls.
constexpr int32_t kNamedPiece = 1 << 20;

const std::vector<uint8_t>& NamedCodecCorpus()
{
    static std::vector<uint8_t> bytes;
    if (bytes.empty()) {
        std::vector<CorpusInput> corpus = LoadCompressionCorpus(1 << 16, size_t(4) << 20);
        // The size is tested only after a full round over the inputs, so no kind is left out of a
        // round; the resize then cuts the excess.
        while (bytes.size() < kNamedCorpusBytes) {
            for (const CorpusInput& input : corpus) {
                // The repeated byte would flatter every run-length format: left out.
                if (input.name != "one byte")
                    bytes.insert(bytes.end(), input.bytes.begin(), input.bytes.end());
            }
        }
        bytes.resize(kNamedCorpusBytes);
    }
    return bytes;
}

// Block size to set on the decoder of a codec; 0 means that NamedDecompress leaves the decoder's
// own setting alone.
int32_t NamedBlockSize(const std::string& name)
{
    return name == "rle13" || name == "rle22" ? 16384 : 0;
}

// Runs one whole compression, from creating the codec to copying its output. The result is a copy,
// so it stays valid after the codec is destroyed on return.
std::vector<uint8_t> CompressWithNamed(const std::string& name, const std::vector<uint8_t>& input)
{
    std::unique_ptr<CLQCompress> codec(CreateCompressor(name.c_str()));
    for (size_t at = 0; at < input.size(); at += kNamedPiece)
        codec->Write(input.data() + at, int32_t(std::min<size_t>(kNamedPiece, input.size() - at)));
    codec->Finish();
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// Compresses the corpus once for each name and keeps the stream, so decompression does not depend
// on NamedCompress having run. The returned reference stays valid while other names are added,
// since std::map does not move its elements.
const std::vector<uint8_t>& NamedStream(const std::string& name)
{
    static std::map<std::string, std::vector<uint8_t>> streams;
    auto found = streams.find(name);
    if (found == streams.end())
        found = streams.emplace(name, CompressWithNamed(name, NamedCodecCorpus())).first;
    return found->second;
}

// Times the whole of CompressWithNamed. The ratio is compressed size over input size: 16 MiB from
// 64 gives 0.25.
void NamedCompress(benchmark::State& state, const char* name)
{
    const std::vector<uint8_t>& input = NamedCodecCorpus();
    size_t size = 0;
    for (auto _ : state)
        size = CompressWithNamed(name, input).size();
    state.counters["ratio"] = double(size) / double(input.size());
    state.SetBytesProcessed(int64_t(input.size()) * int64_t(state.iterations()));
}

// The stream is fetched before the loop, so compressing it is not timed. Each pass makes a new
// decoder and checks only the length and the final state; the bytes are not compared.
void NamedDecompress(benchmark::State& state, const char* name)
{
    const std::vector<uint8_t>& input = NamedCodecCorpus();
    const std::vector<uint8_t>& stream = NamedStream(name);
    for (auto _ : state) {
        std::unique_ptr<CLQUncompress> codec(CreateDecompressor(name));
        if (NamedBlockSize(name) > 0)
            codec->SetBlockSize(NamedBlockSize(name));
        codec->Reset(0);
        for (size_t at = 0; at < stream.size(); at += kNamedPiece)
            codec->Write(stream.data() + at, int32_t(std::min<size_t>(kNamedPiece, stream.size() - at)));
        codec->Finish();
        int32_t size = 0;
        codec->GetOutput(&size);
        if (size_t(size) != input.size() || codec->GetState() != CLQUncompress::kRunning)
            state.SkipWithError("round trip failed");
    }
    state.SetBytesProcessed(int64_t(input.size()) * int64_t(state.iterations()));
}

// The last registration has no semicolon, as each use supplies it. The label becomes part of the
// benchmark's name, while the string chooses the codec.
#define NAMED_CODEC_BENCH(label, name)                                                                       \
    BENCHMARK_CAPTURE(NamedCompress, label, name)->Unit(benchmark::kMillisecond)->Iterations(1);             \
    BENCHMARK_CAPTURE(NamedDecompress, label, name)->Unit(benchmark::kMillisecond)->Iterations(1)

NAMED_CODEC_BENCH(rle10, "rle10");
NAMED_CODEC_BENCH(rle11, "rle11");
NAMED_CODEC_BENCH(rle12, "rle12");
NAMED_CODEC_BENCH(rle13, "rle13");
NAMED_CODEC_BENCH(rle20, "rle20");
NAMED_CODEC_BENCH(rle21, "rle21");
NAMED_CODEC_BENCH(rle22, "rle22");
NAMED_CODEC_BENCH(huff, "huff");
NAMED_CODEC_BENCH(lz78, "lz78");
NAMED_CODEC_BENCH(lzw, "lzw");

// The yardstick: zlib level 6 over the same bytes.
void NamedYardstickZlib(benchmark::State& state)
{
    const std::vector<uint8_t>& input = NamedCodecCorpus();
    // compressBound is the worst case for this input size, so compress2 cannot fail for lack of
    // room.
    std::vector<uint8_t> packed(compressBound(uLong(input.size())));
    uLongf packedSize = 0;
    for (auto _ : state) {
        // packedSize goes in as the capacity and comes out as the length, so it is set again on
        // each pass; otherwise the next pass would be offered only the previous length.
        packedSize = uLongf(packed.size());
        if (compress2(packed.data(), &packedSize, input.data(), uLong(input.size()), 6) != Z_OK)
            state.SkipWithError("zlib failed");
    }
    state.counters["ratio"] = double(packedSize) / double(input.size());
    state.SetBytesProcessed(int64_t(input.size()) * int64_t(state.iterations()));
}
BENCHMARK(NamedYardstickZlib)->Unit(benchmark::kMillisecond)->Iterations(1);

// The packing is done once before the loop, so only uncompress is timed. unpackedSize is both
// capacity and result, hence set anew in each pass.
void NamedYardstickZlibInflate(benchmark::State& state)
{
    const std::vector<uint8_t>& input = NamedCodecCorpus();
    std::vector<uint8_t> packed(compressBound(uLong(input.size())));
    uLongf packedSize = uLongf(packed.size());
    if (compress2(packed.data(), &packedSize, input.data(), uLong(input.size()), 6) != Z_OK)
        state.SkipWithError("zlib failed");
    std::vector<uint8_t> unpacked(input.size());
    for (auto _ : state) {
        uLongf unpackedSize = uLongf(unpacked.size());
        if (uncompress(unpacked.data(), &unpackedSize, packed.data(), packedSize) != Z_OK)
            state.SkipWithError("zlib failed");
    }
    state.SetBytesProcessed(int64_t(input.size()) * int64_t(state.iterations()));
}
BENCHMARK(NamedYardstickZlibInflate)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
