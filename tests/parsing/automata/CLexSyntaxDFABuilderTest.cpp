/*
 * Compares the machines built from regular expressions with DialectMatcher, a backtracking matcher
 * of the same dialect, on random input. The tests go from syntax, to whole-text matching by one
 * rule, to splitting a text into tokens by several rules. Both sides get the names in kNames, so
 * an expression means the same to each. Fixed seeds make each run repeat the same cases, and the
 * counts at the end keep the tests from passing because nearly everything was skipped.
 */
#include "parsing/automata/CLexSyntaxDFABuilder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/support/DialectMatcher.h"
#include "parsing/support/RandomExpression.h"
#include "parsing/support/RegexMachine.h"
#include "parsing/support/ScanTokens.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kNames = {{"x", "(a|-)b?"}};

// Every string of up to three characters over the alphabet, and some longer ones.
std::vector<std::string> SampleTexts(RandomExpression& random)
{
    const std::string alphabet = "ab-/";
    std::vector<std::string> texts = {""};
    // Each pass extends just the strings added by the pass before: indexes 0 to 1, then 1 to 5,
    // then 5 to 21. That gives 1 + 4 + 16 + 64 = 85 texts, each once.
    for (size_t begin = 0, length = 1; length <= 3; ++length) {
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i) {
            for (char c : alphabet)
                texts.push_back(texts[i] + c);
        }
        begin = end;
    }
    for (int i = 0; i < 20; ++i) {
        std::string text;
        // Lengths run from 4 to 9, beyond what the exhaustive part covers.
        for (int n = 4 + random.Pick(6); n > 0; --n)
            text += "ab"[random.Pick(2)];
        texts.push_back(text);
    }
    return texts;
}

DialectMatcher MakeMatcher()
{
    DialectMatcher matcher;
    for (const auto& [name, expression] : kNames)
        matcher.names[name] = expression;
    return matcher;
}

// The builder and a backtracking reading of the dialect agree on which texts are
// expressions at all.
TEST(CLexSyntaxDFABuilderTest, AgreesWithBacktrackingMatcherOnSyntax)
{
    RandomExpression random(71);
    for (int round = 0; round < 3000; ++round) {
        // Even rounds take generated expressions and odd rounds noise, so that rejection is
        // exercised as well as acceptance.
        const std::string expression = round % 2 == 0 ? random.Next() : random.Noise(1 + random.Pick(8));
        SCOPED_TRACE(expression);
        DialectMatcher matcher = MakeMatcher();
        const RegexMachine built = BuildRegexMachine({{expression, 1}}, kNames);
        EXPECT_EQ(built.error == 0, matcher.Parse(expression));
    }
}

// The machine of one rule accepts a text exactly when the backtracking matcher matches it.
TEST(CLexSyntaxDFABuilderTest, AcceptsWhatTheBacktrackingMatcherMatches)
{
    RandomExpression random(72);
    const std::vector<std::string> texts = SampleTexts(random);
    int checked = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string expression = random.Next();
        DialectMatcher matcher = MakeMatcher();
        RegexMachine built = BuildRegexMachine({{expression, 1}}, kNames);
        // Expressions that either side rejects are skipped here; the syntax test compares those
        // verdicts.
        if (!matcher.Parse(expression) || built.error != 0)
            continue;
        ++checked;
        for (const std::string& text : texts) {
            if (built.Accepts(text) != (matcher.Matches(text) ? 1 : 0)) {
                ADD_FAILURE() << "expression " << expression << " on \"" << text << "\"";
                // One failing text is enough to report an expression, so the rest are not tried.
                break;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// How the combined machine tokenises: from each position the longest run that is still the
// beginning of some token, then the first rule that matches that run whole.
struct Tokenised
{
    enum Status
    {
        Whole,
        FailsInside, // a character the machine cannot take, or a token of no character
        FailsAtEnd,  // the input ends inside a token that is not complete
    };
    std::vector<std::string> tokens;
    Status status = Whole;
};

Tokenised Tokenise(std::vector<DialectMatcher>& rules, const std::string& text)
{
    Tokenised result;
    // A prefix stays viable while at least one rule could still complete it, even if that rule is
    // not the one that wins in the end.
    const auto viable = [&rules](const std::string& prefix) {
        for (DialectMatcher& rule : rules) {
            if (rule.IsViablePrefix(prefix))
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        while (j < text.size() && viable(text.substr(i, j + 1 - i)))
            ++j;
        const std::string run = text.substr(i, j - i);
        size_t rule = 0;
        while (rule < rules.size() && !rules[rule].Matches(run))
            ++rule;
        // The run is never shortened to an earlier match. With the rules "a" and "abc", the text
        // "abd" reads "ab", which no rule matches, and fails inside instead of giving "a".
        if (j == i || rule == rules.size()) {
            result.status = j == i || j < text.size() ? Tokenised::FailsInside : Tokenised::FailsAtEnd;
            return result;
        }
        result.tokens.push_back(std::to_string(rule + 1) + " " + run);
        i = j;
    }
    return result;
}

TEST(CLexSyntaxDFABuilderTest, TokenisesAsLongestRunWithFirstRuleWinning)
{
    RandomExpression random(73);
    int checked = 0;
    for (int round = 0; round < 500; ++round) {
        std::vector<RegexRule> rules;
        std::vector<DialectMatcher> matchers;
        bool valid = true;
        for (int count = 2 + random.Pick(2); count > 0; --count) {
            // The token is the rule's position counted from 1, taken before the rule is added, and
            // so equals the rule + 1 that Tokenise writes.
            rules.push_back({random.Next(), static_cast<int16_t>(rules.size() + 1)});
            matchers.push_back(MakeMatcher());
            // Parse stands before the && so that every matcher is parsed, even after an earlier
            // rule proved invalid.
            valid = matchers.back().Parse(rules.back().expression) && valid;
        }
        RegexMachine built = BuildRegexMachine(rules, kNames);
        if (!valid || built.error != 0)
            continue;
        ++checked;
        for (int sample = 0; sample < 20; ++sample) {
            std::string text;
            for (int n = random.Pick(11); n > 0; --n)
                text += "ab-/"[random.Pick(4)];
            const Tokenised expected = Tokenise(matchers, text);
            const ScanResult scan = ScanTokens(built.machine.Get(), text);
            std::string description;
            for (const RegexRule& rule : rules)
                description += rule.expression + "  ";
            SCOPED_TRACE(description + "on \"" + text + "\"");
            EXPECT_EQ(scan.tokens, expected.tokens);
            // Running out of input inside a token is not a failed scan; it shows only in ended
            // being false.
            EXPECT_EQ(scan.scanned, expected.status != Tokenised::FailsInside);
            if (expected.status == Tokenised::FailsAtEnd) {
                EXPECT_FALSE(scan.ended);
            }
        }
    }
    EXPECT_GT(checked, 150);
}

} // namespace
