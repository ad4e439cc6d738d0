// The Python front end against python3 over seeded programs inside the subset both read
// alike: function definitions (defined, not called), if/elif/else blocks on equality of
// numbers and of texts in one letter case, property sets and framework calls through "gui",
// "qui_window" and "resource", blank lines, comment-only lines at any indentation, trailing
// comments and several statements on a line. python3's side binds recording objects that
// store arguments in the subset's order (the first one last).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "resource/forms/support/PythonRecording.h"

namespace {

// Runs each program in a fresh scope and writes one line per program, its events joined by \x1f.
// The recorder stores its own fields through object.__setattr__, because its own __setattr__ would
// trace them as script sets. Python calls __getattr__ only for names not found normally: a
// property set earlier gives its value, any other name a function that records its call, so m0(1,
// 2, 3) becomes m0(2,3,1). An exception is added to the trace and thus shows up as a mismatch.
constexpr char kInterpreterRunner[] = R"(import sys
def fmt(v):
    if v is None:
        return 'null'
    if isinstance(v, float):
        return '%g' % v
    return str(v)
class Recorder:
    def __init__(self, prefix, trace):
        object.__setattr__(self, '_prefix', prefix)
        object.__setattr__(self, '_trace', trace)
        object.__setattr__(self, '_values', {})
    def __getattr__(self, name):
        values = object.__getattribute__(self, '_values')
        if name in values:
            return values[name]
        def call(*args):
            stored = list(args[1:]) + list(args[:1])
            self._trace.append(self._prefix + name + '(' + ','.join(fmt(a) for a in stored) + ')')
        return call
    def __setattr__(self, name, value):
        self._values[name] = value
        self._trace.append(self._prefix + name + '=' + fmt(value))
programs = open('programs.txt', encoding='utf-8').read().split('\n%%%\n')
out = []
for text in programs:
    trace = []
    scope = {'gui': Recorder('', trace), 'qui_window': Recorder('qui_window.', trace),
             'resource': Recorder('resource.', trace)}
    try:
        exec(text, scope)
    except Exception as error:
        trace.append('python3 refused: ' + repr(error))
    out.append('\x1f'.join(trace))
open('traces.txt', 'w', encoding='utf-8').write('\n'.join(out))
)";

// Writes one program of the common subset; property names carry their kind so that
// comparisons stay within one kind.
class PythonSubsetWriter
{
public:
    explicit PythonSubsetWriter(uint32_t seed) : m_random(seed)
    {
        // One unit serves the whole program, since python3 refuses blocks whose tabs and spaces
        // cannot be compared.
        static const char* const kUnits[] = {"    ", "  ", "\t"};
        m_unit = kUnits[Pick(3)];
    }

    // Writes one to eight top-level blocks. m_properties fills up along the way, so later blocks
    // can read what earlier ones set; a writer is meant for one program.
    std::string Write()
    {
        std::string text;
        for (int k = 1 + Pick(8); k > 0; --k)
            text += Block(0, true);
        return text;
    }

private:
    // Gives 0 to bound - 1; bound must be positive, as a zero would divide by zero.
    int Pick(int bound) { return static_cast<int>(m_random() % static_cast<uint32_t>(bound)); }

    std::string Indent(int level)
    {
        std::string text;
        for (int k = 0; k < level; ++k)
            text += m_unit;
        return text;
    }

    // Texts have zero to four letters from a, b and c. So few letters make equal texts likely, and
    // without quotes or backslashes both readers scan them alike.
    std::string Literal(bool number)
    {
        if (number)
            return std::to_string(Pick(100'000));
        std::string word;
        for (int k = Pick(5); k > 0; --k)
            word += static_cast<char>('a' + Pick(3));
        return Pick(2) == 0 ? "'" + word + "'" : "\"" + word + "\"";
    }

    // A literal or a property of the kind set where it is certain to have run.
    std::string Value(bool number)
    {
        // A property not yet set would read as a function on python3's side, so only names in
        // m_properties are offered. With none of the wanted kind, a literal is used.
        std::vector<std::string> known;
        for (const auto& [name, isNumber] : m_properties)
            if (isNumber == number)
                known.push_back("gui." + name);
        if (known.empty() || Pick(2) == 0)
            return Literal(number);
        return known[static_cast<size_t>(Pick(static_cast<int>(known.size())))];
    }

    // certain says that the statement will surely run; only then may later values read the
    // property it sets.
    std::string Simple(bool certain)
    {
        static const char* const kObjects[] = {"gui", "qui_window", "resource"};
        if (Pick(2) == 0) {
            const bool number = Pick(2) == 0;
            const std::string name = (number ? "pn" : "ps") + std::to_string(Pick(4));
            // Chosen before the name is recorded, so a first assignment never reads the property
            // it is about to set.
            const std::string value = Value(number);
            // These sets are not recorded in m_properties, because Value reads back through gui
            // alone.
            if (Pick(3) == 0)
                return "qui_window." + name + " = " + value;
            if (certain)
                m_properties[name] = number;
            return "gui." + name + " = " + value;
        }
        std::string text = std::string(kObjects[Pick(3)]) + ".m" + std::to_string(Pick(4)) + "(";
        // Counts down from at most three arguments; the comma is left out after the last, when k
        // is 1.
        for (int k = Pick(4); k > 0; --k)
            text += Value(Pick(2) == 0) + (k > 1 ? ", " : "");
        return text + ")";
    }

    // Blank lines and comment-only lines at any indentation.
    std::string Filler()
    {
        // Three of the six picks add nothing. The random width of the others ignores the current
        // level on purpose: such lines must not open or close a block.
        switch (Pick(6)) {
        case 0:
            return "\n";
        case 1:
            return std::string(static_cast<size_t>(Pick(9)), ' ') + "\n";
        case 2:
            return std::string(static_cast<size_t>(Pick(9)), ' ') + "# note " + Literal(false) + "\n";
        default:
            return "";
        }
    }

    std::string Line(int level, bool certain)
    {
        std::string text = Filler() + Indent(level) + Simple(certain);
        // One line in three gets one or two further statements. They may already read a property
        // set earlier on the same line.
        for (int k = Pick(3) == 0 ? 1 + Pick(2) : 0; k > 0; --k)
            text += (Pick(2) == 0 ? "; " : ";") + Simple(certain);
        if (Pick(4) == 0)
            text += ";";
        if (Pick(4) == 0)
            text += "  # trailing";
        return text + "\n";
    }

    std::string Header(int level, const std::string& head)
    {
        return Filler() + Indent(level) + head + (Pick(4) == 0 ? "  # header\n" : "\n");
    }

    // Writes one to three entries, never none, because python3 refuses an empty body. Blocks stop
    // nesting at level 4, which ends the mutual recursion with Block. Everything inside is
    // uncertain, as the branch may not be taken and functions are never called.
    std::string Body(int level)
    {
        std::string text;
        for (int k = 1 + Pick(3); k > 0; --k)
            text += level < 4 && Pick(4) == 0 ? Block(level, false) : Line(level, false);
        return text;
    }

    std::string Condition()
    {
        // Drawn once for both sides, so a number is never compared with a text.
        const bool number = Pick(2) == 0;
        return Value(number) + (Pick(2) == 0 ? " == " : " != ") + Value(number);
    }

    // certain: at the top level, outside blocks, where what a line sets is set for later lines.
    std::string Block(int level, bool certain)
    {
        // Half of the picks give a plain line, a quarter a function and a quarter an if with up to
        // two elifs and perhaps an else.
        switch (Pick(4)) {
        case 0: {
            std::string text = Header(level, "def f" + std::to_string(Pick(5)) + "(a, b):");
            return text + Body(level + 1);
        }
        case 1: {
            std::string text = Header(level, "if " + Condition() + ":") + Body(level + 1);
            for (int k = Pick(3); k > 0; --k)
                text += Header(level, "elif " + Condition() + ":") + Body(level + 1);
            if (Pick(2) == 0)
                text += Header(level, "else:") + Body(level + 1);
            return text;
        }
        default:
            return Line(level, certain);
        }
    }

    std::mt19937 m_random;
    std::string m_unit;
    std::map<std::string, bool> m_properties; // name -> holds a number
};

// Uses the separator of the runner's join, so equal traces give equal strings. No generated
// literal can contain it.
std::string JoinPythonTrace(const std::vector<std::string>& trace)
{
    std::string joined;
    for (size_t k = 0; k < trace.size(); ++k)
        joined += (k == 0 ? "" : "\x1f") + trace[k];
    return joined;
}

} // namespace

TEST(PythonAgainstInterpreterTest, TracesMatchOverSeededPrograms)
{
    constexpr int kPrograms = 2000;
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-py-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> programs;
    // The seed depends only on k (3, 7922, 15841 and so on), so a failing program's number leads
    // back to its seed.
    for (int k = 0; k < kPrograms; ++k)
        programs.push_back(PythonSubsetWriter(static_cast<uint32_t>(k) * 7919u + 3u).Write());
    {
        // The enclosing braces close both streams, so the files are complete on disk before
        // python3 opens them.
        std::ofstream runner(folder / "runner.py");
        runner << kInterpreterRunner;
        std::ofstream out(folder / "programs.txt", std::ios::binary);
        for (int k = 0; k < kPrograms; ++k)
            out << (k == 0 ? "" : "\n%%%\n") << programs[static_cast<size_t>(k)];
    }
    // The runner opens its files by bare name and therefore has to start inside the folder.
    const std::string command = "cd '" + folder.string() + "' && python3 runner.py >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3 runs the programs";
    std::ifstream in(folder / "traces.txt", std::ios::binary);
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    // When the last trace is empty, the file ends in a line break and getline yields one line too
    // few: traces "a", "b" and "" are read as two lines. Filling up with empty strings restores
    // the last one and keeps the indexing below in range.
    expected.resize(kPrograms);
    int mismatches = 0;
    for (int k = 0; k < kPrograms && mismatches < 5; ++k) {
        const PythonRunResult result = RunPython(programs[static_cast<size_t>(k)]);
        const std::string ours = JoinPythonTrace(result.m_trace);
        // Equal traces are not enough: a fault or block error on a program python3 accepts also
        // counts. The loop stops after five mismatches to keep the output readable.
        if (ours != expected[static_cast<size_t>(k)] || !result.m_faults.empty() ||
            !result.m_blockErrors.empty()) {
            ++mismatches;
            ADD_FAILURE() << "program " << k << ":\n"
                          << programs[static_cast<size_t>(k)] << "\nours: " << ours
                          << (result.m_faults.empty() ? "" : "\nfault: " + result.m_faults[0])
                          << "\npython3: " << expected[static_cast<size_t>(k)];
        }
    }
    // With an error code the removal does not throw, so a failed cleanup leaves the test's result
    // as it is.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
