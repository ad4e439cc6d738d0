#pragma once

#include <cstdint>

class CJavascriptRuleHost;
class CSyntaxTreeNode;
class ISyntaxTree;
class ScriptChildren;

// The rule objects of the JavaScript grammar: one shared instance per rule id (0 to 26; id 13
// has none), each reducing the productions that carry its id by building code-program nodes
// from the children's values into the reduced node's value (see note [script node values]).
// Stateless; the thread that loads forms.
class CJavascriptRule
{
public:
    // The rule object of the id; null for 13 and ids outside the table.
    static const CJavascriptRule* Find(int32_t ruleId);
    // The code of a binary operator's text ("==" 16, "===" 10, ...); 0 for another text.
    static int32_t OperatorCode(const char* text);

    // How deep the reduced node nests: the deepest child, plus one for a rule whose node
    // nests what it is made from.
    virtual int64_t GetNesting(const ScriptChildren& children) const;
    // Builds the node's value; true (the reduction stands).
    virtual bool Reduce(ISyntaxTree* tree, CSyntaxTreeNode* node, const ScriptChildren& children,
                        CJavascriptRuleHost& parser) const = 0;

protected:
    enum class Nesting : uint8_t
    {
        Keeps, // lists and moved values
        Adds,
    };
    explicit constexpr CJavascriptRule(Nesting nesting) : m_nesting(nesting) {}
    ~CJavascriptRule() = default;

private:
    Nesting m_nesting;
};
