#include "parsing/robots/CSyntaxLRRobot.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/lr/ISyntaxAnalysisLR.h"
#include "parsing/support/RecordingConflicter.h"
#include "parsing/support/SyntaxKinds.h"
#include "parsing/support/SyntaxParse.h"
#include "parsing/support/Watchdog.h"

namespace {

struct Sentence
{
    const char* text;
    SyntaxError error;
    const char* tree;
};

void ExpectSentences(const char* grammarText, std::initializer_list<Sentence> sentences)
{
    for (SyntaxKind kind : kSyntaxKinds) {
        SCOPED_TRACE(std::string(KindName(kind)) + " " + grammarText);
        GrammarText grammar(grammarText);
        AnalysisPtr analysis = MakeGrammar(kind, grammar, nullptr);
        ASSERT_TRUE(analysis->Build());
        for (const Sentence& sentence : sentences) {
            SCOPED_TRACE(sentence.text);
            RecordingSyntaxNotifier notifier;
            const ParseResult result = ParseSentence(*analysis, grammar, sentence.text, notifier);
            EXPECT_EQ(result.m_error, sentence.error);
            if (sentence.error == SyntaxError::None) {
                EXPECT_EQ(result.m_tree, sentence.tree);
            }
        }
    }
}

TEST(CSyntaxLRRobotTest, ParsesIntoTreesOfEveryKind)
{
    ExpectSentences(
        "S:E; E:E PLUS T / T; T:T STAR F / F; F:LP E RP / ID",
        {
            {"ID PLUS ID STAR ID", SyntaxError::None, "1(2(3(5(7(ID))) PLUS 4(5(7(ID)) STAR 7(ID))))"},
            {"LP ID RP", SyntaxError::None, "1(3(5(6(LP 3(5(7(ID))) RP))))"},
            {"ID PLUS", SyntaxError::Syntax, ""},
            {"ID ID", SyntaxError::Syntax, ""},
            {"", SyntaxError::Syntax, ""},
        });
}

TEST(CSyntaxLRRobotTest, NullableNonTerminalsAreHonoured)
{
    // A self-recursive list keeps its base; a marker non-terminal is nullable; an optional
    // one is expanded away, so its productions' copies report the same id with fewer children.
    ExpectSentences("S:L; L:L a / ", {{"", SyntaxError::None, "1()"},
                                      {"a", SyntaxError::None, "1(2(a))"},
                                      {"a a", SyntaxError::None, "1(2(2(a) a))"}});
    ExpectSentences("S:T U; T:t; U:M c; M:",
                    {{"t c", SyntaxError::None, "1(2(t) 3(4() c))"}, {"t", SyntaxError::Syntax, ""}});
    ExpectSentences("S:A; A:B c; B: / x", {{"c", SyntaxError::None, "1(2(c))"},
                                           {"x c", SyntaxError::None, "1(2(4(x) c))"},
                                           {"x", SyntaxError::Syntax, ""}});
}

TEST(CSyntaxLRRobotTest, EmptyProductionsMakeChildlessReportedNodes)
{
    GrammarText grammar("S:T U; T:t; U:M c; M:");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    ASSERT_EQ(ParseSentence(*analysis, grammar, "t c", notifier).m_error, SyntaxError::None);
    EXPECT_EQ(notifier.Reductions(), (std::vector<std::string>{"reduce 2(t)", "reduce 4()", "reduce 3(4() c)",
                                                               "reduce 1(2(t) 3(4() c))", "end"}));
}

TEST(CSyntaxLRRobotTest, ColumnsOutsideTheTableEndTheParse)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:ID");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    for (int32_t column : {-1, analysis->GetColumnCount(), 100000}) {
        SCOPED_TRACE(column);
        RecordingSyntaxNotifier notifier;
        RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
        ASSERT_TRUE(robot->Begin());
        robot->PutToken(grammar.TokenId("ID"), 1);
        robot->PutToken(column, 2);
        EXPECT_EQ(robot->GetError(), SyntaxError::Syntax);
        robot->PutToken(grammar.TokenId("PLUS"), 3);
        robot->PutToken(grammar.TokenId("ID"), 4);
        robot->End(SyntaxEnd::Final);
        EXPECT_EQ(notifier.m_log, (std::vector<std::string>{"end"}));
        EXPECT_EQ(notifier.m_freed, 1);
    }
    EXPECT_EQ(analysis->CreateRobot(nullptr, 0, 0), nullptr);
}

TEST(CSyntaxLRRobotTest, RefusedReportsStopWithError14)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:ID");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    notifier.m_refuseId = 1; // the reduction S -> E, made on the end marker before accepting
    EXPECT_EQ(ParseSentence(*analysis, grammar, "ID PLUS ID", notifier).m_error, SyntaxError::Refused);
    EXPECT_EQ(notifier.Reductions().back(), "end");

    RecordingSyntaxNotifier early;
    early.m_refuseId = 4;
    RobotPtr robot(analysis->CreateRobot(&early, 0, 0));
    ASSERT_TRUE(robot->Begin());
    robot->PutToken(grammar.TokenId("ID"), 0);
    robot->PutToken(grammar.TokenId("PLUS"), 0);
    EXPECT_EQ(robot->GetError(), SyntaxError::Refused);
    robot->PutToken(grammar.TokenId("ID"), 0);
    EXPECT_EQ(early.m_trees.size(), 1u);
}

TEST(CSyntaxLRRobotTest, OccurrenceValuesAreReportedBeforeTheirReduction)
{
    AnalysisPtr analysis(CreateSyntaxLALRAnalysis(2, nullptr, SyntaxDumps::Quiet));
    BuildValuedGrammar(*analysis);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    RobotPtr robot(analysis->CreateRobot(&notifier, 7, 8));
    ASSERT_TRUE(robot->Begin());
    robot->PutToken(0, 100);
    robot->PutToken(1, 101);
    robot->End(SyntaxEnd::Final);
    EXPECT_EQ(robot->GetError(), SyntaxError::None);
    // Occurrence values reach the tree as 16 bits, sign-extended.
    EXPECT_EQ(notifier.m_log, (std::vector<std::string>{"symbol 9029", "reduce 2(101)", "symbol 10",
                                                        "symbol 11", "reduce 1(100 2(101))", "end"}));
    EXPECT_EQ(notifier.m_values1, (std::vector<uintptr_t>{7, 7}));

    RecordingSyntaxNotifier refusing;
    refusing.m_refuseSymbols = true;
    RobotPtr refused(analysis->CreateRobot(&refusing, 0, 0));
    ASSERT_TRUE(refused->Begin());
    refused->PutToken(0, 100);
    refused->PutToken(1, 101);
    refused->End(SyntaxEnd::Final);
    EXPECT_EQ(refused->GetError(), SyntaxError::Refused);
    EXPECT_EQ(refusing.m_log, (std::vector<std::string>{"symbol 9029", "end"}));
}

TEST(CSyntaxLRRobotTest, TheKeepFlagPreservesChildren)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:ID");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier plain;
    RecordingSyntaxNotifier keeping;
    keeping.m_keep = true;
    ASSERT_EQ(ParseSentence(*analysis, grammar, "ID PLUS ID", plain).m_error, SyntaxError::None);
    ASSERT_EQ(ParseSentence(*analysis, grammar, "ID PLUS ID", keeping).m_error, SyntaxError::None);
    // S -> E sees its whole tree only when every reduction kept its children.
    EXPECT_EQ(plain.m_descendants.back(), 1);
    EXPECT_EQ(keeping.m_descendants.back(), 7);
    EXPECT_EQ(plain.m_freed, keeping.m_freed);
}

TEST(CSyntaxLRRobotTest, EndAgainAllowsAnotherParse)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:ID");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
    ASSERT_TRUE(robot->Begin());
    EXPECT_EQ(FeedSentence(*robot, notifier, grammar, grammar.Columns("ID")).m_tree, "1(3(4(ID)))");
    EXPECT_EQ(FeedSentence(*robot, notifier, grammar, grammar.Columns("ID PLUS ID")).m_tree,
              "1(2(3(4(ID)) PLUS 4(ID)))");
    robot->End(SyntaxEnd::Final);
    robot->PutToken(grammar.TokenId("ID"), 0);
    EXPECT_EQ(robot->GetError(), SyntaxError::Syntax);
}

TEST(CSyntaxLRRobotTest, RobotsOfAFailedAnalysisRefuseToBegin)
{
    GrammarText grammar("S:a A d / b B d / a B e / b A e; A:c; B:c");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    EXPECT_FALSE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
    ASSERT_TRUE(robot);
    EXPECT_FALSE(robot->Begin());
    EXPECT_EQ(robot->GetError(), SyntaxError::Conflict);
    robot->PutToken(0, 0);
    robot->End(SyntaxEnd::Final);
    EXPECT_EQ(notifier.m_log, (std::vector<std::string>{"end"}));
}

// Counts reductions and freed nodes, optionally keeping every node's children: a notifier
// whose cost does not grow with the tree.
class CountingNotifier final : public ISyntaxAnalysisNotifier
{
public:
    bool OnSymbol(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { return true; }
    bool OnReduce(ISyntaxTree* tree, int32_t, CSyntaxTreeNode* node, uintptr_t, uintptr_t, int32_t) override
    {
        ++m_reduced;
        if (m_keep)
            tree->SetKeep(node);
        return true;
    }
    void OnUnexpected(int32_t, int64_t) override {}
    void OnEnd() override {}
    void OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { ++m_freed; }

    bool m_keep = false;
    int m_reduced = 0;
    int m_freed = 0;
};

TEST(CSyntaxLRRobotTest, LongInputsAndDeepTreesNeedNoRecursion)
{
    // A right-recursive list stacks every token; a kept left-recursive one builds a tree as
    // deep as the list, released after an error.
    GrammarText right("S:L; L:a L / a");
    AnalysisPtr rightAnalysis = MakeGrammar(SyntaxKind::LALR, right, nullptr);
    ASSERT_TRUE(rightAnalysis->Build());
    CountingNotifier counting;
    RobotPtr rightRobot(rightAnalysis->CreateRobot(&counting, 0, 0));
    ASSERT_TRUE(rightRobot->Begin());
    for (int k = 0; k < 1000000; ++k)
        rightRobot->PutToken(0, 0);
    rightRobot->End(SyntaxEnd::Final);
    EXPECT_EQ(rightRobot->GetError(), SyntaxError::None);
    EXPECT_EQ(counting.m_reduced, 1000001);
    EXPECT_EQ(counting.m_freed, 2000001);

    GrammarText left("S:L; L:L a / a");
    AnalysisPtr leftAnalysis = MakeGrammar(SyntaxKind::LALR, left, nullptr);
    ASSERT_TRUE(leftAnalysis->Build());
    CountingNotifier keeping;
    keeping.m_keep = true;
    RobotPtr leftRobot(leftAnalysis->CreateRobot(&keeping, 0, 0));
    ASSERT_TRUE(leftRobot->Begin());
    for (int k = 0; k < 100000; ++k)
        leftRobot->PutToken(0, 0);
    leftRobot->PutToken(7, 0);
    EXPECT_EQ(leftRobot->GetError(), SyntaxError::Syntax);
    leftRobot.reset();
    // Every token and every list node but the one the error cut short.
    EXPECT_EQ(keeping.m_freed, 100000 + 99999);
}

TEST(CSyntaxLRRobotTest, EmptyReductionsThatWouldNeverEndFail)
{
    // S derives no sentence; SLR reduces N on FOLLOW(N), which holds the end marker, and
    // would push N's state after state forever.
    for (SyntaxKind kind : kSyntaxKinds) {
        SCOPED_TRACE(KindName(kind));
        GrammarText grammar("S:N N N S N; N:");
        AnalysisPtr analysis = MakeGrammar(kind, grammar, nullptr);
        ASSERT_TRUE(analysis->Build());
        RecordingSyntaxNotifier notifier;
        EXPECT_EQ(ParseSentence(*analysis, grammar, "", notifier).m_error, SyntaxError::Syntax);
    }
}

TEST(CSyntaxLRRobotTest, ACyclicGrammarAnswersEverySentence)
{
    // S -> ε | N; N -> S N | ε | b N b derives N from N without reading: its tables hold
    // cycles of reductions unless the conflicts they come with are refused. Every kind
    // answers each sentence, and with the conflicts kept, answers it rightly.
    Watchdog watchdog(std::chrono::seconds(20));
    for (SyntaxKind kind : kSyntaxKinds) {
        for (const bool keeping : {true, false}) {
            SCOPED_TRACE(std::string(KindName(kind)) + (keeping ? " keeping conflicts" : " refusing them"));
            GrammarText grammar("S: / N; N:S N / / b N b");
            RecordingConflicter conflicter(SyntaxResolution::Keep);
            AnalysisPtr analysis = MakeGrammar(kind, grammar, keeping ? &conflicter : nullptr);
            EXPECT_EQ(analysis->Build(), keeping);
            const std::pair<const char*, SyntaxError> sentences[] = {
                {"b", SyntaxError::Syntax}, {"", SyntaxError::None}, {"b b", SyntaxError::None}};
            for (const auto& [sentence, error] : sentences) {
                SCOPED_TRACE(sentence);
                RecordingSyntaxNotifier notifier;
                EXPECT_EQ(ParseSentence(*analysis, grammar, sentence, notifier).m_error,
                          keeping ? error : SyntaxError::Conflict);
                EXPECT_LE(notifier.m_trees.size(), 2u);
            }
        }
    }
}

enum class UnitReductions
{
    Made,
    Folded,
};

// The tables of A -> a (1), B -> A (2) and A -> B (3), made by hand: after a, the end
// marker reduces A -> a, then B -> A and A -> B in turn, each over state 0 again. Folded:
// B -> A and A -> B have no id, and the analysis folds unit reductions.
class CyclingTables final : public ISyntaxAnalysisLR
{
public:
    explicit CyclingTables(UnitReductions units = UnitReductions::Made)
        : ISyntaxAnalysisLR(1, nullptr, SyntaxDumps::Quiet), m_units(units)
    {
    }

    bool Compute() override
    {
        auto* a = static_cast<CSymbolVDNonTerminal*>(NewNonTerminal("A", SyntaxReuse::New));
        auto* b = static_cast<CSymbolVDNonTerminal*>(NewNonTerminal("B", SyntaxReuse::New));
        a->SetNumber(1);
        b->SetNumber(2);
        CSyntaxFormular* fromToken = NewProduction(a, 1, 0);
        AppendSymbol(fromToken, NewTerminal(0, "a", SyntaxReuse::New), -1);
        const bool folded = m_units == UnitReductions::Folded;
        if (folded)
            SetFoldsUnitReductions();
        CSyntaxFormular* bFromA = NewProduction(b, folded ? -1 : 2, 0);
        AppendSymbol(bFromA, a, -1);
        CSyntaxFormular* aFromB = NewProduction(a, folded ? -1 : 3, 0);
        AppendSymbol(aFromB, b, -1);
        const uint32_t empty = kEmptyCell;
        const uint32_t shift1 = 1;
        const uint32_t reduce = 1u << 24;
        InstallTables({{shift1, empty, empty},
                       {empty, empty, reduce},
                       {empty, empty, reduce | 1},
                       {empty, empty, reduce | 2}},
                      {{-1, 2, 3}, {}, {}, {}}, {{a, fromToken}, {b, bFromA}, {a, aFromB}});
        return true;
    }

private:
    ~CyclingTables() override = default;

    UnitReductions m_units;
};

// A cycle of reductions ends at once with error 13; folded unit reductions push no node,
// but their cycle ends all the same.
TEST(CSyntaxLRRobotTest, AReductionCycleEndsWithError13)
{
    struct Case
    {
        const char* name;
        UnitReductions units;
        std::vector<std::string> reductions;
        int freed;
    };
    // A -> B would push state 2 over state 0 once more: it is not made.
    const Case cases[] = {
        {"made", UnitReductions::Made, {"reduce 1(7)", "reduce 2(1(7))", "end"}, 3},
        {"folded", UnitReductions::Folded, {"reduce 1(7)", "end"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog watchdog(std::chrono::seconds(20));
        AnalysisPtr analysis(new CyclingTables(c.units));
        ASSERT_TRUE(analysis->Build());
        RecordingSyntaxNotifier notifier;
        RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
        ASSERT_TRUE(robot->Begin());
        robot->PutToken(0, 7);
        robot->End(SyntaxEnd::Final);
        EXPECT_EQ(robot->GetError(), SyntaxError::Syntax);
        EXPECT_EQ(notifier.Reductions(), c.reductions);
        robot.reset();
        EXPECT_EQ(notifier.m_freed, c.freed);
    }
}

// Over an analysis that folds them, a reduction of one entry without id and without
// occurrence value leaves the entry's own node as the parent's child, and one node fewer
// is freed; reductions with an id are made and reported as ever.
TEST(CSyntaxLRRobotTest, FoldedUnitReductionsLeaveTheEntryAsTheChild)
{
    struct Case
    {
        const char* name;
        UnitReductions units;
        std::vector<std::string> reductions;
        int freed;
    };
    const Case cases[] = {
        {"made", UnitReductions::Made, {"reduce 3(b)", "reduce 1(3(b))", "end"}, 5},
        {"folded", UnitReductions::Folded, {"reduce 3(b)", "reduce 1(a 3(b))", "end"}, 4},
    };
    for (SyntaxKind kind : kSyntaxKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + c.name);
            GrammarText grammar("S:X Y; X:a; Y:b");
            AnalysisPtr analysis = MakeGrammar(kind, grammar, nullptr);
            grammar.Production(1)->SetId(-1);
            if (c.units == UnitReductions::Folded)
                static_cast<ISyntaxAnalysisLR*>(analysis.get())->SetFoldsUnitReductions();
            ASSERT_TRUE(analysis->Build());
            RecordingSyntaxNotifier notifier;
            ASSERT_EQ(ParseSentence(*analysis, grammar, "a b", notifier).m_error, SyntaxError::None);
            EXPECT_EQ(notifier.Reductions(), c.reductions);
            EXPECT_EQ(notifier.m_freed, c.freed);
        }
    }
}

// Over an analysis that folds silent reductions, a reduction of more entries without id and
// without occurrence values is its first entry's node, and the entries after it are freed
// at once: one node fewer is freed per such reduction. Folding unit reductions alone leaves
// it made; reductions with an id are made and reported as ever.
TEST(CSyntaxLRRobotTest, FoldedSilentReductionsLeaveTheFirstEntryAsTheChild)
{
    enum class Folds
    {
        None,
        Units,
        Silent,
    };
    struct Case
    {
        const char* name;
        const char* grammar;
        int silentProduction; // its id is taken away
        const char* sentence;
        Folds folds;
        const char* tree;
        int freed;
    };
    const Case cases[] = {
        {"pair made", "S:X Y; X:a c; Y:b", 1, "a c b", Folds::None, "1(3(b))", 6},
        {"pair, units folded", "S:X Y; X:a c; Y:b", 1, "a c b", Folds::Units, "1(3(b))", 6},
        {"pair folded", "S:X Y; X:a c; Y:b", 1, "a c b", Folds::Silent, "1(a 3(b))", 5},
        {"list made", "S:L b; L:L a / a", 1, "a a a a b", Folds::None, "1(b)", 10},
        {"list folded", "S:L b; L:L a / a", 1, "a a a a b", Folds::Silent, "1(3(a) b)", 7},
    };
    for (SyntaxKind kind : kSyntaxKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + c.name);
            GrammarText grammar(c.grammar);
            AnalysisPtr analysis = MakeGrammar(kind, grammar, nullptr);
            grammar.Production(c.silentProduction)->SetId(-1);
            auto* lr = static_cast<ISyntaxAnalysisLR*>(analysis.get());
            if (c.folds == Folds::Units)
                lr->SetFoldsUnitReductions();
            else if (c.folds == Folds::Silent)
                lr->SetFoldsSilentReductions();
            ASSERT_TRUE(analysis->Build());
            RecordingSyntaxNotifier notifier;
            ASSERT_EQ(ParseSentence(*analysis, grammar, c.sentence, notifier).m_error, SyntaxError::None);
            EXPECT_EQ(notifier.LastTree(), c.tree);
            EXPECT_EQ(notifier.m_freed, c.freed);
        }
    }
}

TEST(CSyntaxLRRobotTest, RandomTokenStreams)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:T STAR F / F; F:LP E RP / ID");
    std::mt19937 random(7);
    for (SyntaxKind kind : kSyntaxKinds) {
        AnalysisPtr analysis = MakeGrammar(kind, grammar, nullptr);
        ASSERT_TRUE(analysis->Build());
        for (int round = 0; round < 300; ++round) {
            RecordingSyntaxNotifier notifier;
            notifier.m_keep = round % 2 == 0;
            RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
            ASSERT_TRUE(robot->Begin());
            const int length = static_cast<int>(random() % 40);
            for (int k = 0; k < length; ++k)
                robot->PutToken(static_cast<int32_t>(random() % 9) - 1, k);
            if (round % 3 != 0)
                robot->End(round % 2 == 0 ? SyntaxEnd::Again : SyntaxEnd::Final);
        }
    }
}

} // namespace
