#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parsing/regex/CLexPositionTree.h"

// The compiler of regular expressions: turns an expression into its position tree (see
// note [dialect] in CLexRegexParser.cpp) and keeps the named sub-expressions that
// expressions reference as {name}. Lives as long as its scanner; one thread at a time.
class CLexRegularToDFA
{
public:
    CLexRegularToDFA() = default;

    CLexRegularToDFA(const CLexRegularToDFA&) = delete;
    CLexRegularToDFA& operator=(const CLexRegularToDFA&) = delete;

    // Defines a named sub-expression; a later definition of a name hides the earlier one.
    // Texts are borrowed and copied. False for a null argument or when memory runs out.
    [[nodiscard]] bool DefineName(const char* name, const char* expression);
    // The position tree of the expression (borrowed text), owned by the caller. Null for a
    // null or empty text, with the error code 0, or for a failure, with the error code
    // set (kLexErrorNoMemory, kLexErrorSyntax, kLexErrorName).
    std::unique_ptr<CLexPositionTree> Compile(const char* text, CLexPositionTree::EndMarker marker);
    // The error code of the last Compile.
    int32_t GetError() const { return m_error; }

    // The tree of the named sub-expression, compiled on first use without names of its own
    // (so a name it references is never found) and kept; null when the name is undefined
    // (names compare without regard to case) or its expression does not compile. May throw
    // std::bad_alloc.
    const CLexPositionTree* ResolveName(const std::string& name);
    // The expression of the name, borrowed from the compiler; null when undefined.
    const char* FindNamedText(const char* name) const;

private:
    struct NamedEntry
    {
        std::string m_name;
        std::string m_expression;
        std::unique_ptr<CLexPositionTree> m_tree; // compiled on first use
        bool m_failed = false;                    // the expression does not compile
    };

    // The newest entry of the name; -1 when none.
    int FindEntry(const char* name) const;

    std::vector<NamedEntry> m_names; // in the order defined; the newest is searched first
    int32_t m_error = 0;
};
