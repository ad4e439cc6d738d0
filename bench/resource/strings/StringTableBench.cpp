// String files: the library's reader (a scanner built at run time feeding a property bag)
// against a hand-written splitter doing the same work on the same 4 MiB file of 100,000
// lines with code-page-936 values: split at the first '=', convert the value with the same
// converter, store it in a std::unordered_map.
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/module/LQLocaleText.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/strings/LQIniStrings.h"

namespace {

// 100,000 lines "key<n>=<value>\r\n", values of ASCII and two-byte GB2312 characters of
// irregular lengths, about 4 MiB in all.
const std::string& StringFileText()
{
    static const std::string text = [] {
        std::mt19937 random(936);
        std::string built;
        built.reserve(4u << 20);
        for (int line = 0; line < 100000; ++line) {
            built += "key" + std::to_string(line) + "=";
            const int characters = 4 + static_cast<int>(random() % 31);
            for (int index = 0; index < characters; ++index) {
                if (random() % 4 == 0) {
                    built += static_cast<char>('a' + random() % 26);
                } else {
                    built += static_cast<char>(0xB0 + random() % 0x28);
                    built += static_cast<char>(0xA1 + random() % 0x5E);
                }
            }
            built += "\r\n";
        }
        return built;
    }();
    return text;
}

void BM_ParseIniToBag(benchmark::State& state)
{
    const std::string& text = StringFileText();
    for (auto _ : state) {
        RefPtr<CLQByteStream> stream =
            MakeRef<CLQByteStream>(text.data(), static_cast<int64_t>(text.size()), nullptr);
        RefPtr<CLQBDPropBag> bag =
            RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(stream.Get(), GetIniRobot(), ";", 0, 0, 0));
        benchmark::DoNotOptimize(bag->GetCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseIniToBag)->Unit(benchmark::kMillisecond);

void BM_HandSplitter(benchmark::State& state)
{
    const std::string& text = StringFileText();
    for (auto _ : state) {
        std::unordered_map<std::string, std::string> map;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            const size_t equals = text.find('=', start);
            if (equals < end) {
                char* value =
                    LocaleBytesToUtf8(text.data() + equals + 1, static_cast<int>(end - equals - 1), "chs");
                map[text.substr(start, equals - start)] = value;
                std::free(value);
            }
            start = end + 1;
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HandSplitter)->Unit(benchmark::kMillisecond);

} // namespace
