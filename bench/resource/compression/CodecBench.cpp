/*
 * Measures Huffman decoding, match finding and whole lz77 compression and decompression on
 * generated data. The inputs come from fixed seeds, are built on first use and stay in function
 * statics, so building them falls outside the timed loops. The text is shared unchanged by the
 * finder and lz77 cases, while the Huffman data carries a read position that each decoding pass
 * has to rewind.
 */
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/huffman/CHuffmanCoder.h"
#include "resource/compression/lz77/CLZ77Matcher.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kSymbols = 286;
constexpr size_t kCodedBytes = size_t(64) << 20;
constexpr size_t kTextBytes = size_t(64) << 10;

// Words of uneven frequency with random separators: matches of every length, no period.
const std::vector<uint8_t>& IrregularText()
{
    static std::vector<uint8_t> text;
    if (text.empty()) {
        const char* words[] = {"window", "code", "the", "of",     "bits",   "stream", "literal", "match",
                               "length", "a",    "to",  "buffer", "symbol", "tree",   "reader",  "block"};
        std::mt19937 random(64);
        while (text.size() < kTextBytes) {
            // The product of two draws favours small indices, which makes the early words
            // frequent: 3 and 5 give 15 / 16 = 0, while 15 and 15 give 225 / 16 = 14.
            const char* word = words[(random() % 16) * (random() % 16) / 16];
            text.insert(text.end(), word, word + std::strlen(word));
            text.push_back(" ,.;\n"[random() % 5]);
            if (random() % 7 == 0)
                text.push_back(uint8_t('0' + random() % 10));
        }
        // The last word usually overshoots, so the text is cut to exactly 65536 bytes.
        text.resize(kTextBytes);
    }
    return text;
}

// 64 MiB of symbols of a 286-symbol code with random weights, limited to 15 bits.
struct CodedData
{
    CHuffmanCoder coder;
    CLQBitBuffer bits;
    // How many symbols the bits hold, which tells the decoding loop where to stop; zero also marks
    // data not yet built.
    int64_t symbols = 0;
};

CodedData& HuffmanData()
{
    static CodedData data;
    if (data.symbols == 0) {
        std::mt19937 random(286);
        std::vector<uint32_t> weights(kSymbols);
        // Weights run from 1 to 2000, so no symbol has weight zero and each can be drawn below.
        for (uint32_t& w : weights)
            w = 1 + random() % 2000;
        data.coder.Init(15);
        if (!data.coder.BuildFromWeights(weights.data(), kSymbols, BitOrder::LsbFirst))
            return data;
        // Symbols are drawn with the weights the code was built from, so the stream has the
        // frequencies the code lengths were fitted to.
        std::discrete_distribution<int32_t> pick(weights.begin(), weights.end());
        while (size_t(data.bits.GetByteLength()) < kCodedBytes) {
            data.coder.Encode(pick(random), data.bits, BitOrder::LsbFirst);
            ++data.symbols;
        }
    }
    return data;
}

void HuffmanDecode(benchmark::State& state)
{
    CodedData& data = HuffmanData();
    for (auto _ : state) {
        // The buffer is shared by all passes, so the read position goes back by as many bits as it
        // has advanced; without this a second pass would start where the first ended.
        data.bits.SkipBits(-data.bits.GetReadBitPos(false));
        int32_t symbol = 0;
        // Summing the symbols and handing the sum to DoNotOptimize keeps the compiler from
        // dropping the decoding.
        int64_t sum = 0;
        for (int64_t i = 0; i < data.symbols; ++i) {
            if (!data.coder.Decode(data.bits, &symbol, BitOrder::LsbFirst))
                state.SkipWithError("decode failed");
            sum += symbol;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(data.symbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HuffmanDecode)->Unit(benchmark::kMillisecond)->Iterations(2);

// A finder asked at every position of 64 KiB, with the longest match and window of DEFLATE.
void FinderPositions(benchmark::State& state, const char* name)
{
    const std::vector<uint8_t>& text = IrregularText();
    for (auto _ : state) {
        // A new finder for each iteration starts without knowledge of the text; making and
        // resetting it is part of the measured time.
        std::unique_ptr<CLZ77Matcher> finder(CreateMatcher(name, 258));
        finder->SetWindow(32768);
        finder->Reset();
        int64_t total = 0;
        for (int32_t p = 0; p < int32_t(text.size()); ++p) {
            int32_t distance = 0;
            // The length passed is what remains of the text, from 65536 at the first position down
            // to 1 at the last. Positions inside an earlier match are asked too.
            total += finder->Find(text.data(), p, int32_t(text.size()) - p, &distance);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["positions/s"] =
        benchmark::Counter(double(text.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(FinderPositions, bf, "bf")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FinderPositions, zip, "zip")->Unit(benchmark::kMillisecond)->Iterations(3);

// Feeds the whole input in one Write and finishes before asking for the output. The bytes are
// copied into the result while the codec is still alive.
std::vector<uint8_t> Lz77Compress(const std::vector<uint8_t>& input)
{
    std::unique_ptr<CLQCompress> codec(CreateCompressor("lz77"));
    codec->Write(input.data(), int32_t(input.size()));
    codec->Finish();
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    return std::vector<uint8_t>(bytes, bytes + size);
}

void Lz77CompressText(benchmark::State& state)
{
    const std::vector<uint8_t>& text = IrregularText();
    size_t size = 0;
    for (auto _ : state)
        size = Lz77Compress(text).size();
    // Compressed size over original size, so smaller is better: 16384 bytes from 65536 would give
    // 0.25.
    state.counters["ratio"] = double(size) / double(text.size());
    state.SetBytesProcessed(int64_t(text.size()) * int64_t(state.iterations()));
}
BENCHMARK(Lz77CompressText)->Unit(benchmark::kMillisecond)->Iterations(2);

void Lz77DecompressText(benchmark::State& state)
{
    const std::vector<uint8_t>& text = IrregularText();
    // Compressed once ahead of the loop, so only decompression is timed.
    const std::vector<uint8_t> compressed = Lz77Compress(text);
    for (auto _ : state) {
        std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lz77"));
        codec->SetBlockSize(16384);
        CLQBitBuffer& output = codec->DecompressAll(compressed.data(), int32_t(compressed.size()));
        if (output.GetByteLength() != int32_t(text.size()))
            state.SkipWithError("round trip failed");
    }
    // Counts uncompressed bytes, as the compression case does, so the two rates can be compared.
    state.SetBytesProcessed(int64_t(text.size()) * int64_t(state.iterations()));
}
BENCHMARK(Lz77DecompressText)->Unit(benchmark::kMillisecond);

} // namespace
