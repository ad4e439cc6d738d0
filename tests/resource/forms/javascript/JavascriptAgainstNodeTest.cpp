// The JavaScript front end against node over seeded programs inside the subset both read
// alike: top-level declarations, property sets and method calls through "gui", nested ifs on
// equality of numbers and of texts in one letter case, blocks and comments. node's side binds
// recording proxies that store arguments in the subset's order (the first one last).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "resource/forms/support/ScriptRecording.h"

namespace {

// Runs each program in a fresh context. A read on gui gives a stored property if there is one,
// otherwise a function that records its call; a set both stores and records. The name _ looks up
// the context itself, where a top-level var becomes a property. Undefined, null and functions
// print as null. Traces go out one per line, their entries split by the byte 0x1f.
constexpr char kNodeRunner[] = R"(const fs = require('fs');
const vm = require('vm');
const programs = fs.readFileSync('programs.txt', 'utf8').split('\n%%%\n');
const out = [];
for (const text of programs) {
  const trace = [];
  const fmt = v => (v === undefined || v === null || typeof v === 'function') ? 'null' : String(v);
  const props = {};
  const gui = new Proxy({}, {
    get(t, name) {
      if (name in props) return props[name];
      return (...args) => {
        const stored = args.slice(1).concat(args.slice(0, 1));
        trace.push(String(name) + '(' + stored.map(fmt).join(',') + ')');
      };
    },
    set(t, name, v) { props[name] = v; trace.push(String(name) + '=' + fmt(v)); return true; },
  });
  const context = vm.createContext({ gui: gui });
  context._ = new Proxy({}, { get(t, name) { return context[name]; } });
  vm.runInContext(text, context);
  out.push(trace.join('\x1f'));
}
fs.writeFileSync('traces.txt', out.join('\n'));
)";

// Writes one program of the common subset; names carry their kind so that comparisons and
// reads stay within one kind.
class SubsetProgramWriter
{
public:
    explicit SubsetProgramWriter(uint32_t seed) : m_random(seed) {}

    std::string Write()
    {
        // The two maps grow while the program is written, so a writer serves for one program: a
        // second call could read names that only the first text declared.
        std::string text;
        const int count = 1 + Pick(8);
        for (int k = 0; k < count; ++k)
            text += Statement(0, true, true) + (Pick(3) == 0 ? "\n" : " ");
        return text;
    }

private:
    int Pick(int bound) { return static_cast<int>(m_random() % static_cast<uint32_t>(bound)); }

    // Numbers run from 0 to 99999, words have zero to four letters from a to c. The single letter
    // case keeps node's exact comparison in step with the script's, which ignores case.
    std::string Literal(bool number)
    {
        if (number)
            return std::to_string(Pick(100'000));
        std::string word;
        for (int k = Pick(5); k > 0; --k)
            word += static_cast<char>('a' + Pick(3));
        return Pick(2) == 0 ? "'" + word + "'" : "\"" + word + "\"";
    }

    // A literal, a declared variable or a set property of the kind.
    std::string Value(bool number)
    {
        std::vector<std::string> known;
        for (const auto& [name, isNumber] : m_variables)
            if (isNumber == number)
                known.push_back("_." + name);
        for (const auto& [name, isNumber] : m_properties)
            if (isNumber == number)
                known.push_back("gui." + name);
        // The empty test comes first because Pick divides by its bound and cannot take 0.
        if (known.empty() || Pick(2) == 0)
            return Literal(number);
        return known[static_cast<size_t>(Pick(static_cast<int>(known.size())))];
    }

    // certain: the statement runs whenever the program does (not within an if), so what it
    // sets may be read later.
    std::string Statement(int depth, bool topLevel, bool certain)
    {
        // The last three kinds call Statement again one level deeper. From depth 3 on just the
        // first three can be drawn, and these do not recurse, so the nesting ends.
        switch (Pick(depth < 3 ? 6 : 3)) {
        case 0: {
            // In node a var inside a block stays visible after it, so declarations are kept to the
            // top level and a call takes their place elsewhere.
            if (!topLevel)
                return Call();
            const bool number = Pick(2) == 0;
            const std::string name = (number ? "n" : "s") + std::to_string(Pick(4));
            // The value is chosen before the name is entered, so an initialiser reads its own name
            // only if an earlier statement declared it.
            const std::string value = Value(number);
            m_variables[name] = number;
            return "var " + name + " = " + value + ";";
        }
        case 1: {
            const bool number = Pick(2) == 0;
            const std::string name = (number ? "pn" : "ps") + std::to_string(Pick(4));
            const std::string value = Value(number);
            // A set inside an if may be skipped, and a later read could then meet a property that
            // was never set, so such a name is not entered.
            if (certain)
                m_properties[name] = number;
            return "gui." + name + " = " + value + ";";
        }
        case 2:
            return Call();
        case 3:
            return "// note " + Literal(false) + "\n" + Statement(depth + 1, topLevel, certain);
        case 4: {
            std::string block = "{ /* block */";
            // A block runs whenever its surroundings do, so certain is passed on unchanged, while
            // its statements are no longer top level.
            for (int k = 1 + Pick(3); k > 0; --k)
                block += " " + Statement(depth + 1, false, certain);
            return block + " }";
        }
        default: {
            // Both sides share one kind, so no number is compared with a text. If the body is
            // itself an if without else, an else added here binds to that inner if for both
            // readers.
            const bool number = Pick(2) == 0;
            std::string text = "if (" + Value(number) + (Pick(2) == 0 ? " == " : " != ") + Value(number) +
                               ") " + Statement(depth + 1, false, false);
            if (Pick(2) == 0)
                text += " else " + Statement(depth + 1, false, false);
            return text;
        }
        }
    }

    std::string Call()
    {
        std::string text = "gui.m" + std::to_string(Pick(4)) + "(";
        // Counts down so that the last argument, at k = 1, gets no comma.
        for (int k = Pick(4); k > 0; --k)
            text += Value(Pick(2) == 0) + (k > 1 ? ", " : "");
        return text + ");";
    }

    std::mt19937 m_random;
    std::map<std::string, bool> m_variables;  // name -> holds a number
    std::map<std::string, bool> m_properties; // name -> holds a number
};

// Uses the runner's separator, so one string comparison covers a whole trace.
std::string JoinTrace(const std::vector<std::string>& trace)
{
    std::string joined;
    for (size_t k = 0; k < trace.size(); ++k)
        joined += (k == 0 ? "" : "\x1f") + trace[k];
    return joined;
}

} // namespace

TEST(JavascriptAgainstNodeTest, TracesMatchOverSeededPrograms)
{
    constexpr int kPrograms = 2000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-js-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> programs;
    // The seeds are 1, 7920, 15839 and so on, so a program number in a failure report leads back
    // to its seed.
    for (int k = 0; k < kPrograms; ++k)
        programs.push_back(SubsetProgramWriter(static_cast<uint32_t>(k) * 7919u + 1u).Write());
    {
        // Both streams close at the end of this block, which flushes the files before node opens
        // them.
        std::ofstream runner(folder / "runner.js");
        runner << kNodeRunner;
        std::ofstream out(folder / "programs.txt", std::ios::binary);
        for (int k = 0; k < kPrograms; ++k)
            out << (k == 0 ? "" : "\n%%%\n") << programs[static_cast<size_t>(k)];
    }
    const std::string command = "cd '" + folder.string() + "' && node runner.js >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "node runs the programs";
    std::ifstream in(folder / "traces.txt", std::ios::binary);
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    // If the last trace is empty, the file ends in a line break and getline gives no line for it:
    // the traces "a" and "" yield one line. The resize puts the empty one back and keeps the index
    // below in range.
    expected.resize(kPrograms);
    int mismatches = 0;
    for (int k = 0; k < kPrograms && mismatches < 5; ++k) {
        const ScriptRunResult result = RunJavascript(programs[static_cast<size_t>(k)]);
        const std::string ours = JoinTrace(result.m_trace);
        // A fault counts as a mismatch even where the traces agree.
        if (ours != expected[static_cast<size_t>(k)] || !result.m_faults.empty()) {
            ++mismatches;
            ADD_FAILURE() << "program " << k << ":\n"
                          << programs[static_cast<size_t>(k)] << "\nours: " << ours
                          << "\nnode: " << expected[static_cast<size_t>(k)];
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
