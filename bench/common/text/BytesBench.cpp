#include "common/text/LQByteEncoding.h"
#include "common/text/LQMD5.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr size_t kMiB = 1 << 20;

std::vector<uint8_t> RandomBytes(size_t count)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// 1 MiB of UTF-8 text: plain ASCII, or words mixed with accented and CJK characters.
std::string Utf8Text(bool mixed)
{
    const char* words[] = {"layout ", "widget ", "surface ", "painter "};
    const char* others[] = {"caf\xC3\xA9 ", "\xE4\xB8\xAD\xE6\x96\x87 ", "na\xC3\xAFve ",
                            "\xF0\x9F\x98\x80 "};
    std::string text;
    for (size_t i = 0; text.size() < kMiB; ++i)
        text += (mixed && i % 2 == 1) ? others[i / 2 % 4] : words[i % 4];
    text.resize(kMiB);
    return text;
}

void BM_MD5_1MiB(benchmark::State& state)
{
    std::vector<uint8_t> bytes = RandomBytes(kMiB);
    for (auto _ : state) {
        uint8_t digest[kMD5DigestSize];
        MD5Finish(MD5Create(bytes.data(), bytes.size()), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_MD5_1MiB);

// The table index's use: one digest in base64 text form per 8-byte key.
void BM_MD5_Keys8(benchmark::State& state)
{
    constexpr size_t kKeys = 1000000;
    std::vector<uint8_t> keys = RandomBytes(kKeys * 8);
    for (auto _ : state) {
        char text[kMD5TextSize];
        for (size_t k = 0; k < kKeys; ++k) {
            MD5FinishText(MD5Create(&keys[k * 8], 8), text, sizeof text, MD5TextForm::Base64);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kKeys));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kKeys * 8));
}
BENCHMARK(BM_MD5_Keys8)->Unit(benchmark::kMillisecond);

void BM_Base64Encode_1MiB(benchmark::State& state)
{
    std::vector<uint8_t> bytes = RandomBytes(kMiB);
    std::vector<char> out(Base64EncodedSize(kMiB, Base64Padding::Add, 76));
    for (auto _ : state) {
        int written = Base64Encode(bytes.data(), kMiB, out.data(), out.size(), '/', Base64Padding::Add, 76);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_Base64Encode_1MiB);

void BM_Utf8ToUtf16_1MiB(benchmark::State& state)
{
    std::string text = Utf8Text(state.range(0) != 0);
    for (auto _ : state) {
        char16_t* units = Utf8ToUtf16(text.c_str());
        benchmark::DoNotOptimize(units);
        FreeAndNull(units);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
    state.SetLabel(state.range(0) != 0 ? "mixed" : "ascii");
}
BENCHMARK(BM_Utf8ToUtf16_1MiB)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_1MiB(benchmark::State& state)
{
    char16_t* units = Utf8ToUtf16(Utf8Text(state.range(0) != 0).c_str());
    std::u16string wide(units);
    FreeAndNull(units);
    for (auto _ : state) {
        char* text = Utf16ToUtf8(wide.data(), static_cast<int>(wide.size()), 0);
        benchmark::DoNotOptimize(text);
        FreeAndNull(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wide.size() * sizeof(char16_t)));
    state.SetLabel(state.range(0) != 0 ? "mixed" : "ascii");
}
BENCHMARK(BM_Utf16ToUtf8_1MiB)->Arg(0)->Arg(1);

} // namespace
