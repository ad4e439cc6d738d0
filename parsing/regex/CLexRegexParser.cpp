#include "parsing/regex/CLexRegexParser.h"

#include <cstring>

#include "LEX/LexErrors.h"
#include "parsing/regex/CLexRegularToDFA.h"

// note [dialect]
//
// Expressions work on bytes; the slash escapes, the backslash is an ordinary character.
// What a character means depends on where it stands:
//
//   | context                 | special characters (others are ordinary)                     |
//   | normal                  | / * + ? ( ) bar . ' (quoted text) { (name) [ (class)         |
//   | name, after {           | / escape, } closes                                           |
//   | class, before its items | / escape, ] closes, ^ negates (once)                         |
//   | class, from an item on  | / escape, ] closes, - range dash (^ is ordinary)             |
//   | quoted text, after '    | / escape, ' closes                                           |
//
// In the normal context a slash before one of its special characters is that character;
// before anything else it is a slash, and the next character is read normally ("/n" is
// two characters). In quoted text and names a doubled slash is one slash and a slash before
// the closing character is that character; any other slash stays. In a class a slash
// before /, - or ] is that character and any other slash is a slash; a slash begins the
// first item, so a caret after it is ordinary. "." is any byte but 0.
//
// The grammar, weakest first: alternatives separated by bars; sequences; an item followed
// by any number of *, + and ?. Quoted text, at least one character, is one item. Groups
// need something inside, and an alternative may be empty only when it ends a group or the
// expression («a|», «(a|)»: the empty alternative matches nothing, see note [positions]);
// «|a», «a||b» and «()» are errors. A class needs an item; a range dash needs characters on
// both sides; «[^^]» is an error. Groups nest at most kMaxDepth deep and an expression has
// at most 2047 positions: beyond either limit it is a syntax error, like a malformed one.

namespace {

bool IsEscapable(char c)
{
    return c != '\0' && std::strchr("/*+?()|.'{[", c) != nullptr;
}

LexByteSet Single(char c)
{
    LexByteSet set;
    set.Add(static_cast<uint8_t>(c));
    return set;
}

} // namespace

CLexRegexParser::CLexRegexParser(const char* text, size_t length, CLexPositionTree& tree,
                                 CLexRegularToDFA* names)
    : m_text(text), m_length(length), m_tree(tree), m_names(names)
{
}

int32_t CLexRegexParser::Parse(CLexPositionTree::EndMarker marker)
{
    m_frames.assign(1, Frame{});
    while (m_at < m_length) {
        if (const int32_t error = ReadItem(); error != 0)
            return error;
    }
    if (m_frames.size() != 1 || !EndAlternative(m_frames.back()) || !m_frames.back().m_alternatives)
        return kLexErrorSyntax;
    m_tree.SetRoot(std::move(*m_frames.back().m_alternatives), marker);
    return 0;
}

int32_t CLexRegexParser::ReadItem()
{
    const char c = m_text[m_at++];
    switch (c) {
    case '/':
        return ReadEscape();
    case '*':
    case '+':
    case '?':
        return ReadPostfix(c);
    case '(':
        return OpenGroup();
    case ')':
        return CloseGroup();
    case '|':
        return ReadBar();
    case '.': {
        LexByteSet any;
        any.AddRange(1, 255);
        return AddLeaf(any);
    }
    case '\'':
        return ReadQuoted();
    case '{':
        return ReadName();
    case '[':
        return ReadClass();
    default:
        return AddLeaf(Single(c));
    }
}

int32_t CLexRegexParser::ReadEscape()
{
    if (m_at < m_length && IsEscapable(m_text[m_at]))
        return AddLeaf(Single(m_text[m_at++]));
    return AddLeaf(Single('/'));
}

int32_t CLexRegexParser::ReadPostfix(char op)
{
    Frame& frame = m_frames.back();
    frame.m_afterBar = false;
    if (!frame.m_last)
        return kLexErrorSyntax;
    if (op == '*')
        m_tree.Star(*frame.m_last);
    else if (op == '+')
        m_tree.Plus(*frame.m_last);
    else
        m_tree.Optional(*frame.m_last);
    return 0;
}

int32_t CLexRegexParser::OpenGroup()
{
    m_frames.back().m_afterBar = false;
    if (m_frames.size() > kMaxDepth)
        return kLexErrorSyntax;
    m_frames.emplace_back();
    return 0;
}

int32_t CLexRegexParser::CloseGroup()
{
    if (m_frames.size() == 1 || !EndAlternative(m_frames.back()) || !m_frames.back().m_alternatives)
        return kLexErrorSyntax;
    Node group = std::move(*m_frames.back().m_alternatives);
    m_frames.pop_back();
    PushItem(std::move(group));
    return 0;
}

int32_t CLexRegexParser::ReadBar()
{
    Frame& frame = m_frames.back();
    if (!frame.m_last)
        return kLexErrorSyntax; // «|a», «a||b», «(|a)»
    if (!EndAlternative(frame))
        return kLexErrorSyntax;
    frame.m_afterBar = true;
    return 0;
}

void CLexRegexParser::EndItem(Frame& frame)
{
    if (!frame.m_last)
        return;
    if (frame.m_sequence)
        m_tree.Concatenate(*frame.m_sequence, std::move(*frame.m_last));
    else
        frame.m_sequence = std::move(frame.m_last);
    frame.m_last.reset();
}

bool CLexRegexParser::EndAlternative(Frame& frame)
{
    EndItem(frame);
    if (!frame.m_sequence)
        return frame.m_afterBar; // the empty alternative adds nothing
    if (frame.m_alternatives)
        m_tree.Alternate(*frame.m_alternatives, std::move(*frame.m_sequence));
    else
        frame.m_alternatives = std::move(frame.m_sequence);
    frame.m_sequence.reset();
    return true;
}

int32_t CLexRegexParser::ReadQuoted()
{
    std::optional<Node> text;
    while (m_at < m_length) {
        char c = m_text[m_at++];
        if (c == '\'') {
            if (!text)
                return kLexErrorSyntax;
            PushItem(std::move(*text));
            return 0;
        }
        if (c == '/' && m_at < m_length && (m_text[m_at] == '/' || m_text[m_at] == '\''))
            c = m_text[m_at++];
        Node leaf;
        if (!m_tree.AddLeaf(Single(c), leaf))
            return kLexErrorSyntax;
        if (text)
            m_tree.Concatenate(*text, std::move(leaf));
        else
            text = std::move(leaf);
    }
    return kLexErrorSyntax;
}

int32_t CLexRegexParser::ReadName()
{
    std::string name;
    while (m_at < m_length) {
        char c = m_text[m_at++];
        if (c == '}') {
            if (name.empty())
                return kLexErrorSyntax;
            const CLexPositionTree* named = m_names != nullptr ? m_names->ResolveName(name) : nullptr;
            if (named == nullptr)
                return kLexErrorName;
            Node node;
            if (!m_tree.Splice(*named, node))
                return kLexErrorSyntax;
            PushItem(std::move(node));
            return 0;
        }
        if (c == '/' && m_at < m_length && (m_text[m_at] == '/' || m_text[m_at] == '}'))
            c = m_text[m_at++];
        name += c;
    }
    return kLexErrorSyntax;
}

int32_t CLexRegexParser::ReadClass()
{
    LexByteSet set;
    const bool negated = m_at < m_length && m_text[m_at] == '^';
    m_at += negated ? 1 : 0;
    if (m_at < m_length && m_text[m_at] == '^')
        return kLexErrorSyntax; // «[^^]»
    for (bool first = true;; first = false) {
        if (m_at >= m_length || (m_text[m_at] == ']' && first) || (m_text[m_at] == '-' && !first))
            return kLexErrorSyntax;
        if (m_text[m_at] == ']')
            break;
        uint8_t low = 0;
        if (!ReadClassChar(low))
            return kLexErrorSyntax;
        if (m_at < m_length && m_text[m_at] == '-') {
            ++m_at;
            uint8_t high = 0;
            if (m_at >= m_length || m_text[m_at] == '-' || !ReadClassChar(high))
                return kLexErrorSyntax; // «[a-]», «[a--]»
            set.AddRange(low, high);
        } else {
            set.Add(low);
        }
    }
    ++m_at;
    if (negated)
        set.Invert();
    return AddLeaf(set);
}

bool CLexRegexParser::ReadClassChar(uint8_t& out)
{
    if (m_at >= m_length || m_text[m_at] == ']')
        return false;
    const char c = m_text[m_at++];
    if (c == '/' && m_at < m_length && std::strchr("/-]", m_text[m_at]) != nullptr && m_text[m_at] != '\0')
        out = static_cast<uint8_t>(m_text[m_at++]);
    else
        out = static_cast<uint8_t>(c);
    return true;
}

int32_t CLexRegexParser::AddLeaf(const LexByteSet& bytes)
{
    Node leaf;
    if (!m_tree.AddLeaf(bytes, leaf))
        return kLexErrorSyntax;
    PushItem(std::move(leaf));
    return 0;
}

void CLexRegexParser::PushItem(Node&& item)
{
    Frame& frame = m_frames.back();
    EndItem(frame);
    frame.m_last = std::move(item);
    frame.m_afterBar = false;
}
