// The PostScript front end against ghostscript over seeded programs inside the subset both
// read alike: signed integers, hexadecimal strings, arrays of those, names that the harness
// defines as operators of fixed arities 0 to 3, comment lines with one or two percent
// signs, and blank lines. ghostscript's prelude defines each name to print itself and its
// operands, newest first; our notifier takes the same operands from the head of the list and
// prints them the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "resource/forms/support/PostscriptRecording.h"

namespace ps_against_gs {

constexpr int kArityCount = 4;
constexpr const char* kOperators[][2] = {
    {"nop", "ab"},
    {"one", "cd"},
    {"two", "ef"},
    {"three", "gh"},
};

// integers in decimal, strings in hexadecimal (capitals, two digits a byte), arrays element
// by element, each element followed by a blank.
constexpr char kPrelude[] = R"(/fmt {
  dup type /integertype eq { =string cvs print } {
  dup type /stringtype eq { (<) print { dup 16 lt { (0) print } if 16 2 string cvrs print } forall (>) print } {
  dup type /arraytype eq { ([) print { fmt ( ) print } forall (]) print } { pop (?) print } ifelse
  } ifelse } ifelse } def
/show0 { print (\n) print } def
/show1 { print ( ) print fmt (\n) print } def
/show2 { print ( ) print fmt ( ) print fmt (\n) print } def
/show3 { print ( ) print fmt ( ) print fmt ( ) print fmt (\n) print } def
)";

// The operator name of an arity and a variant: "two" then "e" or "f", so names of one arity
// differ and none is a word of the language.
std::string PsOperatorName(int arity, int variant)
{
    return std::string(kOperators[arity][0]) + kOperators[arity][1][variant];
}

std::string PsPrelude()
{
    std::string text = kPrelude;
    for (int arity = 0; arity < kArityCount; ++arity)
        for (int variant = 0; variant < 2; ++variant) {
            const std::string name = PsOperatorName(arity, variant);
            text += "/" + name + " { (" + name + ") show" + std::to_string(arity) + " } def\n";
        }
    return text;
}

// Writes one program; it keeps count of the operands on the stack so that every operator
// finds its operands.
class PsProgramWriter
{
public:
    explicit PsProgramWriter(uint32_t seed) : m_random(seed) {}

    std::string Write()
    {
        std::string text;
        for (int lines = 1 + Pick(8); lines > 0; --lines)
            text += Line() + (Pick(4) == 0 ? "\r\n" : "\n");
        return text;
    }

private:
    int Pick(int bound) { return static_cast<int>(m_random() % static_cast<uint32_t>(bound)); }

    std::string Line()
    {
        switch (Pick(8)) {
        case 0:
            return "";
        case 1:
            return std::string(Pick(2) == 0 ? "%" : "%%") +
                   (Pick(2) == 0 ? "BoundingBox: 0 0 10 10" : " a [note] {x}");
        default:
            break;
        }
        std::string line;
        for (int items = 1 + Pick(6); items > 0; --items) {
            line += (line.empty() || Pick(3) != 0 ? "" : "  ") + Item() + (Pick(5) == 0 ? "\t" : " ");
        }
        return line;
    }

    std::string Item()
    {
        const int arity = Pick(kArityCount);
        if (Pick(3) == 0 && arity <= m_depth) {
            m_depth -= arity;
            return PsOperatorName(arity, Pick(2));
        }
        ++m_depth;
        return Operand(0);
    }

    std::string Operand(int nesting)
    {
        switch (Pick(nesting < 3 ? 4 : 3)) {
        case 0:
        case 1: {
            const int64_t magnitude = Pick(3) == 0 ? Pick(10) : m_random() % 2'000'000'000u;
            const char* sign = Pick(4) == 0 ? "-" : Pick(5) == 0 ? "+" : "";
            return sign + std::string(Pick(6) == 0 ? "0" : "") + std::to_string(magnitude);
        }
        case 2: {
            static const char kDigits[] = "0123456789abcdefABCDEF";
            std::string text = "<";
            for (int k = 2 * Pick(5); k > 0; --k)
                text += kDigits[Pick(22)];
            return text + ">";
        }
        default: {
            std::string text = "[";
            for (int k = Pick(4); k > 0; --k)
                text += Operand(nesting + 1) + " ";
            return text + "]";
        }
        }
    }

    std::mt19937 m_random;
    int m_depth = 0;
};

// An operand as the prelude prints it.
std::string PsPrinted(IBDValue* value)
{
    if (value == nullptr)
        return "?";
    if (value->GetType() == kValueObject) {
        auto* array = static_cast<IBDValueArray*>(value->GetObject());
        std::string text = "[";
        for (int k = 0; k < array->GetCount(); ++k)
            text += PsPrinted(array->GetAt(k)) + " ";
        return text + "]";
    }
    const std::string token = value->GetString() != nullptr ? value->GetString() : "";
    if (value->GetTag() == CPostscriptRobot::kInteger)
        return std::to_string(std::strtoll(token.c_str(), nullptr, 10));
    std::string text = "<";
    for (char digit : token)
        text += static_cast<char>(digit >= 'a' ? digit - 'a' + 'A' : digit);
    return text + ">";
}

class PsPrintingNotifier final : public IPAPostscriptNotifier
{
public:
    int OnOperator(int32_t id, const char* name, IBDValueList* operands) override
    {
        m_trace += name;
        for (int k = id; k > 0; --k) {
            RefPtr<IBDValue> taken = RefPtr<IBDValue>::Adopt(operands->RemoveHead());
            m_trace += " " + PsPrinted(taken.Get());
        }
        m_trace += "\n";
        return 0;
    }

    std::string m_trace;
};

TEST(PostscriptAgainstGhostscriptTest, TracesMatchOverSeededPrograms)
{
    constexpr int kPrograms = 1000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-ps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> programs;
    for (int k = 0; k < kPrograms; ++k)
        programs.push_back(PsProgramWriter(static_cast<uint32_t>(k) * 2654435761u + 7u).Write());
    {
        std::ofstream out(folder / "programs.ps", std::ios::binary);
        out << PsPrelude();
        for (const std::string& program : programs)
            out << program << "\nclear (#\\n) print\n";
    }
    const std::string command =
        "cd '" + folder.string() +
        "' && gs -q -dNODISPLAY -dBATCH -dNOPAUSE programs.ps >traces.txt 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "ghostscript runs the programs";
    std::ifstream in(folder / "traces.txt", std::ios::binary);
    std::vector<std::string> expected(1);
    for (std::string line; std::getline(in, line);) {
        if (line == "#")
            expected.emplace_back();
        else
            expected.back() += line + "\n";
    }
    // One separator after each program: ghostscript ran every program to its end.
    ASSERT_EQ(expected.size(), static_cast<size_t>(kPrograms) + 1);

    // The robot's ids are the arities, which the notifier takes.
    CPostscriptRobot robot;
    for (int arity = 0; arity < kArityCount; ++arity)
        for (int variant = 0; variant < 2; ++variant)
            robot.RegisterOperator(PsOperatorName(arity, variant).c_str(), arity);
    int mismatches = 0;
    for (int k = 0; k < kPrograms && mismatches < 5; ++k) {
        const std::string& program = programs[static_cast<size_t>(k)];
        PsPrintingNotifier notifier;
        CPostscriptParser parser(&robot, &notifier);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(program, "rb");
        EXPECT_TRUE(parser.StartStream(stream.Get(), nullptr))
            << "the scan reads to the end of program " << k;
        if (notifier.m_trace != expected[static_cast<size_t>(k)]) {
            ++mismatches;
            ADD_FAILURE() << "program " << k << ":\n"
                          << program << "\nours:\n"
                          << notifier.m_trace << "\nghostscript:\n"
                          << expected[static_cast<size_t>(k)];
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace ps_against_gs
