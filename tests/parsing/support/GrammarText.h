#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysis.h"

// A grammar written as "S:E; E:E PLUS T / T; T:ID": rules separated by ';', alternatives by
// '/', symbols by blanks; an empty alternative is an empty production. Names on a left side
// are non-terminals ("S" is the analysis's start symbol), every other name is a terminal
// numbered from 0 in order of first appearance, unless written "name=id". Production ids
// count from 1 in text order, and productions are added in text order, so each
// non-terminal lists them newest first.
class GrammarText
{
public:
    struct Rule
    {
        std::string m_left;
        std::vector<std::string> m_right;
    };

    explicit GrammarText(const std::string& text)
    {
        for (const std::string& ruleText : Split(text, ';')) {
            const size_t colon = ruleText.find(':');
            if (colon == std::string::npos)
                continue;
            const std::string left = Trim(ruleText.substr(0, colon));
            m_nonTerminals.emplace(left, m_nonTerminals.size());
            for (const std::string& alternative : Split(ruleText.substr(colon + 1), '/'))
                m_rules.push_back(Rule{left, Words(alternative)});
        }
        for (const Rule& rule : m_rules) {
            for (const std::string& word : rule.m_right)
                NoteTerminal(word);
        }
    }

    // The number of distinct terminals, what the factory is given.
    int32_t GetTerminalCount() const { return static_cast<int32_t>(m_tokenIds.size()); }
    int32_t GetMaxTokenId() const
    {
        int32_t most = -1;
        for (const auto& [name, id] : m_tokenIds)
            most = std::max(most, id);
        return most;
    }

    // Makes the symbols and productions in the analysis; every occurrence value -1.
    void Build(ISyntaxAnalysis& analysis)
    {
        m_symbols.clear();
        m_productions.clear();
        m_symbols["S"] = analysis.GetStartSymbol();
        for (const Rule& rule : m_rules) {
            if (m_symbols.count(rule.m_left) == 0)
                m_symbols[rule.m_left] = analysis.NewNonTerminal(rule.m_left.c_str(), SyntaxReuse::Reuse);
        }
        for (const auto& [name, id] : m_tokenIds)
            m_symbols[name] = analysis.NewTerminal(id, name.c_str(), SyntaxReuse::Reuse);
        int32_t id = 1;
        for (const Rule& rule : m_rules) {
            CSyntaxFormular* production = analysis.NewProduction(m_symbols[rule.m_left], id, id);
            ++id;
            for (const std::string& word : rule.m_right)
                analysis.AppendSymbol(production, m_symbols[Name(word)], -1);
            m_productions.push_back(production);
        }
    }

    // The columns of a sentence of terminal names separated by blanks.
    std::vector<int32_t> Columns(const std::string& sentence) const
    {
        std::vector<int32_t> columns;
        for (const std::string& word : Words(sentence))
            columns.push_back(m_tokenIds.at(word));
        return columns;
    }
    int32_t TokenId(const std::string& name) const { return m_tokenIds.at(name); }
    std::string TokenName(int32_t id) const
    {
        for (const auto& [name, tokenId] : m_tokenIds) {
            if (tokenId == id)
                return name;
        }
        return "?";
    }
    CSymbolVBase* Symbol(const std::string& name) const { return m_symbols.at(name); }
    // Productions in text order (index 0 has production id 1).
    CSyntaxFormular* Production(size_t index) const { return m_productions.at(index); }
    const std::vector<Rule>& GetRules() const { return m_rules; }
    bool IsNonTerminal(const std::string& name) const { return m_nonTerminals.count(name) != 0; }

    // The words separated by single blanks: the sentence form Columns reads.
    static std::string Sentence(const std::vector<std::string>& words)
    {
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
        return text;
    }

    static std::vector<std::string> Words(const std::string& text)
    {
        std::vector<std::string> words;
        std::istringstream stream(text);
        std::string word;
        while (stream >> word)
            words.push_back(word);
        return words;
    }

private:
    static std::vector<std::string> Split(const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        std::string part;
        for (char c : text) {
            if (c == separator) {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        parts.push_back(part);
        return parts;
    }
    static std::string Trim(const std::string& text)
    {
        const auto words = Words(text);
        return words.empty() ? "" : words[0];
    }
    static std::string Name(const std::string& word) { return word.substr(0, word.find('=')); }

    void NoteTerminal(const std::string& word)
    {
        const std::string name = Name(word);
        if (IsNonTerminal(name) || m_tokenIds.count(name) != 0)
            return;
        const size_t equals = word.find('=');
        const int32_t id = equals != std::string::npos ? std::stoi(word.substr(equals + 1)) : NextFreeId();
        m_tokenIds[name] = id;
    }
    int32_t NextFreeId() const
    {
        int32_t id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [name, tokenId] : m_tokenIds)
                taken |= tokenId == id;
            if (!taken)
                return id;
        }
        return id;
    }

    std::vector<Rule> m_rules;
    std::map<std::string, size_t> m_nonTerminals;
    std::map<std::string, int32_t> m_tokenIds;
    std::map<std::string, CSymbolVBase*> m_symbols;
    std::vector<CSyntaxFormular*> m_productions;
};
