// The PostScript front end reading 10 MB of generated PostScript (integers, names,
// hexadecimal strings, arrays) into a notifier that counts the calls and takes each
// operator's operands, against ghostscript running the same text with every name defined as
// a procedure that pops its operands. ghostscript is timed as a whole process over 5 MB and
// over 10 MB, and only the difference counts, so its start-up cancels out: the ratio of the
// two byte rates is the front end's speed against ghostscript's scanner and stack (target:
// at least 0.5).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "PA/IPAPostscriptNotifier.h"
#include "common/object/MakeRef.h"
#include "resource/forms/postscript/CPostscriptParser.h"
#include "resource/forms/postscript/CPostscriptRobot.h"
#include "resource/streams/CLQByteStream.h"

namespace {

constexpr size_t kPsBenchSize = 10u << 20;

struct PsBenchOperator
{
    const char* name;
    int arity;
};

constexpr PsBenchOperator kPsBenchOperators[] = {
    {"newpath", 0}, {"setgray", 1}, {"moveto", 2}, {"lineto", 2}, {"curveto3", 3}, {"showhex", 1},
};

[[noreturn]] void FailPsBench(const char* what)
{
    std::fprintf(stderr, "PostScript benchmark: %s\n", what);
    std::abort();
}

// Lines of operands followed by the operator that takes them, up to the size.
std::string GeneratedPostscript(size_t size)
{
    std::mt19937 random(1234);
    std::string text = "%!PS-Adobe-3.0\n%%EndComments\n";
    while (text.size() < size) {
        const PsBenchOperator& op = kPsBenchOperators[random() % std::size(kPsBenchOperators)];
        for (int k = 0; k < op.arity; ++k) {
            switch (random() % 4) {
            case 0:
                text.append("<").append(std::to_string(random() % 900000 + 100000)).append("ab>");
                break;
            case 1:
                text.append("[").append(std::to_string(random() % 1000)).append(" -");
                text.append(std::to_string(random() % 100)).append("]");
                break;
            default:
                text += std::to_string(static_cast<int>(random() % 200000) - 100000);
                break;
            }
            text += ' ';
        }
        text.append(op.name).append("\n");
    }
    return text;
}

class PsCountingNotifier final : public IPAPostscriptNotifier
{
public:
    int OnOperator(int32_t id, const char*, IBDValueList* operands) override
    {
        ++m_calls;
        for (int k = id; k > 0; --k)
            (void)RefPtr<IBDValue>::Adopt(operands->RemoveHead());
        return 0;
    }

    int64_t m_calls = 0;
};

void BM_PostscriptFrontEnd(benchmark::State& state)
{
    const std::string text = GeneratedPostscript(kPsBenchSize);
    CPostscriptRobot robot;
    for (const PsBenchOperator& op : kPsBenchOperators)
        robot.RegisterOperator(op.name, op.arity);
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(text.data(), static_cast<int64_t>(text.size()), "bench.ps");
    for (auto _ : state) {
        stream->Seek(0);
        PsCountingNotifier notifier;
        CPostscriptParser parser(&robot, &notifier);
        if (!parser.StartStream(stream.Get(), nullptr) || notifier.m_calls == 0)
            FailPsBench("the front end stopped early");
        benchmark::DoNotOptimize(notifier.m_calls);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Wall time, as ghostscript is timed.
BENCHMARK(BM_PostscriptFrontEnd)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The generated text of the size behind a prelude that defines each operator to pop its
// operands, written once per run.
std::string GhostscriptBenchFile(size_t size)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("qxv-ps-bench-" + std::to_string(getpid()) + "-" + std::to_string(size) + ".ps");
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        for (const PsBenchOperator& op : kPsBenchOperators) {
            out << "/" << op.name << " {";
            for (int k = 0; k < op.arity; ++k)
                out << " pop";
            out << " } def\n";
        }
        out << GeneratedPostscript(size);
    }
    return path.string();
}

double GhostscriptSeconds(const std::string& file)
{
    const std::string command = "gs -q -dNODISPLAY -dBATCH -dNOPAUSE '" + file + "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        FailPsBench("ghostscript failed");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time of the second 5 MB: a 10 MB run less a 5 MB run.
void BM_GhostscriptMarginal(benchmark::State& state)
{
    const std::string half = GhostscriptBenchFile(kPsBenchSize / 2);
    const std::string whole = GhostscriptBenchFile(kPsBenchSize);
    for (auto _ : state) {
        const double difference = GhostscriptSeconds(whole) - GhostscriptSeconds(half);
        state.SetIterationTime(difference > 1e-6 ? difference : 1e-6);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) *
        static_cast<int64_t>(std::filesystem::file_size(whole) - std::filesystem::file_size(half)));
    std::filesystem::remove(half);
    std::filesystem::remove(whole);
}
BENCHMARK(BM_GhostscriptMarginal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
