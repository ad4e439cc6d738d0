/*
 * Turns a grammar into word lists for parser tests. The constructor computes the shortest
 * derivation length of each non-terminal into m_shortest, which Derive later reads through Expand
 * and Cost to steer towards short productions. Mutate works on any word list and makes one edit
 * per call, taking new words from the grammar's own terminals. All randomness comes from the
 * caller's generator, so the same seed and calls repeat the same sentences.
 */
#pragma once

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "parsing/support/GrammarText.h"

// Random sentences of a grammar text: a leftmost derivation from S that picks productions
// at random until depth, and after that the production whose shortest derivation is
// shortest, so it ends. Then a few mutations make sentences the grammar may reject.
class RandomSentence
{
public:
    explicit RandomSentence(const GrammarText& grammar) : m_grammar(grammar)
    {
        // The length of each non-terminal's shortest derivation, by passes to a fixed point.
        bool changed = true;
        while (changed) {
            changed = false;
            for (const GrammarText::Rule& rule : grammar.GetRules()) {
                // With S: A b and A: c, the first pass finds S unknown (INT_MAX) and A = 1; the
                // second gives S = 2, and the third changes nothing.
                const int length = Cost(rule);
                auto [place, fresh] = m_shortest.emplace(rule.m_left, length);
                if (!fresh && length < place->second) {
                    place->second = length;
                    changed = true;
                }
                // A fresh INT_MAX entry is no progress, since Cost treats it like a missing one.
                changed |= fresh && length < INT_MAX;
            }
        }
    }

    std::vector<std::string> Derive(std::mt19937& random, int depth) const
    {
        std::vector<std::string> words;
        Expand("S", random, depth, words);
        return words;
    }

    std::vector<std::string> Mutate(std::vector<std::string> words, std::mt19937& random) const
    {
        const std::vector<std::string> terminals = Terminals();
        switch (random() % 3) {
        case 0:
            // An empty list stays empty; a modulo by its size would divide by zero.
            if (!words.empty())
                words.erase(words.begin() + static_cast<long>(random() % words.size()));
            break;
        case 1:
            // The extra position allows appending, and makes an empty list valid here.
            words.insert(words.begin() + static_cast<long>(random() % (words.size() + 1)),
                         terminals[random() % terminals.size()]);
            break;
        default:
            // Both draws may pick the same position, leaving the sentence unchanged.
            if (words.size() > 1)
                std::swap(words[random() % words.size()], words[random() % words.size()]);
            break;
        }
        return words;
    }

private:
    // Sums one per terminal plus the known lengths of non-terminals; an empty right side costs 0.
    // INT_MAX means that some non-terminal has no known finite derivation yet.
    int Cost(const GrammarText::Rule& rule) const
    {
        long total = 0;
        for (const std::string& word : rule.m_right) {
            if (!m_grammar.IsNonTerminal(word)) {
                ++total;
                continue;
            }
            const auto found = m_shortest.find(word);
            if (found == m_shortest.end() || found->second == INT_MAX)
                return INT_MAX;
            total += found->second;
        }
        // The cap keeps a finite length distinct from the INT_MAX marker.
        return static_cast<int>(std::min<long>(total, INT_MAX - 1));
    }

    void Expand(const std::string& symbol, std::mt19937& random, int depth,
                std::vector<std::string>& words) const
    {
        if (!m_grammar.IsNonTerminal(symbol)) {
            words.push_back(symbol);
            return;
        }
        std::vector<const GrammarText::Rule*> choices;
        for (const GrammarText::Rule& rule : m_grammar.GetRules()) {
            if (rule.m_left == symbol)
                choices.push_back(&rule);
        }
        const GrammarText::Rule* chosen = choices[random() % choices.size()];
        if (depth <= 0) {
            for (const GrammarText::Rule* rule : choices) {
                // The strict comparison keeps the drawn production when it ties for shortest.
                if (Cost(*rule) < Cost(*chosen))
                    chosen = rule;
            }
        }
        for (const std::string& word : chosen->m_right)
            Expand(word, random, depth - 1, words);
    }

    std::vector<std::string> Terminals() const
    {
        std::vector<std::string> terminals;
        for (const GrammarText::Rule& rule : m_grammar.GetRules()) {
            for (const std::string& word : rule.m_right) {
                // Listing each terminal once gives all of them equal weight in Mutate's draw.
                if (!m_grammar.IsNonTerminal(word) &&
                    std::find(terminals.begin(), terminals.end(), word) == terminals.end())
                    terminals.push_back(word);
            }
        }
        return terminals;
    }

    // Held by reference, so the grammar must outlive this object.
    const GrammarText& m_grammar;
    std::map<std::string, int> m_shortest;
};
