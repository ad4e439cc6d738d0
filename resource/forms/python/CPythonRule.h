#pragma once

#include <cstdint>

class CPythonParser;
class CSyntaxTreeNode;
class ISyntaxTree;
class ScriptChildren;

// The rule objects of the Python grammar: one shared instance per rule id (0 to 20), each
// reducing the productions that carry its id by building code-program nodes from the
// children's values into the reduced node's value (see note [script node values]); reduced
// statements go to the parser's innermost open block. Stateless; the thread that loads forms.
class CPythonRule
{
public:
    // The rule object of the id; null for ids outside the table.
    static const CPythonRule* Find(int32_t ruleId);
    // The code of a binary operator's text ("==" 10, "<>" and "!=" 11, ...); 0 for another text.
    static int32_t OperatorCode(const char* text);

    // How deep the reduced node nests: the deepest child, plus one for a rule whose node
    // nests what it is made from.
    int64_t GetNesting(const ScriptChildren& children) const;
    // Builds the node's value; true (the reduction stands).
    virtual bool Reduce(ISyntaxTree* tree, CSyntaxTreeNode* node, const ScriptChildren& children,
                        CPythonParser& parser) const = 0;

protected:
    enum class Nesting : uint8_t
    {
        Keeps, // lists and moved values
        Adds,
    };
    explicit constexpr CPythonRule(Nesting nesting) : m_nesting(nesting) {}
    ~CPythonRule() = default;

private:
    Nesting m_nesting;
};
