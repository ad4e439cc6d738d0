#include "parsing/lr/LREmptyProductions.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/support/RecordingConflicter.h"
#include "parsing/support/SyntaxKinds.h"
#include "parsing/support/SyntaxParse.h"

namespace {

// Whether the grammar derives the words: the spans each non-terminal derives, grown by
// passes over every production until none grows. Works for any grammar, empty and unit
// productions included, so it judges the tables without sharing their passes.
bool Derives(const GrammarText& grammar, const std::vector<std::string>& words)
{
    const size_t n = words.size();
    std::map<std::string, size_t> index;
    for (const GrammarText::Rule& rule : grammar.GetRules())
        index.emplace(rule.m_left, index.size());
    // spans[symbol][from * (n + 1) + to]
    std::vector<std::vector<char>> spans(index.size(), std::vector<char>((n + 1) * (n + 1), 0));
    for (bool grew = true; grew;) {
        grew = false;
        for (const GrammarText::Rule& rule : grammar.GetRules()) {
            std::vector<char>& left = spans[index[rule.m_left]];
            for (size_t from = 0; from <= n; ++from) {
                std::vector<char> reached(n + 1, 0);
                reached[from] = 1;
                for (const std::string& word : rule.m_right) {
                    std::vector<char> next(n + 1, 0);
                    const auto symbol = index.find(word);
                    for (size_t at = 0; at <= n; ++at) {
                        if (reached[at] == 0)
                            continue;
                        if (symbol == index.end()) {
                            if (at < n && words[at] == word)
                                next[at + 1] = 1;
                            continue;
                        }
                        for (size_t to = at; to <= n; ++to)
                            next[to] |= spans[symbol->second][at * (n + 1) + to];
                    }
                    reached = next;
                }
                for (size_t to = from; to <= n; ++to) {
                    if (reached[to] != 0 && left[from * (n + 1) + to] == 0) {
                        left[from * (n + 1) + to] = 1;
                        grew = true;
                    }
                }
            }
        }
    }
    return spans[index["S"]][n] != 0;
}

// Answers every report without recording it: the sentences are many.
class QuietNotifier final : public ISyntaxAnalysisNotifier
{
public:
    bool OnSymbol(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { return true; }
    bool OnReduce(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t, int32_t) override
    {
        return true;
    }
    void OnUnexpected(int32_t, int64_t) override {}
    void OnEnd() override {}
    void OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) override {}
};

SyntaxError Accepts(ISyntaxAnalysis& analysis, const GrammarText& grammar,
                    const std::vector<std::string>& words)
{
    QuietNotifier notifier;
    RobotPtr robot(analysis.CreateRobot(&notifier, 0, 0));
    if (!robot->Begin())
        return robot->GetError();
    for (const std::string& word : words)
        robot->PutToken(grammar.TokenId(word), 0);
    robot->End(SyntaxEnd::Final);
    return robot->GetError();
}

std::vector<std::string> TerminalsOf(const GrammarText& grammar)
{
    std::vector<std::string> terminals;
    for (int32_t id = 0; id <= grammar.GetMaxTokenId(); ++id)
        terminals.push_back(grammar.TokenName(id));
    return terminals;
}

// Every sentence over the terminals of at most length words.
std::vector<std::vector<std::string>> AllSentences(const std::vector<std::string>& terminals, size_t length)
{
    std::vector<std::vector<std::string>> sentences{{}};
    for (size_t start = 0; start < sentences.size(); ++start) {
        if (sentences[start].size() == length)
            continue;
        for (const std::string& terminal : terminals) {
            std::vector<std::string> longer = sentences[start];
            longer.push_back(terminal);
            sentences.push_back(longer);
        }
    }
    return sentences;
}

std::vector<std::string> ProductionTexts(ISyntaxAnalysis& analysis, CSymbolVBase* nonTerminal)
{
    std::vector<std::string> texts;
    char text[64];
    for (CSyntaxFormular* production = analysis.GetFirstProduction(nonTerminal); production != nullptr;
         production = analysis.GetNextProduction(production))
        texts.push_back(std::string(analysis.GetProductionText(production, text, sizeof text)) + " #" +
                        std::to_string(production->GetId()));
    return texts;
}

TEST(LREmptyProductionsTest, ANullableStartOnARightSideBuildsInEveryKind)
{
    // S -> S a | ε and S -> a S | ε: bison builds both without conflict. The column after
    // a's is b, which neither grammar has.
    for (const char* text : {"S:S a / ", "S:a S / "}) {
        for (SyntaxKind kind : kSyntaxKinds) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + text);
            GrammarText grammar(text);
            RecordingConflicter conflicter;
            AnalysisPtr analysis = MakeAnalysis(kind, 2, &conflicter);
            grammar.Build(*analysis);
            ASSERT_TRUE(analysis->Build());
            EXPECT_TRUE(conflicter.m_log.empty()) << testing::PrintToString(conflicter.m_log);
            // Without a conflicter any conflict would fail the build with error 12.
            AnalysisPtr unaided = MakeAnalysis(kind, 2, nullptr);
            GrammarText(text).Build(*unaided);
            EXPECT_TRUE(unaided->Build());
            EXPECT_EQ(unaided->GetError(), SyntaxError::None);
            const int32_t a = grammar.TokenId("a");
            const std::vector<std::vector<int32_t>> accepted = {{}, {a}, {a, a, a}};
            for (const std::vector<int32_t>& columns : accepted) {
                SCOPED_TRACE(columns.size());
                RecordingSyntaxNotifier notifier;
                RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
                ASSERT_TRUE(robot->Begin());
                EXPECT_EQ(FeedSentence(*robot, notifier, grammar, columns).m_error, SyntaxError::None);
            }
            RecordingSyntaxNotifier notifier;
            RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
            ASSERT_TRUE(robot->Begin());
            EXPECT_EQ(FeedSentence(*robot, notifier, grammar, {1}).m_error, SyntaxError::Syntax);
        }
    }
}

TEST(LREmptyProductionsTest, ReductionsOfANullableStartKeepTheirIds)
{
    // S -> a S (1) | ε (2): the empty sentence reduces S -> ε, every other one reduces its
    // productions' copies on S+, and S -> S+ reports nothing.
    GrammarText grammar("S:a S / ");
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, nullptr);
    ASSERT_TRUE(analysis->Build());
    EXPECT_EQ(ProductionTexts(*analysis, analysis->GetStartSymbol()),
              (std::vector<std::string>{"{S+} #-1", "epslon #2"}));
    const std::vector<std::pair<const char*, std::vector<std::string>>> parses = {
        {"", {"reduce 2()", "end"}},
        {"a", {"reduce 1(a)", "end"}},
        {"a a", {"reduce 1(a)", "reduce 1(a 1(a))", "end"}},
    };
    for (const auto& [sentence, reductions] : parses) {
        SCOPED_TRACE(sentence);
        RecordingSyntaxNotifier notifier;
        ASSERT_EQ(ParseSentence(*analysis, grammar, sentence, notifier).m_error, SyntaxError::None);
        EXPECT_EQ(notifier.Reductions(), reductions);
    }
}

TEST(LREmptyProductionsTest, NullableStartsAcceptWhatTheyDerive)
{
    // Each grammar is unambiguous, so every kind builds it without a conflict, and accepts
    // a sentence exactly when a derivation reaches it.
    const char* const grammars[] = {
        "S:S a / ",              // left recursion
        "S:a S / ",              // right recursion
        "S:a S b / ",            // nesting
        "S:A / ; A:a S b",       // the start used inside another symbol
        "S:A S / ; A:a / b S c", // a list of items that hold lists
        "S:S A / ; A:a / b S c", // the same, left-recursive
        "S:A b S / ; A:a / ",    // an optional symbol before the start's own use
        "S:a B / ; B:S b / c S", // the start at both ends of another symbol
        "S:A; A:a A / ",         // a nullable list that is not the start symbol
    };
    for (const char* text : grammars) {
        GrammarText grammar(text);
        const std::vector<std::vector<std::string>> sentences = AllSentences(TerminalsOf(grammar), 6);
        std::vector<bool> derived;
        for (const std::vector<std::string>& words : sentences)
            derived.push_back(Derives(grammar, words));
        for (SyntaxKind kind : kSyntaxKinds) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + text);
            RecordingConflicter conflicter;
            AnalysisPtr analysis = MakeGrammar(kind, grammar, &conflicter);
            ASSERT_TRUE(analysis->Build());
            EXPECT_TRUE(conflicter.m_log.empty()) << testing::PrintToString(conflicter.m_log);
            int accepted = 0;
            for (size_t k = 0; k < sentences.size(); ++k) {
                const SyntaxError error = Accepts(*analysis, grammar, sentences[k]);
                EXPECT_EQ(error == SyntaxError::None, derived[k])
                    << "\"" << GrammarText::Sentence(sentences[k]) << "\"";
                accepted += error == SyntaxError::None ? 1 : 0;
            }
            EXPECT_GE(accepted, 3);
        }
    }
}

TEST(LREmptyProductionsTest, CopiesAddNoSelfProductionOrDuplicate)
{
    // S -> ε | N; N -> S N | ε | b N b: copying S N without S gives N -> N, and S -> N
    // without N repeats S -> ε. Neither is added, and a self-production written in the
    // grammar goes too.
    GrammarText grammar("S: / N; N:S N / / b N b / N");
    RecordingConflicter conflicter(SyntaxResolution::Keep);
    AnalysisPtr analysis = MakeGrammar(SyntaxKind::LALR, grammar, &conflicter);
    ASSERT_TRUE(analysis->Build());
    const std::vector<std::string> start = ProductionTexts(*analysis, analysis->GetStartSymbol());
    EXPECT_EQ(start, (std::vector<std::string>{"{S+} #-1", "epslon #1"}));
    const std::vector<std::string> n = ProductionTexts(*analysis, grammar.Symbol("N"));
    EXPECT_EQ(n, (std::vector<std::string>{"{S+} #3", "b b #5", "b {N} b #5", "{S+} {N} #3"}));
}

TEST(LREmptyProductionsTest, AnAnalysisCanKeepTheEmptyProductionsAsWritten)
{
    // S -> B c (1); B -> ε (2) | x (3). Expanded, S gets the copy S -> c and B keeps only x;
    // kept, the grammar stays as written and "c" reduces B's empty production first.
    struct Case
    {
        SyntaxEmpty m_empty;
        std::vector<std::string> m_start;
        std::vector<std::string> m_b;
        std::vector<std::string> m_reductions;
    };
    const Case cases[] = {
        {SyntaxEmpty::Expanded, {"c #1", "{B} c #1"}, {"x #3"}, {"reduce 1(c)", "end"}},
        {SyntaxEmpty::Kept, {"{B} c #1"}, {"x #3", "epslon #2"}, {"reduce 2()", "reduce 1(2() c)", "end"}},
    };
    for (const Case& c : cases) {
        for (SyntaxKind kind : kSyntaxKinds) {
            SCOPED_TRACE(std::string(KindName(kind)) +
                         (c.m_empty == SyntaxEmpty::Kept ? " kept" : " expanded"));
            GrammarText grammar("S:B c; B: / x");
            RecordingConflicter conflicter;
            AnalysisPtr analysis = MakeGrammar(kind, grammar, &conflicter, SyntaxDumps::Quiet, c.m_empty);
            ASSERT_TRUE(analysis->Build());
            EXPECT_TRUE(conflicter.m_log.empty()) << testing::PrintToString(conflicter.m_log);
            EXPECT_EQ(ProductionTexts(*analysis, analysis->GetStartSymbol()), c.m_start);
            EXPECT_EQ(ProductionTexts(*analysis, grammar.Symbol("B")), c.m_b);
            for (const char* sentence : {"c", "x c"}) {
                RecordingSyntaxNotifier notifier;
                EXPECT_EQ(ParseSentence(*analysis, grammar, sentence, notifier).m_error, SyntaxError::None)
                    << sentence;
                if (std::string(sentence) == "c") {
                    EXPECT_EQ(notifier.Reductions(), c.m_reductions);
                }
            }
            RecordingSyntaxNotifier notifier;
            EXPECT_EQ(ParseSentence(*analysis, grammar, "x", notifier).m_error, SyntaxError::Syntax);
        }
    }
}

} // namespace
