/*
 * Compiles an expression by running a CLexRegexParser over a fresh tree, with this object as the
 * parser's source of names. At a {name} the parser calls back ResolveName, which compiles the
 * stored expression and keeps the tree or the failure, so a name must be defined before an
 * expression using it is compiled.
 */
#include "parsing/regex/CLexRegularToDFA.h"

#include <cstring>
#include <new>

#include "LEX/LexErrors.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "parsing/regex/CLexRegexParser.h"

QXV_DEBUG_CHANNEL("parsing")

bool CLexRegularToDFA::DefineName(const char* name, const char* expression)
{
    QXV_TRACE("%s = %s", name != nullptr ? name : "(null)", expression != nullptr ? expression : "(null)");
    if (name == nullptr || expression == nullptr)
        return false;
    try {
        m_names.push_back(NamedEntry{name, expression, nullptr, false});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::unique_ptr<CLexPositionTree> CLexRegularToDFA::Compile(const char* text,
                                                            CLexPositionTree::EndMarker marker)
{
    m_error = 0;
    if (text == nullptr || *text == '\0')
        return nullptr;
    try {
        auto tree = std::make_unique<CLexPositionTree>();
        CLexRegexParser parser(text, std::strlen(text), *tree, this);
        m_error = parser.Parse(marker);
        if (m_error == 0)
            return tree;
    } catch (const std::bad_alloc&) {
        m_error = kLexErrorNoMemory;
    }
    QXV_TRACE("%s: error %d", text, m_error);
    return nullptr;
}

const CLexPositionTree* CLexRegularToDFA::ResolveName(const std::string& name)
{
    const int index = FindEntry(name.c_str());
    if (index < 0 || m_names[static_cast<size_t>(index)].m_failed)
        return nullptr;
    NamedEntry* entry = &m_names[static_cast<size_t>(index)];
    if (!entry->m_tree) {
        // A separate compiler also leaves this object's m_error alone while its own Compile is
        // running, and definitions that refer to each other cannot recurse.
        CLexRegularToDFA alone;
        entry->m_tree = alone.Compile(entry->m_expression.c_str(), CLexPositionTree::EndMarker::Omit);
        // Thrown before m_failed is set, so a later use tries again; the Compile in progress
        // reports it as kLexErrorNoMemory.
        if (alone.GetError() == kLexErrorNoMemory)
            throw std::bad_alloc();
        // An empty expression fails too: Compile returns null for it with error 0.
        entry->m_failed = !entry->m_tree;
    }
    return entry->m_tree.get();
}

const char* CLexRegularToDFA::FindNamedText(const char* name) const
{
    const int index = FindEntry(name);
    return index >= 0 ? m_names[static_cast<size_t>(index)].m_expression.c_str() : nullptr;
}

int CLexRegularToDFA::FindEntry(const char* name) const
{
    // The test comes before the decrement, so three entries give i = 2, 1, 0 and an empty list
    // skips the loop.
    for (size_t i = m_names.size(); i-- > 0;) {
        if (StrEqualNoCase(m_names[i].m_name.c_str(), name))
            return static_cast<int>(i);
    }
    return -1;
}
