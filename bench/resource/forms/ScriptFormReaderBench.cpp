// What the script form reader adds to its language parser: a JavaScript form of 10000
// statements (half property sets, half calls with two arguments on the toolkit object) loaded
// through the form registry from memory, against a JavaScript parser alone compiling and
// running the same text with the same object bound. The ratio parser / reader is the
// reader's overhead (target: at least 0.9).
#include <string>

#include <benchmark/benchmark.h>

#include "CP/ICPIdentityManager.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/program/CCodeProgram.h"
#include "resource/forms/scripts/CLQScriptGuiBinding.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/GuiStubs.h"
#include "resource/support/QuiStubs.h"

namespace script_form_reader_bench {

constexpr int kStatements = 10'000;

// A toolkit object that answers every property set and call, counting them.
class CountingGui final : public QXVGuiStub
{
public:
    int SetProperty(const char*, IQXVObject*, uintptr_t, uintptr_t) override
    {
        ++m_received;
        return kCallDone;
    }
    int Call(const char*, IBDValueList*, IBDValue*, IQXVObject*, uintptr_t) override
    {
        ++m_received;
        return kCallDone;
    }

    int m_received = 0;
};

class BenchWindow final : public CLQRefCountImpl<BenchWindow, QuiWindowStub>
{
    friend CLQRefCountImpl<BenchWindow, QuiWindowStub>;

public:
    explicit BenchWindow(IQXVGui* gui) : m_gui(gui) {}
    IQXVGui* GetGui() override { return m_gui; }

private:
    ~BenchWindow() = default;

    int m_count = 1;
    IQXVGui* m_gui; // borrowed
};

std::string MakeJavascriptForm()
{
    std::string text = "//Parser=QXV.QFP.Js\n";
    for (int k = 0; k < kStatements / 2; ++k) {
        const std::string number = std::to_string(k);
        text.append("gui.x = ").append(number).append(";\n");
        text.append("gui.f(").append(number).append(", \"x\");\n");
    }
    return text;
}

void BM_JavascriptFormThroughReader(benchmark::State& state)
{
    const std::string form = MakeJavascriptForm();
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    CountingGui gui;
    for (auto _ : state) {
        RefPtr<BenchWindow> window = MakeRef<BenchWindow>(&gui);
        benchmark::DoNotOptimize(
            factory->LoadMemory(form.data(), static_cast<int64_t>(form.size()), window.Get(), 0));
    }
    if (gui.m_received != static_cast<int>(state.iterations()) * kStatements)
        state.SkipWithError("the reader did not run every statement");
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_JavascriptFormThroughReader)->Unit(benchmark::kMillisecond);

void BM_JavascriptFormParserAlone(benchmark::State& state)
{
    const std::string form = MakeJavascriptForm();
    CountingGui gui;
    for (auto _ : state) {
        RefPtr<CLQScriptGuiBinding> binding = MakeRef<CLQScriptGuiBinding>(&gui);
        CJavascriptParser parser(CLQQuiFormPrograms::Get(), nullptr);
        parser.GetIdentityManager()->SetObject("gui", binding.Get());
        benchmark::DoNotOptimize(parser.StartText(form.c_str(), 0));
    }
    if (gui.m_received != static_cast<int>(state.iterations()) * kStatements)
        state.SkipWithError("the parser did not run every statement");
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_JavascriptFormParserAlone)->Unit(benchmark::kMillisecond);

} // namespace script_form_reader_bench
