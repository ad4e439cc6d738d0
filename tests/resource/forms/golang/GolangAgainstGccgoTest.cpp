// The Go front end against gccgo over seeded programs inside the subset both read alike:
// framework calls with text and integer arguments through "gui" and "qui_window", if/else with
// braces on equality of numbers and of texts in one letter case, declarations with member-chain
// initialisers, and comments. Each program becomes a function of one Go file whose stub objects
// record their calls with the arguments in the subset's order (the first one last).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "resource/forms/support/GolangRecording.h"

namespace golang_against_gccgo_test {

// record moves the first of several arguments to the end, as the subset stores them: m0(1, 2, 3)
// gives m0(2,3,1). It appends to a fresh slice, so args itself is untouched. fresh counts per
// recorder and returns v1, v2 and so on. flush prints one program's entries as a single line
// joined by the byte 0x1f and empties the trace for the next.
constexpr char kGoPrelude[] = R"go(package main

import (
	"fmt"
	"strings"
)

var trace []string

type recorder struct {
	prefix string
	count  int
}

func show(v interface{}) string {
	switch x := v.(type) {
	case int:
		return fmt.Sprint(x)
	case string:
		return x
	}
	return "null"
}

func (r *recorder) record(name string, args []interface{}) {
	stored := args
	if len(args) > 1 {
		stored = append(append([]interface{}{}, args[1:]...), args[0])
	}
	texts := make([]string, len(stored))
	for k, v := range stored {
		texts[k] = show(v)
	}
	trace = append(trace, r.prefix+name+"("+strings.Join(texts, ",")+")")
}

func (r *recorder) m0(args ...interface{}) { r.record("m0", args) }
func (r *recorder) m1(args ...interface{}) { r.record("m1", args) }
func (r *recorder) m2(args ...interface{}) { r.record("m2", args) }

func (r *recorder) fresh() string {
	r.record("fresh", nil)
	r.count++
	return fmt.Sprint("v", r.count)
}

func flush() {
	fmt.Println(strings.Join(trace, "\x1f"))
	trace = nil
}
)go";

// One program written twice: as the subset reads it and as a Go function body.
struct GolangProgram
{
    // Reads variables as "_.name" where the Go text uses the bare name; apart from that and the
    // closing "_ = name" lines the two texts are the same.
    std::string m_ours;
    std::string m_go;
};

// Writes one program of the common subset. Variables are declared at the top level only, each
// under a name of its own that carries its kind, so comparisons stay within one kind and Go
// sees every name used once in its scope.
class GolangProgramWriter
{
public:
    explicit GolangProgramWriter(uint32_t seed) : m_random(seed) {}

    // Usable once per writer, since the program and its variables pile up in the members. One to
    // eight top-level statements are written.
    GolangProgram Write()
    {
        for (int k = 1 + Pick(8); k > 0; --k)
            Statement(0, true);
        // Go refuses a local variable that is never used, so each gets a blank assignment; only
        // the Go text needs it.
        for (const Variable& variable : m_variables)
            m_program.m_go += "\t_ = " + variable.m_name + "\n";
        return m_program;
    }

private:
    struct Variable
    {
        std::string m_name;
        bool m_number;
    };

    // A remainder of the raw mt19937 output, whose sequence the C++ standard fixes, so a seed
    // draws the same numbers with any library. Gives 0 to bound - 1; bound must be above 0.
    int Pick(int bound) { return static_cast<int>(m_random() % static_cast<uint32_t>(bound)); }

    void Line(int depth, const std::string& ours, const std::string& go)
    {
        const std::string indent(static_cast<size_t>(depth) + 1, '\t');
        m_program.m_ours += indent + ours + "\n";
        m_program.m_go += indent + go + "\n";
    }

    // A literal or a declared variable of the kind, for our text and for Go's.
    std::pair<std::string, std::string> Value(bool number)
    {
        std::vector<std::string> known;
        for (const Variable& variable : m_variables)
            if (variable.m_number == number)
                known.push_back(variable.m_name);
        if (!known.empty() && Pick(2) == 0) {
            const std::string& name = known[static_cast<size_t>(Pick(static_cast<int>(known.size())))];
            return {"_." + name, name};
        }
        if (number) {
            const std::string digits = std::to_string(Pick(100'000));
            return {digits, digits};
        }
        // Zero to three letters out of a, b and c: short enough that two such texts are equal
        // about once in eleven draws, so both outcomes of a comparison turn up, and all lower
        // case, so letter case never decides one.
        std::string word;
        for (int k = Pick(4); k > 0; --k)
            word += static_cast<char>('a' + Pick(3));
        return {"\"" + word + "\"", "\"" + word + "\""};
    }

    std::string Target() { return Pick(3) == 0 ? "qui_window" : "gui"; }

    void Call(int depth)
    {
        std::string ours = Target() + ".m" + std::to_string(Pick(3)) + "(";
        std::string go = ours;
        for (int k = Pick(4); k > 0; --k) {
            const auto [ourValue, goValue] = Value(Pick(2) == 0);
            // k counts down, so the comma follows each argument but the last, where k is 1.
            ours += ourValue + (k > 1 ? ", " : "");
            go += goValue + (k > 1 ? ", " : "");
        }
        const std::string comment = Pick(4) == 0 ? " // note" : "";
        Line(depth, ours + ")" + comment, go + ")" + comment);
    }

    void Statement(int depth, bool topLevel)
    {
        // From depth 2 on only the first two cases can be drawn, and those are plain calls there
        // because topLevel is false; an if thus holds at most one further level of ifs.
        switch (Pick(depth < 2 ? 4 : 2)) {
        case 0:
            if (topLevel) {
                const std::string target = Target();
                // The number of variables so far makes the name unique: one declared third is s2.
                const std::string name = "s" + std::to_string(m_variables.size());
                Line(depth, "var " + name + " = " + target + ".fresh()",
                     "var " + name + " = " + target + ".fresh()");
                m_variables.push_back({name, false});
                return;
            }
            Call(depth);
            return;
        case 1:
            if (topLevel && Pick(2) == 0) {
                const bool number = Pick(2) == 0;
                const auto [ours, go] = Value(number);
                const std::string name = (number ? "n" : "t") + std::to_string(m_variables.size());
                Line(depth, "var " + name + " = " + ours, "var " + name + " = " + go);
                // Filed only after the initialiser was drawn, so a variable never refers to
                // itself.
                m_variables.push_back({name, number});
                return;
            }
            Call(depth);
            return;
        case 2:
            Line(depth, "/* block */", "/* block */");
            Call(depth);
            return;
        default:
            If(depth);
        }
    }

    // Both operands are of one kind because Go does not compile a comparison of int with string.
    // The branches get no declarations, as topLevel is false for them.
    void If(int depth)
    {
        const bool number = Pick(2) == 0;
        const auto [leftOurs, leftGo] = Value(number);
        const auto [rightOurs, rightGo] = Value(number);
        const std::string op = Pick(2) == 0 ? " == " : " != ";
        Line(depth, "if (" + leftOurs + op + rightOurs + ") {", "if (" + leftGo + op + rightGo + ") {");
        for (int k = 1 + Pick(2); k > 0; --k)
            Statement(depth + 1, false);
        if (Pick(2) == 0) {
            // Go ends a statement at the break after "}", so else has to stand on the brace's
            // line.
            Line(depth, "} else {", "} else {");
            Statement(depth + 1, false);
        }
        Line(depth, "}", "}");
    }

    std::mt19937 m_random;
    std::vector<Variable> m_variables;
    GolangProgram m_program;
};

// Uses the separator of flush, 0x1f, so the two sides compare as plain strings; an empty trace
// gives an empty string, like the empty line Go prints.
std::string JoinGolangTrace(const std::vector<std::string>& trace)
{
    std::string joined;
    for (size_t k = 0; k < trace.size(); ++k)
        joined += (k == 0 ? "" : "\x1f") + trace[k];
    return joined;
}

} // namespace golang_against_gccgo_test

using namespace golang_against_gccgo_test;

TEST(GolangAgainstGccgoTest, TracesMatchOverSeededPrograms)
{
    constexpr int kPrograms = 200;
    // The process id keeps test runs going on at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-go-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<GolangProgram> programs;
    for (int k = 0; k < kPrograms; ++k)
        programs.push_back(GolangProgramWriter(static_cast<uint32_t>(k) * 7919u + 3u).Write());
    {
        // The enclosing block closes the file, and so writes it out in full, before the compiler
        // reads it.
        std::ofstream out(folder / "programs.go", std::ios::binary);
        out << kGoPrelude;
        for (int k = 0; k < kPrograms; ++k) {
            out << "\nfunc p" << k
                << "() {\n\tgui := &recorder{}\n\tqui_window := &recorder{prefix: \"qui_window.\"}\n"
                << "\t_, _ = gui, qui_window\n"
                << programs[static_cast<size_t>(k)].m_go << "\tflush()\n}\n";
        }
        out << "\nfunc main() {\n";
        for (int k = 0; k < kPrograms; ++k)
            out << "\tp" << k << "()\n";
        out << "}\n";
    }
    const std::string command =
        "cd '" + folder.string() +
        "' && gccgo -o programs programs.go >compile.txt 2>&1 && ./programs >traces.txt";
    // Returning here skips the clean-up at the end, which leaves compile.txt in the folder to be
    // read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "gccgo compiles and runs the programs; see " << folder;
    std::ifstream in(folder / "traces.txt", std::ios::binary);
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    // Missing lines become empty strings, so expected[k] is in range for each program.
    expected.resize(kPrograms);
    int mismatches = 0;
    for (int k = 0; k < kPrograms && mismatches < 5; ++k) {
        const ScriptRunResult result = RunGolang(programs[static_cast<size_t>(k)].m_ours);
        const std::string ours = JoinGolangTrace(result.m_trace);
        if (ours != expected[static_cast<size_t>(k)] || !result.m_faults.empty()) {
            ++mismatches;
            ADD_FAILURE() << "program " << k << ":\n"
                          << programs[static_cast<size_t>(k)].m_ours << "\nours: " << ours
                          << "\ngccgo: " << expected[static_cast<size_t>(k)]
                          << (result.m_faults.empty() ? "" : "\nfault: " + result.m_faults[0]);
        }
    }
    // With an error code passed in, a failed removal is not thrown and so does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
