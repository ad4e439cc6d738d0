/*
 * Builds small grammars, written as one-line texts, into SLR, LALR and canonical LR tables and
 * checks the results: state counts, conflicts, cell texts, rewritten productions, dumps and saved
 * bytes. A typical test turns its text into a GrammarText, gets an analysis from MakeGrammar,
 * calls Build and then reads states and actions through token ids from the same GrammarText. A
 * RecordingConflicter logs the conflicts it is asked about, and its answer can decide which action
 * stays in a cell. Two tests skip the text form and add productions to the analysis by hand.
 */
#include "parsing/lr/ISyntaxAnalysisLR.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/DebugCapture.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/support/RecordingConflicter.h"
#include "parsing/support/SyntaxKinds.h"
#include "parsing/support/TestData.h"

namespace {

// Semicolons separate rules, slashes separate alternatives, and a word without a rule of its own
// is a terminal. Productions are numbered from 1 in writing order: in kG2, S -> L EQ R is 1 and R
// -> L is 5.
const char* const kG1 = "S:E; E:E PLUS T / T; T:T STAR F / F; F:LP E RP / ID";
const char* const kG2 = "S:L EQ R / R; L:STAR R / ID; R:L";
// After "a c", A is followed by d and B by e; after "b c" it is the other way round. Merging the
// two states by core puts A -> c and B -> c on both d and e, so LR builds this grammar and LALR
// meets a reduce/reduce conflict.
const char* const kG3 = "S:a A d / b B d / a B e / b A e; A:c; B:c";
const char* const kG4b = "S:E; E:E PLUS T / T / T PLUS E; T:ID";
const char* const kG5 = "S:i S / i S e S / x";

struct Built
{
    AnalysisPtr m_analysis;
    bool m_built;
};

// The GrammarText dies on return, so a test that needs token ids or symbols makes its own grammar
// instead. The conflicter must live through the call.
Built Build(SyntaxKind kind, const char* text, ISyntaxAnalysisConflicter* conflicter)
{
    GrammarText grammar(text);
    AnalysisPtr analysis = MakeGrammar(kind, grammar, conflicter);
    // Members in the braces below are initialised left to right, so calling Build there would go
    // through a pointer already moved from.
    const bool built = analysis->Build();
    return Built{std::move(analysis), built};
}

// The result is copied into a string before the local buffer goes out of scope. A buffer returned
// unwritten would show "sentinel", which equals no expected text and does not start with S or R.
std::string Action(ISyntaxAnalysis& analysis, int32_t state, int32_t column)
{
    char text[32] = "sentinel";
    return analysis.GetActionText(state, column, text, sizeof text);
}

TEST(ISyntaxAnalysisLRTest, StateCountsAndConflicterCalls)
{
    struct Case
    {
        const char* name;
        const char* grammar;
        SyntaxKind kind;
        int32_t states;   // -1: the build fails with error 12
        size_t conflicts; // a refused conflict ends its item's columns
    };
    // In g4b, PLUS clashes after T and again after T PLUS E, which makes two conflicts. In g5, LR
    // splits the state after "i S" by lookahead, and only the nested one can also reduce on e, so
    // LR asks once, just as LALR does.
    const Case cases[] = {
        {"g1", kG1, SyntaxKind::SLR, 13, 0},   {"g1", kG1, SyntaxKind::LALR, 13, 0},
        {"g1", kG1, SyntaxKind::LR, 23, 0},    {"g2", kG2, SyntaxKind::SLR, 10, 1},
        {"g2", kG2, SyntaxKind::LALR, 10, 0},  {"g2", kG2, SyntaxKind::LR, 14, 0},
        {"g3", kG3, SyntaxKind::SLR, -1, 1},   {"g3", kG3, SyntaxKind::LALR, -1, 1},
        {"g3", kG3, SyntaxKind::LR, 14, 0},    {"g4b", kG4b, SyntaxKind::SLR, 9, 2},
        {"g4b", kG4b, SyntaxKind::LALR, 9, 2}, {"g5", kG5, SyntaxKind::LALR, 7, 1},
        {"g5", kG5, SyntaxKind::LR, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + KindName(c.kind));
        RecordingConflicter conflicter;
        Built built = Build(c.kind, c.grammar, &conflicter);
        EXPECT_EQ(built.m_built, c.states >= 0);
        if (c.states >= 0) {
            EXPECT_EQ(built.m_analysis->GetError(), SyntaxError::None);
            EXPECT_EQ(built.m_analysis->GetStateCount(), c.states);
        } else {
            EXPECT_EQ(built.m_analysis->GetError(), SyntaxError::Conflict);
        }
        // Checked for failed builds too. The state after c in g3 clashes on d and on e, but
        // refusing the first ends the item, so one entry is logged and not two.
        EXPECT_EQ(conflicter.m_log.size(), c.conflicts) << testing::PrintToString(conflicter.m_log);
    }
}

TEST(ISyntaxAnalysisLRTest, ShiftWinsOverReduce)
{
    GrammarText grammar(kG2);
    RecordingConflicter conflicter;
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::SLR, grammar, &conflicter);
    ASSERT_TRUE(analysis->Build());
    // The reduction R -> L (production 5, no terminal) on "=" asks against the shift of "=",
    // which stays.
    ASSERT_EQ(conflicter.m_log.size(), 1u);
    const std::string eq = std::to_string(grammar.TokenId("EQ"));
    // The candidate is named first and the action already in the cell second, each as
    // terminal/production with 0 where there is none.
    EXPECT_EQ(conflicter.m_log[0], "reduce 0/5 against shift " + eq + "/0");
    // EQ can be shifted only after the L that begins S -> L EQ R, so exactly one state has the
    // shift. A reduction that replaced it would bring the count to 0.
    int32_t shifts = 0;
    for (int32_t state = 0; state < analysis->GetStateCount(); ++state)
        shifts += Action(*analysis, state, grammar.TokenId("EQ"))[0] == 'S' ? 1 : 0;
    EXPECT_EQ(shifts, 1);
}

TEST(ISyntaxAnalysisLRTest, ATakingConflicterMakesTheLaterReduceWin)
{
    GrammarText grammar(kG3);
    RecordingConflicter conflicter(SyntaxResolution::Take);
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, &conflicter);
    ASSERT_TRUE(analysis->Build());
    // The state after "a c" or "b c" reduces A -> c (production 5) or B -> c (6) on d and e;
    // the reduction written second is the candidate, and it stays.
    const std::string c = std::to_string(grammar.TokenId("c"));
    // Taking the conflict lets the item go on to its next column, so d and e log one entry each.
    // The entries don't name the column, which is why they are equal.
    ASSERT_EQ(conflicter.m_log.size(), 2u);
    EXPECT_EQ(conflicter.m_log[0], conflicter.m_log[1]);
    const std::string candidate = conflicter.m_log[0].substr(0, conflicter.m_log[0].find(" against"));
    auto& lr = static_cast<ISyntaxAnalysisLR&>(*analysis);
    int32_t found = 0;
    for (int32_t state = 0; state < analysis->GetStateCount(); ++state) {
        for (const char* column : {"d", "e"}) {
            // The top byte holds the kind of action and the low 24 bits its operand. For a
            // reduction the operand is an index into the reduction table, so the production id has
            // to be looked up through the entry.
            const uint32_t action = lr.GetAction(state, grammar.TokenId(column));
            if ((action >> 24) != static_cast<uint32_t>(SyntaxAction::Reduce))
                continue;
            const int32_t id =
                lr.GetReductionEntry(static_cast<int32_t>(action & 0xFFFFFF))->m_production->GetId();
            EXPECT_EQ("reduce " + c + "/" + std::to_string(id), candidate);
            ++found;
        }
    }
    // One merged state times the two columns d and e. It also proves that the loop compared
    // something.
    EXPECT_EQ(found, 2);
}

TEST(ISyntaxAnalysisLRTest, CellAndReductionTexts)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:ID");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    // The end marker has the last column, after those of the terminals.
    const int32_t end = analysis->GetColumnCount() - 1;
    std::vector<std::string> texts;
    int32_t accepting = -1;
    for (int32_t state = 0; state < analysis->GetStateCount(); ++state) {
        if (Action(*analysis, state, end) == "Acc")
            accepting = state;
    }
    // Stops here if no state accepts, since -1 would otherwise be used as a state number below.
    ASSERT_GE(accepting, 0);
    EXPECT_EQ(Action(*analysis, 0, grammar.TokenId("ID"))[0], 'S');
    EXPECT_EQ(Action(*analysis, 0, grammar.TokenId("PLUS")), "");
    // A column out of range reads as an empty cell, while a state out of range gives "N", as the
    // checks below show.
    EXPECT_EQ(Action(*analysis, 0, end + 1), "");
    EXPECT_EQ(Action(*analysis, accepting, grammar.TokenId("ID")), "");
    EXPECT_EQ(Action(*analysis, analysis->GetStateCount(), 0), "N");
    EXPECT_EQ(Action(*analysis, -1, 0), "N");

    char text[32] = "sentinel";
    // The start state goes to the state of S on S's LR index 1.
    EXPECT_STRNE(analysis->GetGotoText(0, 1, text, sizeof text), "");
    // Index 0 is S', which stands on no right side, so no state has a goto on it.
    EXPECT_STREQ(analysis->GetGotoText(0, 0, text, sizeof text), "");
    EXPECT_STREQ(analysis->GetGotoText(99, 1, text, sizeof text), "");

    EXPECT_EQ(analysis->GetNonTerminalCount(), 4);
    EXPECT_STREQ(analysis->GetNonTerminalName(0), "S'");
    EXPECT_STREQ(analysis->GetNonTerminalName(1), "S");
    EXPECT_EQ(analysis->GetSymbolId(grammar.Symbol("T")), 3);
    // The four written productions and the added S' -> S.
    EXPECT_EQ(analysis->GetReductionCount(), 5);
    std::vector<std::string> reductions;
    for (int32_t index = 0; index < analysis->GetReductionCount(); ++index)
        reductions.push_back(std::string(analysis->GetReductionName(index)) + " -> " +
                             analysis->GetReductionText(index, text, sizeof text));
    // Sorted so that the test does not depend on the order in which reductions are numbered.
    std::sort(reductions.begin(), reductions.end());
    EXPECT_EQ(reductions, (std::vector<std::string>{"E -> {E} PLUS {T}", "E -> {T}", "S -> {E}", "S' -> {S}",
                                                    "T -> ID"}));
    EXPECT_STREQ(analysis->GetReductionName(99), "");
    bool reduces = false;
    for (int32_t state = 0; state < analysis->GetStateCount(); ++state)
        reduces |= Action(*analysis, state, end)[0] == 'R';
    EXPECT_TRUE(reduces);
}

TEST(ISyntaxAnalysisLRTest, TerminalIdsOutsideTheColumnsFailTheBuild)
{
    // Every id gets a fresh analysis, because a failed one stays failed: the second Build must
    // return false as well.
    for (int32_t id : {-1, 3, 4}) {
        SCOPED_TRACE(id);
        AnalysisPtr analysis(CreateSyntaxLALRAnalysis(2, nullptr, SyntaxDumps::Quiet));
        CSyntaxFormular* production = analysis->NewProduction(analysis->GetStartSymbol(), 1, 0);
        analysis->AppendSymbol(production, analysis->NewTerminal(id, "t", SyntaxReuse::New), -1);
        EXPECT_FALSE(analysis->Build());
        EXPECT_EQ(analysis->GetError(), SyntaxError::Conflict);
        EXPECT_FALSE(analysis->Build());
    }
}

TEST(ISyntaxAnalysisLRTest, TerminalTextsRaiseTheColumns)
{
    AnalysisPtr analysis(CreateSyntaxLALRAnalysis(0, nullptr, SyntaxDumps::Quiet));
    CSyntaxFormular* production = analysis->NewProduction(analysis->GetStartSymbol(), 1, 0);
    // The text is "id,name" and the last argument becomes the entry's value. Id 5 raises the
    // columns at once, before Build: ids 0 to 5 take six and the end marker the seventh. The
    // second text has no id and leaves the count alone.
    analysis->AppendConditionSymbols(nullptr, production, "5,five", 3);
    analysis->AppendConditionSymbols(nullptr, production, ",zero", -1);
    EXPECT_EQ(analysis->GetColumnCount(), 7);
    char text[32];
    EXPECT_STREQ(analysis->GetProductionText(production, text, sizeof text), "five zero");
    EXPECT_EQ(production->GetEntries()[0].m_value, 3);
    EXPECT_TRUE(analysis->Build());
}

TEST(ISyntaxAnalysisLRTest, EmptyProductionsAreExpandedAway)
{
    // A -> B c with B -> ε | x: A -> c is added and B keeps only x.
    GrammarText grammar("S:A; A:B c; B: / x");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    char text[32];
    std::vector<std::string> a;
    for (CSyntaxFormular* p = analysis->GetFirstProduction(grammar.Symbol("A")); p != nullptr;
         p = analysis->GetNextProduction(p))
        a.push_back(std::string(analysis->GetProductionText(p, text, sizeof text)) + " #" +
                    std::to_string(p->GetId()));
    // The copy keeps the id of the production it came from, 2 for A -> B c, so both report the
    // same reduction. Braces mark non-terminals.
    EXPECT_EQ(a, (std::vector<std::string>{"c #2", "{B} c #2"}));
    CSyntaxFormular* b = analysis->GetFirstProduction(grammar.Symbol("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(analysis->GetProductionText(b, text, sizeof text), "x");
    EXPECT_EQ(analysis->GetNextProduction(b), nullptr);
}

TEST(ISyntaxAnalysisLRTest, MarkersAndSelfRecursiveListsKeepTheirNullability)
{
    // S -> A B | a; A -> a; B -> b: SLR's FOLLOW(A) is {b}, so a reduction of A on the end
    // marker would clash with S -> a.
    RecordingConflicter conflicter;
    Built slr = Build(SyntaxKind::SLR, "S:A B / a; A:a; B:b", &conflicter);
    EXPECT_TRUE(slr.m_built);
    EXPECT_TRUE(conflicter.m_log.empty()) << testing::PrintToString(conflicter.m_log);
    // The base of a self-recursive list stays; a start symbol whose list is empty keeps ε.
    GrammarText grammar("S:L; L:L a / ");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    char text[32];
    std::vector<std::string> l;
    for (CSyntaxFormular* p = analysis->GetFirstProduction(grammar.Symbol("L")); p != nullptr;
         p = analysis->GetNextProduction(p))
        l.push_back(analysis->GetProductionText(p, text, sizeof text));
    EXPECT_EQ(l, (std::vector<std::string>{"a", "{L} a"}));
    // With nothing but the end marker to read, state 0 has to reduce at once, which is how the
    // empty sentence is accepted.
    EXPECT_EQ(Action(*analysis, 0, analysis->GetColumnCount() - 1)[0], 'R');
}

TEST(ISyntaxAnalysisLRTest, DumpsAppearOncePerCompute)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:ID");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr, SyntaxDumps::Shown);
    DebugCapture capture(nullptr);
    ASSERT_TRUE(analysis->Build());
    const std::string dump = capture.GetText();
    // A second Build succeeds without adding output, so the captured text must stay the same.
    ASSERT_TRUE(analysis->Build());
    EXPECT_EQ(capture.GetText(), dump);
    // Numbers after a slash are lookahead columns: PLUS is 0 and the end marker "#" is 3, so
    // "/0/3" means both. In the tables, s5 shifts to state 5, r1 is reduction 1 and -1 is a
    // missing goto.
    const char* const expected[] = {
        "\nI0\n000: S' -> .S  /3\n001: S -> .E  /3\n",
        "I0 {ID} I1\n",
        "\nI3\n003: E -> E .PLUS T  /0/3\n001: S -> E . /3\n\nI3 {PLUS} I5\n",
        "Total: state_count=7 token_count=4 nonterminal_count=4 reduction_count=5\n",
        "s/t  PLUS    ID              #\n",
        "000:   -     s1        -       -     \n",
        "003: s5        -       -     r1      \n",
        "004:   -       -       -     acc     \n",
        "s/nt S'              S               E               T               \n",
        "000: -1              4               3               2               \n",
    };
    for (const char* text : expected)
        EXPECT_NE(dump.find(text), std::string::npos) << text;
    // The loop above has shown that "Total:" occurs, so equal first and last positions mean
    // exactly one dump.
    EXPECT_EQ(dump.find("Total:"), dump.rfind("Total:"));
    AnalysisPtr quiet = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    capture.Clear();
    ASSERT_TRUE(quiet->Build());
    EXPECT_EQ(capture.GetText(), "");
}

TEST(ISyntaxAnalysisLRTest, SaveTablesOfG4)
{
    // The first line names the kind.
    const std::string source = TestData("lr/data/g4.grammar");
    const std::string options = source.substr(0, source.find('\n'));
    // This also guards the substr below, which skips the newline after the first line.
    ASSERT_EQ(options, "kind=lalr");
    GrammarText grammar(source.substr(options.size() + 1));
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(analysis->SaveTables(stream.Get()));
    // The comparison is byte for byte, so a change to state numbering or to the saved layout needs
    // a new expected file.
    EXPECT_EQ(HexLines(stream->GetBytes()), HexLines(FromHex(TestData("lr/data/g4.lalr.tables"))));
    // Too low for the tables, so the failed write has to come back as false.
    stream->SetWriteLimit(10);
    EXPECT_FALSE(analysis->SaveTables(stream.Get()));
    AnalysisPtr unbuilt = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    EXPECT_FALSE(unbuilt->SaveTables(TestMemoryStream::Create().Get()));
}

} // namespace
