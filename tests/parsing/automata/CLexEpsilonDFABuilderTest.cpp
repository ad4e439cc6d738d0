/*
 * Checks that token machines written as grammar productions are combined into one deterministic
 * machine that scans correctly. The first tests build small grammars by hand and look at
 * acceptance, shared transitions, state names and the class limit. The last one builds random
 * grammars twice, once as the combined machine and once as separate nondeterministic machines, and
 * compares the tokens of both on random texts. NfaTokeniser supplies the expected side by tracking
 * one set of states per machine, so it depends on no determinisation.
 */
#include "parsing/automata/CLexEpsilonDFABuilder.h"

#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/support/GrammarMachine.h"
#include "parsing/support/ScanTokens.h"

namespace {

TEST(CLexEpsilonDFABuilderTest, CycleOfEmptyStepsTerminates)
{
    // A and B lead to each other without reading a character, so following empty steps must stop
    // at states already seen. The only way out is the x of B, which is why "x" is accepted and the
    // empty text is not.
    GrammarMachine built = BuildGrammarMachine({{"A", 1, {{"A", "(B)"}, {"B", "(A)"}, {"B", "x"}}}});
    ASSERT_EQ(built.error, 0);
    EXPECT_EQ(built.Accepts("x"), 1);
    EXPECT_EQ(built.Accepts(""), 0);
}

TEST(CLexEpsilonDFABuilderTest, EmptyProductionLetsTheTokenEnd)
{
    // N1 has an empty production, so a token may stop after any character that leads to it: "x"
    // goes from N0 to N1 and is complete. "1a" fails at once, because N0 can only read {l}.
    GrammarMachine built = BuildGrammarMachine(
        {{"N0", 8, {{"N0", "{l}(N1)"}, {"N1", "{l}(N1)"}, {"N1", "{n}(N1)"}, {"N1", ""}}}},
        {{"l", "[_:a-zA-Z]"}, {"n", "[-.0-9]"}});
    ASSERT_EQ(built.error, 0);
    EXPECT_EQ(built.Accepts("x"), 8);
    EXPECT_EQ(built.Accepts("a-1.b"), 8);
    EXPECT_EQ(built.Accepts("1a"), 0);
}

// Token machines whose first steps read the same character share that transition: the
// start state has one transition on "<", whatever follows.
TEST(CLexEpsilonDFABuilderTest, MachinesWithEqualFirstStepsShareTheTransition)
{
    GrammarMachine built = BuildGrammarMachine({{"LT0", 4, {{"LT0", "<"}}},
                                                {"LET0", 6, {{"LET0", "<(LET1)"}, {"LET1", "//"}}},
                                                {"LQ0", 2, {{"LQ0", "<(LQ1)"}, {"LQ1", "?"}}}});
    ASSERT_EQ(built.error, 0);
    int onLess = 0;
    for (CLexTransitionsIterator it =
             static_cast<CLexState*>(built.machine->GetStartState())->GetLexTransitions()->CreateIterator();
         !it.IsDone(); it.Next())
        onLess += it.Current()->GetLexCondition()->Match('<') ? 1 : 0;
    EXPECT_EQ(onLess, 1);
    // After the shared "<" the next character decides: "/" gives token 6 and "?" token 2. The
    // fifth character is a "<" followed by another "<", which no machine can add, so each of the
    // last two is a token 4 of its own.
    const ScanResult scan = ScanTokens(built.machine.Get(), "</<?<<");
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{"6 </", "2 <?", "4 <", "4 <"}));
}

TEST(CLexEpsilonDFABuilderTest, StatesAreNamedAfterTheGrammarStates)
{
    GrammarMachine built =
        BuildGrammarMachine({{"Q0", 10, {{"Q0", "\"(Q1)"}, {"Q1", "x(Q1)"}, {"Q1", "\""}}}});
    ASSERT_EQ(built.error, 0);
    const CLQStateTransition* quote = built.machine->GetStartState()->FindTransition('"', nullptr);
    ASSERT_NE(quote, nullptr);
    EXPECT_STREQ(static_cast<CLexState*>(quote->GetTarget())->GetName(), "Q1");
}

TEST(CLexEpsilonDFABuilderTest, ProductionsOverMoreThan255ClassesFail)
{
    // Each of the 255 characters leads from A to a different state, so no two of them can share a
    // class. Together with byte 0 that makes 256 classes, one more than the limit.
    TokenMachine machine{"A", 1, {}};
    for (int c = 1; c < 256; ++c) {
        const std::string target = "(T" + std::to_string(c) + ")";
        machine.productions.push_back({"A", std::string("/") + static_cast<char>(c) + target});
        machine.productions.push_back({"T" + std::to_string(c), std::string(1, static_cast<char>(c))});
    }
    EXPECT_EQ(BuildGrammarMachine({machine}).error, kLexErrorClass);
}

// A direct simulation of the nondeterministic machines, set of states by set of states,
// tokenising as the combined machine must: the longest run that some machine can still
// complete, then the machine added first among those that complete it.
class NfaTokeniser
{
public:
    explicit NfaTokeniser(const std::vector<std::unique_ptr<CLexGrammarNFA>>& nfas) : m_nfas(nfas)
    {
        // Liveness depends only on the machine, so it is worked out once here and then looked up
        // for every character read.
        for (const auto& nfa : m_nfas)
            m_live.push_back(FindLive(*nfa));
    }

    // Tokens "<machine index + 1> <text>", and whether the text scanned to its end whole,
    // failed inside, or ended inside an incomplete token.
    std::pair<std::vector<std::string>, int> Tokenise(const std::string& text) const
    {
        std::vector<std::string> tokens;
        // The loop has no step of its own: i moves to the end of each token, and a round that
        // reads nothing returns, so it cannot spin.
        for (size_t i = 0; i < text.size();) {
            // One set for each machine, in the order they were added; the index is later the
            // priority and the token number.
            std::vector<std::set<uint32_t>> sets;
            for (const auto& nfa : m_nfas)
                sets.push_back(Close(*nfa, {CLexGrammarNFA::kStart}));
            size_t j = i;
            for (; j < text.size(); ++j) {
                std::vector<std::set<uint32_t>> next;
                bool viable = false;
                for (size_t m = 0; m < m_nfas.size(); ++m) {
                    // All machines advance together, including those whose set has become empty;
                    // they stay in the vector so that indexes keep matching m_nfas and m_live.
                    next.push_back(Close(*m_nfas[m], Step(*m_nfas[m], sets[m], text[j])));
                    for (uint32_t state : next.back())
                        viable = viable || m_live[m][state];
                }
                // The break leaves sets untouched, so after the loop it still describes
                // text[i..j), the run that was read, and not the character that failed.
                if (!viable)
                    break;
                sets = std::move(next);
            }
            // The lowest index whose set holds the end wins, which gives the machine added first
            // priority at equal length.
            size_t winner = 0;
            while (winner < sets.size() && sets[winner].count(CLexGrammarNFA::kEnd) == 0)
                ++winner;
            // There is no falling back to a shorter token. If the only machine reads "abc", the
            // text "abd" stops at j = 2 with no winner and gives 1, while "ab" runs out of input
            // and gives 2.
            if (j == i || winner == sets.size())
                return {tokens, j == i || j < text.size() ? 1 : 2};
            tokens.push_back(std::to_string(winner + 1) + " " + text.substr(i, j - i));
            i = j;
        }
        return {tokens, 0};
    }

private:
    static std::set<uint32_t> Close(const CLexGrammarNFA& nfa, std::set<uint32_t> states)
    {
        // Repeats over all steps until a pass adds nothing, so the order of the steps does not
        // matter and cycles end, since a set can only grow up to the number of states.
        for (bool grew = true; grew;) {
            grew = false;
            for (const CLexGrammarNFA::Step& step : nfa.GetSteps()) {
                // The insertion stands before the || so that it still happens once grew is true.
                if (!step.m_condition && states.count(step.m_from) != 0)
                    grew = states.insert(step.m_to).second || grew;
            }
        }
        return states;
    }
    static std::set<uint32_t> Step(const CLexGrammarNFA& nfa, const std::set<uint32_t>& states, char c)
    {
        std::set<uint32_t> next;
        for (const CLexGrammarNFA::Step& step : nfa.GetSteps()) {
            if (step.m_condition && states.count(step.m_from) != 0 &&
                step.m_condition->Match(static_cast<int8_t>(c)))
                next.insert(step.m_to);
        }
        return next;
    }
    // The states from which the end can be reached by steps that can be taken.
    static std::vector<bool> FindLive(const CLexGrammarNFA& nfa)
    {
        // Works backwards from the end: a state becomes live when a takable step leads from it to
        // a live one, until a pass changes nothing.
        std::vector<bool> live(nfa.GetStateCount(), false);
        live[CLexGrammarNFA::kEnd] = true;
        for (bool grew = true; grew;) {
            grew = false;
            for (const CLexGrammarNFA::Step& step : nfa.GetSteps()) {
                // A step on an empty class can never be taken. Counting it would make the
                // simulation read on towards an end it cannot reach.
                const bool takable =
                    !step.m_condition || !LexByteSet::FromCondition(*step.m_condition).IsEmpty();
                if (takable && live[step.m_to] && !live[step.m_from]) {
                    live[step.m_from] = true;
                    grew = true;
                }
            }
        }
        return live;
    }

    // Only a reference is held, so the vector passed to the constructor must outlive this object.
    const std::vector<std::unique_ptr<CLexGrammarNFA>>& m_nfas;
    // Indexed by machine, then by state.
    std::vector<std::vector<bool>> m_live;
};

std::string RandomText(std::mt19937& random, const char* alphabet, int longest)
{
    std::string text;
    // The length is drawn once, from 0 to longest inclusive, so the empty text occurs too.
    for (int n = static_cast<int>(random() % static_cast<unsigned>(longest + 1)); n > 0; --n)
        text += alphabet[random() % std::char_traits<char>::length(alphabet)];
    return text;
}

TokenMachine RandomMachine(std::mt19937& random, int16_t token)
{
    static const char* const kItems[] = {"a", "b", "c", ".", "[ab]", "[^a]", "a|b", "{v}", "ab"};
    static const char* const kStates[] = {"A", "B", "C"};
    TokenMachine machine{"A", token, {}};
    for (int count = 1 + static_cast<int>(random() % 5); count > 0; --count) {
        std::string text;
        // One time in five the item is left out, and below one time in three the target is. A
        // production can therefore be an empty step, a last step, or wholly empty, and a target
        // may have no productions at all.
        if (random() % 5 != 0)
            text = kItems[random() % 9];
        if (random() % 3 != 0)
            text += std::string("(") + kStates[random() % 3] + ")";
        machine.productions.push_back({kStates[random() % 3], text});
    }
    return machine;
}

TEST(CLexEpsilonDFABuilderTest, TokenisesAsTheNondeterministicMachines)
{
    std::mt19937 random(91);
    int checked = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<TokenMachine> machines;
        // The bound is drawn again on each pass. Token 1 always gets in, token 2 with a chance of
        // two in three, token 3 with one in three after that, and 4 never, so there are one to
        // three machines.
        for (int16_t token = 1; token <= 1 + static_cast<int>(random() % 3); ++token)
            machines.push_back(RandomMachine(random, token));
        GrammarMachine built = BuildGrammarMachine(machines, {{"v", "[b-c]"}});
        ASSERT_EQ(built.error, 0);
        // The same nondeterministic machines, built again for the simulation.
        ReaderPtr<CLexGrammarToNFA> reader = MakeReader<CLexGrammarToNFA>();
        ASSERT_TRUE(reader->DefineName("v", "[b-c]"));
        // Built in the same order as the tokens 1, 2, 3, so that index + 1 in the simulation
        // equals the token number in the scan.
        std::vector<std::unique_ptr<CLexGrammarNFA>> nfas;
        for (const TokenMachine& machine : machines)
            nfas.push_back(reader->BuildNFA(machine.start.c_str(), ProductionList(machine)));
        const NfaTokeniser expected(nfas);
        ++checked;
        for (int sample = 0; sample < 20; ++sample) {
            const std::string text = RandomText(random, "abcd", 8);
            const auto [tokens, status] = expected.Tokenise(text);
            const ScanResult scan = ScanTokens(built.machine.Get(), text);
            SCOPED_TRACE("round " + std::to_string(round) + " on \"" + text + "\"");
            EXPECT_EQ(scan.tokens, tokens);
            // Input that ends inside an incomplete token still counts as scanned; only the ended
            // flag, checked below, tells it from a whole scan.
            EXPECT_EQ(scan.scanned, status != 1);
            if (status == 2) {
                EXPECT_FALSE(scan.ended);
            }
        }
    }
    EXPECT_EQ(checked, 400);
}

} // namespace
