#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/RefPtr.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/support/RecordingTextEngine.h"

// Characters typed one at a time into an edit over the text engine stand-in (each through
// the edit's character input: the enable and read-only checks, an arrangement batch and the
// engine's insertion) beside the yardstick of appending the same characters to a
// std::u16string. The characters are irregular: ASCII, two- and three-byte forms mixed at
// random, the same for both. Run at 10,000 and 100,000 characters, so that the two times
// show whether typing stays linear.

namespace {

struct TypedCharacters
{
    std::vector<std::string> utf8;
    std::vector<char16_t> utf16;
};

TypedCharacters MakeTypedCharacters(int64_t count)
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<uint32_t> ascii(0x20, 0x7E);
    std::uniform_int_distribution<uint32_t> twoByte(0xA0, 0x7FF);
    std::uniform_int_distribution<uint32_t> threeByte(0x800, 0xD7FF);
    TypedCharacters typed;
    typed.utf8.reserve(static_cast<size_t>(count));
    typed.utf16.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const int k = kind(random);
        const uint32_t code = k < 7 ? ascii(random) : (k < 9 ? twoByte(random) : threeByte(random));
        std::string bytes;
        if (code < 0x80) {
            bytes.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        typed.utf8.push_back(bytes);
        typed.utf16.push_back(static_cast<char16_t>(code));
    }
    return typed;
}

void BM_EditTyping(benchmark::State& state)
{
    const TypedCharacters typed = MakeTypedCharacters(state.range(0));
    for (auto _ : state) {
        RefPtr<CLQEdit<RecordingTextEngine>> edit =
            RefPtr<CLQEdit<RecordingTextEngine>>::Adopt(new CLQEdit<RecordingTextEngine>(nullptr, 1));
        CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
        record.state.enabled = 1;
        for (const std::string& character : typed.utf8)
            benchmark::DoNotOptimize(edit->OnChar(character.c_str(), &record));
        benchmark::DoNotOptimize(edit->GetTexter()->m_text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditTyping)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditTypingYardstickU16String(benchmark::State& state)
{
    const TypedCharacters typed = MakeTypedCharacters(state.range(0));
    for (auto _ : state) {
        std::u16string text;
        for (char16_t unit : typed.utf16) {
            text.push_back(unit);
            benchmark::DoNotOptimize(text.data());
        }
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditTypingYardstickU16String)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
