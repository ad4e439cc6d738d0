/*
 * Times MD5, base64 encoding and conversion between UTF-8 and UTF-16 on inputs of about 1 MiB, or
 * on a million 8-byte keys. Inputs come from generators with fixed seeds and are built before the
 * timing loop, so their cost stays out of the figures. The text benchmarks run with argument 0 for
 * ASCII and 1 for mixed scripts, and the label names the kind. The library's decoders stand beside
 * a plain loop that also allocates its result, so both sides pay for a block and its release.
 */
#include "common/text/LQByteEncoding.h"
#include "common/text/LQMD5.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Picks the length by the size of the code: below 0x80 one byte, below 0x800 two, below 0x10000
// three, else four. U+AC00 becomes EA B0 80. Surrogates and codes above 0x10FFFF are not turned
// away, so the caller must keep to valid characters, as the ranges in Utf8Text do.
void AppendUtf8(std::string& text, uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// 1 MiB of UTF-8 text, whole characters only. ASCII: words of letters, digits and
// punctuation. Mixed: runs of 1 to 12 characters of a script picked at random for each run,
// about half of the characters ASCII and the rest CJK, kana, Hangul, Latin-1 and emoji, so
// that no decoder can predict what comes next.
std::string Utf8Text(bool mixed)
{
    struct Script
    {
        uint32_t first;
        uint32_t count;
        int weight;
    };
    // The weights add up to 100 to match the draw of 0 to 99 below. No range holds code 0, which
    // would end the text early for the converters that take c_str(), and none touches the
    // surrogates D800 to DFFF.
    static const Script kScripts[] = {
        {0x20, 0x5F, 48},     // ASCII, space to tilde
        {0x4E00, 0x5200, 16}, // CJK ideographs
        {0x3041, 0xBE, 10},   // hiragana and katakana
        {0xAC00, 0x2BA4, 10}, // Hangul syllables
        {0xC0, 0x40, 10},     // Latin-1 letters
        {0x1F300, 0x700, 6},  // emoji
    };
    std::mt19937 random(7);
    std::string text;
    while (true) {
        const Script* script = &kScripts[0];
        if (mixed) {
            int pick = static_cast<int>(random() % 100);
            // Takes weights off the pick until it falls below zero: a pick of 50 leaves 2 after
            // ASCII's 48, then -14 after the next 16, so the run is CJK.
            for (const Script& s : kScripts) {
                script = &s;
                if ((pick -= s.weight) < 0)
                    break;
            }
        }
        const uint32_t run = mixed ? 1 + random() % 12 : 1 + random() % 40;
        std::string piece;
        for (uint32_t i = 0; i < run; ++i)
            AppendUtf8(piece, script->first + random() % script->count);
        // A run is added whole or not at all, so no character is cut at the end. The longest run
        // is 48 bytes (12 characters of 4), so the text falls short of 1 MiB by less than that.
        if (text.size() + piece.size() > kMiB)
            break;
        text += piece;
    }
    return text;
}

// The yardstick: a plain decoding loop for well-formed text, into a block of one unit per
// byte and the terminator.
char16_t* PlainUtf8ToUtf16(const char* text, size_t* unitCount)
{
    const size_t length = std::strlen(text);
    // One unit per byte is enough: forms of one, two and three bytes give one unit, and four bytes
    // give two.
    auto* out = static_cast<char16_t*>(std::malloc((length + 1) * sizeof(char16_t)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t o = 0;
    for (size_t i = 0; i < length;) {
        // The lead byte alone decides how many bytes are taken. Trailing bytes are masked without
        // a check, which is why the text must be well formed.
        const uint32_t lead = bytes[i];
        if (lead < 0x80) {
            out[o++] = static_cast<char16_t>(lead);
            i += 1;
        } else if (lead < 0xE0) {
            out[o++] = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if (lead < 0xF0) {
            out[o++] = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                             (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            // Taking off 0x10000 leaves 20 bits, split ten and ten over a surrogate pair: U+1F300
            // leaves 0xF300, which gives D83C and DF00.
            const uint32_t code = (((lead & 0x07) << 18) | ((bytes[i + 1] & 0x3F) << 12) |
                                   ((bytes[i + 2] & 0x3F) << 6) | (bytes[i + 3] & 0x3F)) -
                                  0x10000;
            out[o++] = static_cast<char16_t>(0xD800 + (code >> 10));
            out[o++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            i += 4;
        }
    }
    out[o] = 0;
    *unitCount = o;
    return out;
}

const char* TextLabel(const benchmark::State& state)
{
    return state.range(0) != 0 ? "mixed" : "ascii";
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
    // The padding and the 76 must match those passed to Base64Encode, since the buffer is sized
    // from them.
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
    const std::string text = Utf8Text(state.range(0) != 0);
    for (auto _ : state) {
        char16_t* units = Utf8ToUtf16(text.c_str());
        benchmark::DoNotOptimize(units);
        // Freed within the timed pass, so the figures include the release of the result block.
        FreeAndNull(units);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(TextLabel(state));
}
BENCHMARK(BM_Utf8ToUtf16_1MiB)->Arg(0)->Arg(1);

// The form without a length and the caller's scan for the length it does not answer.
void BM_Utf8ToUtf16AndScan_1MiB(benchmark::State& state)
{
    const std::string text = Utf8Text(state.range(0) != 0);
    for (auto _ : state) {
        char16_t* units = Utf8ToUtf16(text.c_str());
        // Reads the result through to its terminator, the extra pass that a caller needing the
        // length has to pay for.
        benchmark::DoNotOptimize(std::char_traits<char16_t>::length(units));
        FreeAndNull(units);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(TextLabel(state));
}
BENCHMARK(BM_Utf8ToUtf16AndScan_1MiB)->Arg(0)->Arg(1);

// The form that takes the length and answers the one of the result.
void BM_Utf8ToUtf16Counted_1MiB(benchmark::State& state)
{
    const std::string text = Utf8Text(state.range(0) != 0);
    for (auto _ : state) {
        int count = 0;
        // The size fits an int because Utf8Text stops at 1 MiB.
        char16_t* units = Utf8ToUtf16Counted(text.data(), static_cast<int>(text.size()), &count);
        benchmark::DoNotOptimize(count);
        FreeAndNull(units);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(TextLabel(state));
}
BENCHMARK(BM_Utf8ToUtf16Counted_1MiB)->Arg(0)->Arg(1);

void BM_PlainLoopUtf8ToUtf16_1MiB(benchmark::State& state)
{
    const std::string text = Utf8Text(state.range(0) != 0);
    for (auto _ : state) {
        size_t count = 0;
        char16_t* units = PlainUtf8ToUtf16(text.c_str(), &count);
        benchmark::DoNotOptimize(count);
        FreeAndNull(units);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(TextLabel(state));
}
BENCHMARK(BM_PlainLoopUtf8ToUtf16_1MiB)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_1MiB(benchmark::State& state)
{
    // The temporary string lives until the end of this statement, so its c_str() stays valid
    // during the call.
    char16_t* units = Utf8ToUtf16(Utf8Text(state.range(0) != 0).c_str());
    std::u16string wide(units);
    FreeAndNull(units);
    for (auto _ : state) {
        char* text = Utf16ToUtf8(wide.data(), static_cast<int>(wide.size()), 0);
        benchmark::DoNotOptimize(text);
        FreeAndNull(text);
    }
    // Counts the UTF-16 input at two bytes a unit: 1 MiB of ASCII counts as about 2 MiB here, so
    // this rate does not compare directly with those of the decoders, which count UTF-8 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wide.size() * sizeof(char16_t)));
    state.SetLabel(state.range(0) != 0 ? "mixed" : "ascii");
}
BENCHMARK(BM_Utf16ToUtf8_1MiB)->Arg(0)->Arg(1);

} // namespace
