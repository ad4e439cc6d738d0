#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "common/text/CLQString.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/support/TexterDoubles.h"

// 1 MB of irregular UTF-8 (words of ASCII mixed with two-, three- and four-byte
// characters, lengths and separators drawn at random, no repeating cycle) appended to a
// plain texter, its plain text taken back, and the texter saved to a counting saver.
// Yardstick, one allocation per character like the element list: the same characters
// split into one heap node each of a std::list of 8-byte records, and joined back.

namespace {

constexpr size_t kTextSize = 1 << 20;

// One character as the yardstick keeps it.
struct CharacterRecord
{
    char bytes[7];
    uint8_t length;
};
static_assert(sizeof(CharacterRecord) == 8);

void AppendCharacter(std::string& text, std::mt19937& random)
{
    static const char* const kWide[] = {
        "\xC3\xA9",         "\xC3\xBC",         "\xD0\xB6",         "\xCE\xBB",
        "\xE2\x82\xAC",     "\xE6\x97\xA5",     "\xE3\x81\x82",     "\xEA\xB0\x80",
        "\xF0\x9F\x98\x80", "\xF0\x9F\x8E\x89", "\xF0\x90\x8D\x88",
    };
    const uint32_t pick = random() % 100;
    if (pick < 70)
        text.push_back(static_cast<char>('a' + random() % 26));
    else
        text.append(kWide[random() % (sizeof(kWide) / sizeof(kWide[0]))]);
}

const std::string& IrregularText()
{
    static const std::string text = [] {
        std::mt19937 random(20261214);
        std::string built;
        built.reserve(kTextSize + 64);
        while (built.size() < kTextSize) {
            const uint32_t length = 1 + random() % 12;
            for (uint32_t i = 0; i < length; ++i)
                AppendCharacter(built, random);
            const uint32_t separator = random() % 20;
            built.push_back(separator == 0 ? '\n' : separator == 1 ? '\t' : ' ');
        }
        return built;
    }();
    return text;
}

// The length of the UTF-8 character at the text (1 to 4).
size_t CharacterLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

std::list<CharacterRecord> SplitIntoRecords(const std::string& text)
{
    std::list<CharacterRecord> records;
    for (size_t at = 0; at < text.size();) {
        CharacterRecord record{};
        record.length = static_cast<uint8_t>(CharacterLength(static_cast<unsigned char>(text[at])));
        std::memcpy(record.bytes, text.data() + at, record.length);
        records.push_back(record);
        at += record.length;
    }
    return records;
}

void BM_TexterAppend(benchmark::State& state)
{
    const std::string& text = IrregularText();
    for (auto _ : state) {
        auto texter = std::make_unique<CExTexter>(true, false, 0);
        texter->AppendText(text.c_str(), 0);
        benchmark::DoNotOptimize(texter->GetTail());
        state.PauseTiming();
        texter.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TexterAppend)->Unit(benchmark::kMillisecond);

void BM_YardstickSplit(benchmark::State& state)
{
    const std::string& text = IrregularText();
    for (auto _ : state) {
        auto records = std::make_unique<std::list<CharacterRecord>>(SplitIntoRecords(text));
        benchmark::DoNotOptimize(records->back());
        state.PauseTiming();
        records.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_YardstickSplit)->Unit(benchmark::kMillisecond);

void BM_TexterGetTextOf(benchmark::State& state)
{
    const std::string& text = IrregularText();
    CExTexter texter(true, false, 0);
    texter.AppendText(text.c_str(), 0);
    for (auto _ : state) {
        CLQString plain;
        texter.GetTextOf(plain);
        if (static_cast<size_t>(plain.GetLength()) != text.size())
            state.SkipWithError("the plain text differs");
        benchmark::DoNotOptimize(plain.GetText());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TexterGetTextOf)->Unit(benchmark::kMillisecond);

void BM_YardstickJoin(benchmark::State& state)
{
    const std::string& text = IrregularText();
    const std::list<CharacterRecord> records = SplitIntoRecords(text);
    for (auto _ : state) {
        std::string joined;
        for (const CharacterRecord& record : records)
            joined.append(record.bytes, record.length);
        if (joined.size() != text.size())
            state.SkipWithError("the joined text differs");
        benchmark::DoNotOptimize(joined.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_YardstickJoin)->Unit(benchmark::kMillisecond);

void BM_TexterSaveTo(benchmark::State& state)
{
    const std::string& text = IrregularText();
    CExTexter texter(true, false, 0);
    texter.AppendText(text.c_str(), 0);
    for (auto _ : state) {
        CountingSaver saver;
        texter.SaveTo(&saver);
        benchmark::DoNotOptimize(saver.textBytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TexterSaveTo)->Unit(benchmark::kMillisecond);

} // namespace
