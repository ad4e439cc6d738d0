/*
 * Builds each small grammar with four generators, SLR, LALR, LR and LL, and checks that the
 * resulting parsers agree. The same sentences, half of them derived from the grammar and half
 * mutated, go through each parser, and the results are compared with those of the first, SLR. All
 * four analyses report to one conflicter, whose log is expected to be empty.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/support/RandomSentence.h"
#include "parsing/support/RecordingConflicter.h"
#include "parsing/support/SyntaxKinds.h"
#include "parsing/support/SyntaxParse.h"

namespace {

// Grammars that are LL(1) and SLR(1) at once, so that every generator builds them as they
// stand (no rewrite, no conflict).
const char* const kGrammars[] = {
    "S:E; E:T X; X:PLUS T X / ; T:F Y; Y:STAR F Y / ; F:LP E RP / ID",
    "S:L; L:St L / ; St:ID EQ E SEMI / IF LP E RP St / LB L RB; E:ID / NUM",
    "S:V; V:LB M RB / LS A RS / STR / NUM; M:P MT / ; MT:COMMA P MT / ; P:STR COLON V; A:V AT / ; AT:COMMA V "
    "AT / ",
    "S:a B c / d; B:b B / ",
};

// Each kind keeps its own grammar next to the analysis filled from it, because ParseSentence takes
// both.
struct BuiltGrammar
{
    std::string m_name;
    GrammarText m_grammar;
    AnalysisPtr m_analysis;
};

TEST(GeneratorAgreementTest, EveryKindAcceptsTheSameSentencesWithTheSameTrees)
{
    std::mt19937 random(99);
    for (const char* text : kGrammars) {
        SCOPED_TRACE(text);
        std::vector<BuiltGrammar> kinds;
        RecordingConflicter conflicter;
        for (SyntaxKind kind : {SyntaxKind::SLR, SyntaxKind::LALR, SyntaxKind::LR}) {
            BuiltGrammar built{KindName(kind), GrammarText(text), nullptr};
            built.m_analysis = MakeGrammar(kind, built.m_grammar, &conflicter);
            ASSERT_TRUE(built.m_analysis->Build()) << built.m_name;
            kinds.push_back(std::move(built));
        }
        BuiltGrammar ll{"LL", GrammarText(text), nullptr};
        // The order matters: the analysis is created with room for token ids 0 to the highest, the
        // grammar is then written into it, and only then can Build make the tables.
        ll.m_analysis.reset(
            CreateSyntaxLLAnalysis(ll.m_grammar.GetMaxTokenId() + 1, &conflicter, SyntaxLeading::Keep));
        ll.m_grammar.Build(*ll.m_analysis);
        ASSERT_TRUE(ll.m_analysis->Build());
        EXPECT_EQ(ll.m_analysis->GetLookaheadTableCount(), 0);
        kinds.push_back(std::move(ll));
        EXPECT_TRUE(conflicter.m_log.empty()) << testing::PrintToString(conflicter.m_log);

        // Taken after the last push_back, so growth of the vector no longer moves kinds[0].
        const RandomSentence sentences(kinds[0].m_grammar);
        int accepted = 0;
        for (int round = 0; round < 150; ++round) {
            std::vector<std::string> words = sentences.Derive(random, 6);
            // Rounds 0, 2, up to 148 keep their derived sentence, which gives the 75 accepted ones
            // required below.
            if (round % 2 == 1)
                words = sentences.Mutate(words, random);
            const std::string sentence = GrammarText::Sentence(words);
            SCOPED_TRACE(sentence);
            std::vector<ParseResult> results;
            for (BuiltGrammar& built : kinds) {
                RecordingSyntaxNotifier notifier;
                notifier.m_skipEmpty = true;
                results.push_back(ParseSentence(*built.m_analysis, built.m_grammar, sentence, notifier));
            }
            for (size_t k = 1; k < results.size(); ++k) {
                EXPECT_EQ(results[k].m_error, results[0].m_error) << kinds[k].m_name;
                // For a refused sentence only the error has to agree; the trees are not compared.
                if (results[0].m_error == SyntaxError::None) {
                    EXPECT_EQ(results[k].m_tree, results[0].m_tree) << kinds[k].m_name;
                }
            }
            accepted += results[0].m_error == SyntaxError::None ? 1 : 0;
        }
        // The derived half is accepted; most mutations are not.
        EXPECT_GE(accepted, 75);
        // The strict bound demands at least one refused sentence, so that agreement on errors is
        // tested too.
        EXPECT_LT(accepted, 150);
    }
}

} // namespace
