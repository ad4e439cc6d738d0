#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "resource/support/RtfSamples.h"

// A 10 MB RTF file that enscript writes from generated text, read by the RTF reader in a
// small program that writes its text out (rtf_text_file), against unrtf --text on the same
// file: whole process against whole process, both writing to /dev/null, in the same run.

namespace {

constexpr uintmax_t kRtfBenchSize = 10u << 20;

[[noreturn]] void FailRtfBench(const char* what)
{
    std::fprintf(stderr, "RTF benchmark: %s\n", what);
    std::abort();
}

// The enscript file of about 10 MB, written once per run.
const std::string& RtfBenchFile()
{
    static std::string path;
    if (path.empty()) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        const std::string stem = "qxv-rtf-bench-" + std::to_string(getpid());
        const std::string text = (folder / (stem + ".txt")).string();
        path = (folder / (stem + ".rtf")).string();
        int paragraphs = 20000;
        for (;;) {
            std::ofstream(text, std::ios::binary) << GeneratedPlainParagraphs(paragraphs);
            const std::string command =
                "enscript --language=rtf -q -p '" + path + "' '" + text + "' 2>/dev/null";
            if (std::system(command.c_str()) != 0)
                FailRtfBench("enscript failed");
            const uintmax_t size = std::filesystem::file_size(path);
            if (size >= kRtfBenchSize)
                break;
            paragraphs =
                static_cast<int>(paragraphs * (static_cast<double>(kRtfBenchSize) / size) * 1.02) + 1;
        }
        std::filesystem::remove(text);
    }
    return path;
}

// The folder of this program, where the build puts rtf_text_file too.
std::string RtfBenchProgramFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

void RunRtfCommand(benchmark::State& state, const std::string& command)
{
    const std::string& file = RtfBenchFile();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            FailRtfBench(command.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(file)));
}

void BM_RtfReaderProgram(benchmark::State& state)
{
    std::string command = "'";
    command.append(RtfBenchProgramFolder())
        .append("/rtf_text_file' '")
        .append(RtfBenchFile())
        .append("' > /dev/null");
    RunRtfCommand(state, command);
}
BENCHMARK(BM_RtfReaderProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnrtfTextProgram(benchmark::State& state)
{
    std::string command = "unrtf --text '";
    command.append(RtfBenchFile()).append("' > /dev/null 2>&1");
    RunRtfCommand(state, command);
}
BENCHMARK(BM_UnrtfTextProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
