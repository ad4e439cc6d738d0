// The serializers against their yardsticks, in the same run:
//   - 10 MB of CSV (10 columns, plain and quoted fields) read into a value table, against
//     python3's csv module reading the same file into lists;
//   - the same table written as CSV, against csv.writer writing those lists;
//   - a 10 MB XML document written to memory, against libxml2 saving the same tree.
// python3 times its own work (the interpreter's start-up is not counted) and reports it;
// the benchmark takes that as the iteration's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <libxml/tree.h>
#include <unistd.h>

#include "BD/IBDValueTable.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "serializer/plaintext/CLQCsv.h"
#include "serializer/plaintext/CLQSerializeCsv.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/LQXmlWriter.h"

namespace {

constexpr size_t kSerializerBenchSize = 10u << 20;

[[noreturn]] void FailSerializerBench(const char* what)
{
    std::fprintf(stderr, "serializer benchmark: %s\n", what);
    std::abort();
}

// About 10 MB of CSV: ten columns, every third field quoted (some with a doubled quote or
// a comma inside), CR LF line ends.
const std::string& BenchCsvText()
{
    static std::string text;
    if (text.empty()) {
        std::mt19937 random(115);
        const char* const words[] = {"alpha", "beta", "gamma", "delta", "12345", "6.75", "x"};
        while (text.size() < kSerializerBenchSize) {
            for (int column = 0; column < 10; ++column) {
                if (column > 0)
                    text += ',';
                const char* word = words[random() % std::size(words)];
                switch (random() % 6) {
                case 0:
                    text += std::string("\"") + word + ", " + word + "\"";
                    break;
                case 1:
                    text += std::string("\"say \"\"") + word + "\"\"\"";
                    break;
                default:
                    text += word;
                    break;
                }
            }
            text += "\r\n";
        }
    }
    return text;
}

// The CSV text as a file, written once per run, for python3.
const std::string& BenchCsvFile()
{
    static std::string path;
    if (path.empty()) {
        path =
            (std::filesystem::temp_directory_path() / ("qxv-csv-bench-" + std::to_string(getpid()) + ".csv"))
                .string();
        std::ofstream(path, std::ios::binary) << BenchCsvText();
    }
    return path;
}

IBDValueTable* ReadBenchTable()
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(BenchCsvText());
    return ReadValueTable(stream.Get(), kCsvBlankModeCallers, nullptr);
}

void BM_CsvReadIntoValueTable(benchmark::State& state)
{
    for (auto _ : state) {
        RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(ReadBenchTable());
        if (!table || table->GetRowCount() == 0)
            FailSerializerBench("the CSV text read as no rows");
        // Python's timing ends before its lists are freed: so does this one.
        state.PauseTiming();
        table.Reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BenchCsvText().size()));
}
BENCHMARK(BM_CsvReadIntoValueTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CsvWriteValueTable(benchmark::State& state)
{
    RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(ReadBenchTable());
    RefPtr<CLQSerializeCsv> serializer = MakeRef<CLQSerializeCsv>(GetSharedCsvRobot());
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
        if (!serializer->Write(table.Get(), stream.Get(), nullptr))
            FailSerializerBench("the table was not written");
        benchmark::DoNotOptimize(stream->GetBytes().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BenchCsvText().size()));
}
BENCHMARK(BM_CsvWriteValueTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs python3's csv module over the file; part "read" or "write" is the time it reports.
void RunPythonCsv(benchmark::State& state, const char* part)
{
    const std::string script = "import csv, io, sys, time\n"
                               "t0 = time.perf_counter()\n"
                               "with open(sys.argv[1], newline='') as f:\n"
                               "    rows = list(csv.reader(f))\n"
                               "t1 = time.perf_counter()\n"
                               "out = io.StringIO()\n"
                               "csv.writer(out, lineterminator='\\r\\n').writerows(rows)\n"
                               "t2 = time.perf_counter()\n"
                               "print(t1 - t0 if sys.argv[2] == 'read' else t2 - t1)\n";
    const std::string scriptPath =
        (std::filesystem::temp_directory_path() / ("qxv-csv-bench-" + std::to_string(getpid()) + ".py"))
            .string();
    std::ofstream(scriptPath) << script;
    const std::string command = "python3 '" + scriptPath + "' '" + BenchCsvFile() + "' " + part;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = -1;
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1 || pclose(pipe) != 0 || seconds < 0)
            FailSerializerBench("python3 did not run");
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BenchCsvText().size()));
}

void BM_PythonCsvReadIntoLists(benchmark::State& state)
{
    RunPythonCsv(state, "read");
}
BENCHMARK(BM_PythonCsvReadIntoLists)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_PythonCsvWriterWriteLists(benchmark::State& state)
{
    RunPythonCsv(state, "write");
}
BENCHMARK(BM_PythonCsvWriterWriteLists)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The tree both XML writers save: under one root, elements of two attributes (one with
// markup characters to escape) each holding a text, every fifth with a child.
constexpr int kBenchXmlElements = 100000;

const char* BenchXmlText(int i)
{
    return i % 3 == 0 ? "fish & chips <hot>" : "plain words of text";
}

RefPtr<CLQBDXml> MakeBenchDocument()
{
    RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
    document->BeginNode("table", nullptr);
    for (int i = 0; i < kBenchXmlElements; ++i) {
        RefPtr<CLQBDPropBag> attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
        attributes->SetString("id", std::to_string(i).c_str(), BDSetMode::Replace);
        attributes->SetString("note", "a \"quoted\" <note>", BDSetMode::Replace);
        document->BeginNode("row", attributes.Get());
        document->AddText(BenchXmlText(i), 1);
        if (i % 5 == 0)
            document->AddNode("mark", nullptr);
        document->EndNode("row");
    }
    document->EndNode("table");
    return document;
}

xmlDocPtr MakeBenchLibxmlDocument()
{
    xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "table");
    xmlDocSetRootElement(document, root);
    for (int i = 0; i < kBenchXmlElements; ++i) {
        xmlNodePtr row = xmlNewChild(root, nullptr, BAD_CAST "row", nullptr);
        xmlNewProp(row, BAD_CAST "id", BAD_CAST std::to_string(i).c_str());
        xmlNewProp(row, BAD_CAST "note", BAD_CAST "a \"quoted\" <note>");
        xmlNodeAddContent(row, BAD_CAST BenchXmlText(i)); // escaped when saved
        if (i % 5 == 0)
            xmlNewChild(row, nullptr, BAD_CAST "mark", nullptr);
    }
    return document;
}

void BM_XmlWriteDocument(benchmark::State& state)
{
    RefPtr<CLQBDXml> document = MakeBenchDocument();
    size_t size = 0;
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
        if (!WriteXmlDocument(document.Get(), stream.Get()))
            FailSerializerBench("the document was not written");
        size = stream->GetBytes().size();
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_XmlWriteDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same into a stream that already holds the bytes: the writer's own cost, without the
// memory stream growing (libxml2's buffer grows in its figure).
void BM_XmlWriteDocumentOverItsBytes(benchmark::State& state)
{
    RefPtr<CLQBDXml> document = MakeBenchDocument();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    if (!WriteXmlDocument(document.Get(), stream.Get()))
        FailSerializerBench("the document was not written");
    const size_t size = stream->GetBytes().size();
    for (auto _ : state) {
        stream->Seek(0);
        if (!WriteXmlDocument(document.Get(), stream.Get()))
            FailSerializerBench("the document was not written");
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_XmlWriteDocumentOverItsBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibxmlSaveDocument(benchmark::State& state)
{
    xmlDocPtr document = MakeBenchLibxmlDocument();
    int size = 0;
    for (auto _ : state) {
        xmlChar* text = nullptr;
        xmlDocDumpMemory(document, &text, &size);
        if (text == nullptr)
            FailSerializerBench("libxml2 saved nothing");
        xmlFree(text);
    }
    xmlFreeDoc(document);
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_LibxmlSaveDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
