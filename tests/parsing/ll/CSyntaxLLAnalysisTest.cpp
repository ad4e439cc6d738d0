/*
 * Checks the LL parser generator from grammar rewriting to parsing. MakeLL enters a grammar text
 * into a new analysis; the test then calls Build on the analysis, which rewrites left recursion
 * and fills the tables, and robots created from it parse tokens and report reductions to a
 * notifier. Where one token cannot choose a production, the table cell refers to a nested
 * lookahead table instead. The tests compare rewritten productions, table cells, notifier logs,
 * saved bytes and heap block counts. Grammar productions are numbered from 1 in the order written,
 * and those numbers appear in the expected trees.
 */
#include "parsing/ll/CSyntaxLLAnalysis.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/TestMemoryStream.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/support/RandomGrammar.h"
#include "parsing/support/RecordingConflicter.h"
#include "parsing/support/SyntaxParse.h"
#include "parsing/support/TestData.h"
#include "resource/support/HeapWorkCounter.h"

namespace {

AnalysisPtr MakeLL(GrammarText& grammar, SyntaxLeading leading,
                   ISyntaxAnalysisConflicter* conflicter = nullptr)
{
    // The highest token id plus one gives each id from 0 up its own column. This only enters the
    // productions: the tables do not exist until the caller runs Build on the analysis.
    AnalysisPtr analysis(CreateSyntaxLLAnalysis(grammar.GetMaxTokenId() + 1, conflicter, leading));
    grammar.Build(*analysis);
    return analysis;
}

// A null production, the content of an empty cell, becomes "-". The result is a std::string, so
// the text is copied before the local buffer goes away.
std::string Text(ISyntaxAnalysis& analysis, CSyntaxFormular* production)
{
    char text[128];
    return production == nullptr ? "-" : analysis.GetProductionText(production, text, sizeof text);
}

// The productions of a non-terminal as "text #id", in list order.
std::vector<std::string> Productions(ISyntaxAnalysis& analysis, CSymbolVBase* nonTerminal)
{
    std::vector<std::string> texts;
    for (CSyntaxFormular* p = analysis.GetFirstProduction(nonTerminal); p != nullptr;
         p = analysis.GetNextProduction(p))
        texts.push_back(Text(analysis, p) + " #" + std::to_string(p->GetId()));
    return texts;
}

// Symbols made by the rewrite are in this list too, right behind the one they were split from. The
// tests index the result by that order, and {3} in a production text means the third symbol in it.
std::vector<CSymbolVBase*> NonTerminals(ISyntaxAnalysis& analysis)
{
    std::vector<CSymbolVBase*> symbols;
    for (CSymbolVBase* s = analysis.GetStartSymbol(); s != nullptr; s = analysis.GetNextSymbol(s))
        symbols.push_back(s);
    return symbols;
}

TEST(CSyntaxLLAnalysisTest, LeftRecursionBecomesARightRecursiveTail)
{
    GrammarText grammar("S:A; A:A a / b");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    const std::vector<CSymbolVBase*> symbols = NonTerminals(*analysis);
    ASSERT_EQ(symbols.size(), 3u);
    // A -> A a | b has become A -> b A' and A' -> a A' | empty. The moved production keeps id 2,
    // while the added empty one gets -1, which marks it as not to be reported.
    EXPECT_EQ(Productions(*analysis, symbols[1]), (std::vector<std::string>{"b {3} #3"}));
    EXPECT_EQ(Productions(*analysis, symbols[2]), (std::vector<std::string>{"a {3} #2", "epslon #-1"}));
    // The tail's empty production reports nothing; the moved production keeps its id.
    RecordingSyntaxNotifier notifier;
    // The tail nests to the right, so the innermost 'a' is reduced first and 'b' only after both
    // tails. A left-recursive parse would have started with 'b'.
    const ParseResult result = ParseSentence(*analysis, grammar, "b a a", notifier);
    EXPECT_EQ(result.m_error, SyntaxError::None);
    EXPECT_EQ(notifier.Reductions(),
              (std::vector<std::string>{"reduce 2(a)", "reduce 2(a 2(a))", "reduce 3(b 2(a 2(a)))",
                                        "reduce 1(3(b 2(a 2(a))))", "end"}));
}

TEST(CSyntaxLLAnalysisTest, GrammarsThatCannotBeMadeLL)
{
    struct Case
    {
        const char* grammar;
        SyntaxLeading leading;
    };
    // The rewrite handles direct left recursion that has another alternative to start from. A:A
    // has none, and in S:A / B both sides can go on with x without limit, so no fixed number of
    // tokens can tell them apart.
    const Case cases[] = {
        {"S:A; A:A", SyntaxLeading::Keep},
        {"S:A; A:B x / y; B:A z / w", SyntaxLeading::Keep}, // indirect, left by the rewrite
        {"S:A; A:N A x / y; N:", SyntaxLeading::Keep},      // through a nullable prefix
        {"S:A; A:N A x / y; N:", SyntaxLeading::Expand},
        {"S:A / B; A:x A / y; B:x B / z", SyntaxLeading::Keep}, // no lookahead settles x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grammar);
        GrammarText grammar(c.grammar);
        AnalysisPtr analysis = MakeLL(grammar, c.leading);
        EXPECT_FALSE(analysis->Build());
        EXPECT_EQ(analysis->GetError(), SyntaxError::NotLL);
        RecordingSyntaxNotifier notifier;
        // A robot can be created even after a failed Build, but its Begin refuses. The two calls
        // after that have no parse to work on and must return all the same.
        RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
        ASSERT_TRUE(robot);
        EXPECT_FALSE(robot->Begin());
        robot->PutToken(0, 0);
        robot->End(SyntaxEnd::Final);
    }
}

TEST(CSyntaxLLAnalysisTest, TheTextbookTableOfTheExpressionGrammar)
{
    GrammarText grammar("S:E; E:E PLUS T / T; T:T STAR F / F; F:LP E RP / ID");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    // No nested table means that one token of lookahead settles each choice in this grammar.
    EXPECT_EQ(analysis->GetLookaheadTableCount(), 0);
    const std::vector<CSymbolVBase*> symbols = NonTerminals(*analysis);
    ASSERT_EQ(symbols.size(), 6u); // S, E, E', T, T', F
    const std::vector<std::string> columns = {"PLUS", "STAR", "LP", "RP", "ID", "$"};
    // Rows S, E, E' (3), T, T' (5), F; columns PLUS, STAR, LP, RP, ID, end.
    const std::vector<std::vector<std::string>> expected = {
        {"-", "-", "{E}", "-", "{E}", "-"},
        {"-", "-", "{T} {3}", "-", "{T} {3}", "-"},
        {"PLUS {T} {3}", "-", "-", "epslon", "-", "epslon"},
        {"-", "-", "{F} {5}", "-", "{F} {5}", "-"},
        {"epslon", "STAR {F} {5}", "-", "epslon", "-", "epslon"},
        {"-", "-", "LP {E} RP", "-", "ID", "-"},
    };
    for (size_t row = 0; row < symbols.size(); ++row) {
        for (size_t k = 0; k < columns.size(); ++k) {
            SCOPED_TRACE(std::to_string(row) + " " + columns[k]);
            // The end of input has no token id of its own; its column is the last one, behind the
            // tokens.
            const int32_t column =
                columns[k] == "$" ? analysis->GetColumnCount() - 1 : grammar.TokenId(columns[k]);
            // Preset to a value no cell gives, so reading 0 afterwards proves that the call wrote
            // it. 0 stands for no nested table.
            int32_t nested = -7;
            EXPECT_EQ(Text(*analysis, analysis->GetLLCell(symbols[row], column, &nested)), expected[row][k]);
            EXPECT_EQ(nested, 0);
        }
    }
    int32_t number = -7;
    // Columns outside the table, below or above, act like empty cells: the result is null and the
    // number is set to 0.
    EXPECT_EQ(analysis->GetLLCell(symbols[0], -1, &number), nullptr);
    EXPECT_EQ(analysis->GetLLCell(symbols[0], 99, &number), nullptr);
    EXPECT_EQ(number, 0);
    RecordingConflicter conflicter;
    // The conflicter can be attached after Build, since CheckAmbiguity looks at the finished
    // tables. Without a conflict it returns true and reports nothing.
    analysis->SetConflicter(&conflicter);
    EXPECT_TRUE(static_cast<CSyntaxLLAnalysis&>(*analysis).CheckAmbiguity());
    EXPECT_TRUE(conflicter.m_log.empty());
}

TEST(CSyntaxLLAnalysisTest, ANestedTableDelaysTheDecisionByOneToken)
{
    GrammarText grammar("S:A / B; A:x y; B:x z");
    RecordingConflicter conflicter;
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep, &conflicter);
    ASSERT_TRUE(analysis->Build());
    ASSERT_EQ(analysis->GetLookaheadTableCount(), 1);
    int32_t number = 0;
    // Both A and B start with x, so the cell names no production and gives the number of a nested
    // table. That table decides on the next token: y chooses A and z chooses B.
    EXPECT_EQ(analysis->GetLLCell(analysis->GetStartSymbol(), grammar.TokenId("x"), &number), nullptr);
    EXPECT_EQ(number, 1);
    CSymbolLLData* table = analysis->GetFirstLookaheadTable();
    EXPECT_EQ(analysis->GetLookaheadTableNumber(table), 1);
    EXPECT_EQ(analysis->GetNextLookaheadTable(table), nullptr);
    EXPECT_EQ(Text(*analysis, analysis->GetLookaheadCell(table, grammar.TokenId("y"), &number)), "{A}");
    EXPECT_EQ(Text(*analysis, analysis->GetLookaheadCell(table, grammar.TokenId("z"), &number)), "{B}");
    EXPECT_EQ(analysis->GetLookaheadTableNumber(nullptr), -1);

    // The token read while waiting is fed again with its own value.
    RecordingSyntaxNotifier notifier;
    RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
    ASSERT_TRUE(robot->Begin());
    // With x alone the choice is still open, so nothing may be reported yet. After z the robot
    // takes B and matches the stored x with its value 500, which gives 4(500 501).
    robot->PutToken(grammar.TokenId("x"), 500);
    EXPECT_TRUE(notifier.m_log.empty());
    robot->PutToken(grammar.TokenId("z"), 501);
    robot->End(SyntaxEnd::Final);
    EXPECT_EQ(robot->GetError(), SyntaxError::None);
    EXPECT_EQ(notifier.Reductions(),
              (std::vector<std::string>{"reduce 4(500 501)", "reduce 2(4(500 501))", "end"}));

    // Build accepts a choice that needs a nested table, but CheckAmbiguity still counts it as a
    // conflict, returns false and logs it once.
    EXPECT_FALSE(static_cast<CSyntaxLLAnalysis&>(*analysis).CheckAmbiguity());
    EXPECT_EQ(conflicter.m_log, (std::vector<std::string>{"ll 2 1"}));
}

TEST(CSyntaxLLAnalysisTest, LeadingNonTerminalsKeptOrExpanded)
{
    GrammarText kept("S:A / B; A:x y; B:x z");
    GrammarText expanded("S:A / B; A:x y; B:x z");
    AnalysisPtr keep = MakeLL(kept, SyntaxLeading::Keep);
    AnalysisPtr expand = MakeLL(expanded, SyntaxLeading::Expand);
    ASSERT_TRUE(keep->Build());
    ASSERT_TRUE(expand->Build());
    // Keeping A and B leaves the choice on x to a nested table. Expanding them brings the common x
    // into S itself, where it can be factored out, so no nested table is needed.
    EXPECT_EQ(keep->GetLookaheadTableCount(), 1);
    EXPECT_EQ(expand->GetLookaheadTableCount(), 0);
    // S -> A | B became S -> x S'; S' -> y | z with the substituted productions' ids.
    const std::vector<CSymbolVBase*> symbols = NonTerminals(*expand);
    EXPECT_EQ(Productions(*expand, symbols[0]), (std::vector<std::string>{"x {2} #-1"}));
    RecordingSyntaxNotifier notifier;
    // Expansion changes what the notifier sees. The x is matched by a production with id -1, which
    // is not reported, and B has been absorbed, so only 2(z) remains of the 2(4(x z)) that the
    // kept grammar gives.
    EXPECT_EQ(ParseSentence(*expand, expanded, "x z", notifier).m_tree, "2(z)");
    RecordingSyntaxNotifier keptNotifier;
    EXPECT_EQ(ParseSentence(*keep, kept, "x z", keptNotifier).m_tree, "2(4(x z))");
}

TEST(CSyntaxLLAnalysisTest, AConflictWithoutContinuationLeavesTheNestedTableEmpty)
{
    GrammarText grammar("S:A / B; A:x; B:x");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    // Build succeeds although A and B derive the same sentence. Nothing can follow x in either of
    // them, so the nested table has no entry in any column, and the missing choice shows up as a
    // syntax error when x is parsed.
    ASSERT_TRUE(analysis->Build());
    ASSERT_EQ(analysis->GetLookaheadTableCount(), 1);
    CSymbolLLData* table = analysis->GetFirstLookaheadTable();
    for (int32_t column = 0; column < analysis->GetColumnCount(); ++column)
        EXPECT_EQ(analysis->GetLookaheadCell(table, column, nullptr), nullptr);
    RecordingSyntaxNotifier notifier;
    EXPECT_EQ(ParseSentence(*analysis, grammar, "x", notifier).m_error, SyntaxError::Syntax);
}

TEST(CSyntaxLLAnalysisTest, TheEndMarkerColumnTakesTheLaterProduction)
{
    // Both alternatives are empty, so both claim the end column of S. No second token could ever
    // follow the end, and the cell holds one production: the one entered last.
    GrammarText grammar("S:A / B; A:; B:");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    // S's productions are entered newest first: B's, then A's, which stays.
    EXPECT_EQ(Text(*analysis,
                   analysis->GetLLCell(analysis->GetStartSymbol(), analysis->GetColumnCount() - 1, nullptr)),
              "{A}");
}

TEST(CSyntaxLLAnalysisTest, TextIsFedAsSignedByteColumns)
{
    // One column for each byte value, so that characters can serve as token ids without a grammar
    // text.
    AnalysisPtr analysis(CreateSyntaxLLAnalysis(256, nullptr, SyntaxLeading::Keep));
    analysis->DefineCharTerminals();
    CSyntaxFormular* production = analysis->NewProduction(analysis->GetStartSymbol(), 1, 0);
    analysis->AppendSymbol(production, analysis->NewTerminal('a', "", SyntaxReuse::Reuse), -1);
    analysis->AppendSymbol(production, analysis->NewTerminal('b', "", SyntaxReuse::Reuse), -1);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
    ASSERT_TRUE(robot->Begin());
    robot->PutText("ab");
    // Ending with Again closes this sentence and leaves the robot ready for another, so the next
    // PutText needs no new Begin. The tree shows 0 for both characters, the value that text input
    // gives its tokens.
    robot->End(SyntaxEnd::Again);
    EXPECT_EQ(robot->GetError(), SyntaxError::None);
    EXPECT_EQ(notifier.m_trees, (std::vector<std::string>{"1(0 0)"}));
    // As a signed byte 0xE9 is -23, which is no column of the table. It has to end in a syntax
    // error and not in a read in front of the table.
    robot->PutText("a\xE9");
    EXPECT_EQ(robot->GetError(), SyntaxError::Syntax);
    // Robots of an LL analysis work without a notifier.
    RobotPtr silent(analysis->CreateRobot(nullptr, 0, 0));
    ASSERT_TRUE(silent->Begin());
    silent->PutText("ab");
    silent->End(SyntaxEnd::Final);
    EXPECT_EQ(silent->GetError(), SyntaxError::None);
}

TEST(CSyntaxLLAnalysisTest, OccurrenceValuesAndTheReducedTree)
{
    AnalysisPtr analysis(CreateSyntaxLLAnalysis(2, nullptr, SyntaxLeading::Keep));
    BuildValuedGrammar(*analysis);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier notifier;
    // The notifier turns down production 1, so its reduction still appears in the log and the
    // robot then stops with Refused. No End is needed to get there, because the second token
    // completes both productions.
    notifier.m_refuseId = 1;
    RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
    ASSERT_TRUE(robot->Begin());
    robot->PutToken(0, 100);
    robot->PutToken(1, 101);
    // The LL robot reports each child as it is made, before the tokens it matches arrive.
    EXPECT_EQ(notifier.m_log, (std::vector<std::string>{"symbol 10", "symbol 11", "symbol 9029",
                                                        "reduce 2(101)", "reduce 1(100 2(101))"}));
    EXPECT_EQ(robot->GetError(), SyntaxError::Refused);
}

TEST(CSyntaxLLAnalysisTest, RobotsOfOneAnalysisParseSideBySide)
{
    GrammarText grammar("S:A / B; A:x y; B:x z");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    RecordingSyntaxNotifier first;
    RecordingSyntaxNotifier second;
    // Token values in this test are the token ids themselves, so the trees can show names. The
    // lambda refers to the grammar, which is declared before both notifiers and so outlives them.
    first.m_tokenName = second.m_tokenName = [&grammar](int64_t value) {
        return grammar.TokenName(static_cast<int32_t>(value));
    };
    RobotPtr one(analysis->CreateRobot(&first, 0, 0));
    RobotPtr two(analysis->CreateRobot(&second, 0, 0));
    ASSERT_TRUE(one->Begin());
    ASSERT_TRUE(two->Begin());
    // Both robots now wait for a second token, each with its own stored x. The second one finishes
    // its choice first and with a different token; if the waiting state belonged to the analysis,
    // the first would be led into the wrong production.
    one->PutToken(grammar.TokenId("x"), grammar.TokenId("x"));
    two->PutToken(grammar.TokenId("x"), grammar.TokenId("x"));
    two->PutToken(grammar.TokenId("y"), grammar.TokenId("y"));
    one->PutToken(grammar.TokenId("z"), grammar.TokenId("z"));
    one->End(SyntaxEnd::Final);
    two->End(SyntaxEnd::Final);
    EXPECT_EQ(first.LastTree(), "2(4(x z))");
    EXPECT_EQ(second.LastTree(), "1(3(x y))");
}

TEST(CSyntaxLLAnalysisTest, SaveTablesOfTheRewrittenList)
{
    const std::string source = TestData("ll/data/list.grammar");
    // The first line of the data file holds the options and the rest is the grammar. The assertion
    // keeps the file in step with the Keep passed below, and the 1 added to the length skips the
    // newline.
    const std::string options = source.substr(0, source.find('\n'));
    ASSERT_EQ(options, "kind=ll leading=keep");
    GrammarText grammar(source.substr(options.size() + 1));
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(analysis->SaveTables(stream.Get()));
    // The expected file is hex text. Decoding it and formatting both sides the same way makes its
    // layout irrelevant and lets a failure show the lines that differ.
    EXPECT_EQ(HexLines(stream->GetBytes()), HexLines(FromHex(TestData("ll/data/list.ll.tables"))));
}

// A token costs the robot the two tree nodes it makes here (the leaf and the list's tail) and
// no block of its own for the tokens queued behind it.
TEST(CSyntaxLLAnalysisTest, TokensAreQueuedWithoutABlockEach)
{
    GrammarText grammar("S:L; L:L a / b");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    const auto feed = [&](int count) {
        RobotPtr robot(analysis->CreateRobot(nullptr, 0, 0));
        EXPECT_TRUE(robot->Begin());
        // Fed before counting starts, so the cost of starting the parse is left out.
        robot->PutToken(grammar.TokenId("b"), 0);
        const HeapWorkCounter counter;
        for (int k = 0; k < count; ++k)
            robot->PutToken(grammar.TokenId("a"), 0);
        // Read before End, so that closing the list does not count either.
        const uint64_t blocks = counter.Get().m_blocks;
        robot->End(SyntaxEnd::Final);
        EXPECT_EQ(robot->GetError(), SyntaxError::None);
        return blocks;
    };
    const uint64_t few = feed(1000);
    const uint64_t many = feed(4000);
    // Each token costs exactly its two nodes (four while the queue made a block per token fed
    // again): the 3000 tokens the longer feed adds take two blocks each.
    constexpr uint64_t kBlocksPerToken = 2;
    // The 8 leaves room for blocks that do not depend on the number of tokens: at most 2008 for
    // 1000 tokens.
    EXPECT_LE(few, kBlocksPerToken * 1000 + 8);
    // Subtracting the two runs cancels fixed costs, so the difference can be exact: 3000 more
    // tokens, 6000 more blocks. A queue that grew with the input would show up here.
    EXPECT_EQ(many - few, kBlocksPerToken * 3000)
        << few << " blocks for 1000 tokens, " << many << " for 4000";
}

// Heap blocks per item of a long list: each item's node and the list's tail stay until the
// list ends, while a completed item's two leaves go back to the robot and make the next
// item's leaves; the tokens fed again take no block of their own either.
TEST(CSyntaxLLAnalysisTest, ListItemsCostTwoBlocksEach)
{
    GrammarText grammar("S:L; L:L I / b; I:x y");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    const auto feed = [&](int items) {
        RobotPtr robot(analysis->CreateRobot(nullptr, 0, 0));
        EXPECT_TRUE(robot->Begin());
        robot->PutToken(grammar.TokenId("b"), 0);
        const HeapWorkCounter counter;
        // Each round makes four nodes: the tail, the item and its leaves x and y. The leaves are
        // free again once the item is complete, so only the first two take new blocks.
        for (int k = 0; k < items; ++k) {
            robot->PutToken(grammar.TokenId("x"), 0);
            robot->PutToken(grammar.TokenId("y"), 0);
        }
        const uint64_t blocks = counter.Get().m_blocks;
        robot->End(SyntaxEnd::Final);
        EXPECT_EQ(robot->GetError(), SyntaxError::None);
        return blocks;
    };
    const uint64_t few = feed(1000);
    const uint64_t many = feed(4000);
    // The 3000 items the longer feed adds cost exactly the two blocks that stay for each.
    constexpr uint64_t kBlocksPerItem = 2;
    // For 3000 more items that makes 6000 blocks. If the leaves were not used again, it would be
    // 12000.
    EXPECT_EQ(many - few, kBlocksPerItem * 3000) << few << " blocks for 1000 items, " << many << " for 4000";
}

TEST(CSyntaxLLAnalysisTest, LongListsAndRandomInput)
{
    GrammarText grammar("S:L; L:L a / b");
    AnalysisPtr analysis = MakeLL(grammar, SyntaxLeading::Keep);
    ASSERT_TRUE(analysis->Build());
    RobotPtr robot(analysis->CreateRobot(nullptr, 0, 0));
    ASSERT_TRUE(robot->Begin());
    robot->PutToken(grammar.TokenId("b"), 0);
    // The tail nests one level deeper with each 'a', so this builds a tree about 100000 levels
    // deep.
    for (int k = 0; k < 100000; ++k)
        robot->PutToken(grammar.TokenId("a"), 0);
    robot->PutToken(grammar.TokenId("b"), 0);
    EXPECT_EQ(robot->GetError(), SyntaxError::Syntax);
    // Destroying the robot takes down whatever is left of that deep tree. A release that called
    // itself once per level could run out of stack here.
    robot.reset();

    // The fixed seed makes the same grammars and tokens come up in each run, so a failure can be
    // repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        GrammarText randomGrammar(RandomGrammar(random));
        // Even rounds keep leading non-terminals and odd rounds expand them. A random grammar need
        // not be LL, so the result of Build is ignored and the robot is driven either way.
        AnalysisPtr built =
            MakeLL(randomGrammar, round % 2 == 0 ? SyntaxLeading::Keep : SyntaxLeading::Expand);
        (void)built->Build();
        RecordingSyntaxNotifier notifier;
        RobotPtr randomRobot(built->CreateRobot(&notifier, 0, 0));
        ASSERT_TRUE(randomRobot);
        (void)randomRobot->Begin();
        // The ids run from -1 to 7, so some lie outside the columns. No result is checked: the
        // test asks only that each call returns, for grammars that built and for those that did
        // not.
        for (int k = 0; k < 30; ++k)
            randomRobot->PutToken(static_cast<int32_t>(random() % 9) - 1, k);
        // Rounds 0, 3, 6 and so on end with Again, so resetting for another sentence is tried
        // after errors as well.
        randomRobot->End(round % 3 == 0 ? SyntaxEnd::Again : SyntaxEnd::Final);
    }
}

} // namespace
