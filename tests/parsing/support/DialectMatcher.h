/*
 * Parses an expression into a tree and matches strings against it by backtracking. Parsing goes
 * from alternatives to sequences to single items, and a group leads back to alternatives; all of
 * these share one position in the text and one failure flag. Matching walks the tree with Run,
 * where each node hands the position it reached to a function standing for the rest of the
 * expression. Fill names before calling Parse, and call Matches or IsViablePrefix only after Parse
 * answered true, because they use the tree without checking it.
 */
#pragma once

#include <bitset>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A second reading of the regular-expression dialect for differential tests: a recursive
// descent parser to a syntax tree and a backtracking matcher over it. Written from the
// dialect's rules, independently of the builder: it shares no code with it. Syntax errors
// make Parse answer false. Named references are looked up in names (without case).
class DialectMatcher
{
public:
    struct Node
    {
        enum Kind
        {
            Leaf,
            Concat,
            Alt,
            Star,
            Plus,
            Optional,
        };
        Kind kind;
        std::bitset<256> bytes;
        // Concat and Alt use both children, the repeating kinds and Optional use only a, and a
        // Leaf uses only bytes.
        std::unique_ptr<Node> a, b;
    };

    // Keys must be in lower case, because ParseName lowers the reference before it looks it up.
    std::map<std::string, std::string> names; // lower-case name -> expression

    bool Parse(const std::string& text)
    {
        m_text = text;
        m_at = 0;
        m_leaves = 0;
        m_failed = false;
        m_root = ParseAlternatives(0);
        // The position check rejects a stray closing bracket: "a)" stops at index 1 of 2 without
        // setting the failure flag.
        return !m_failed && m_root && m_at == m_text.size();
    }

    // Whether the whole string matches.
    bool Matches(const std::string& s) const
    {
        return Run(m_root.get(), s, false, 0, 0, [&s](size_t j) { return j == s.size(); });
    }
    // Whether some string that matches starts with s.
    bool IsViablePrefix(const std::string& s) const
    {
        // Past the end of s, leaves may read imagined bytes up to this limit. A leaf need be read
        // at most once more to reach an end, so the leaf count is enough: 2 characters and 3
        // leaves give 6.
        const size_t limit = s.size() + m_leaves + 1;
        return Run(m_root.get(), s, true, limit, 0, [&s](size_t j) { return j >= s.size(); });
    }

private:
    using Continuation = std::function<bool(size_t)>;

    static std::unique_ptr<Node> Make(Node::Kind kind, std::unique_ptr<Node> a = {},
                                      std::unique_ptr<Node> b = {})
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }
    std::unique_ptr<Node> MakeLeaf(const std::bitset<256>& bytes)
    {
        ++m_leaves;
        auto node = Make(Node::Leaf);
        node->bytes = bytes;
        return node;
    }
    static std::bitset<256> One(char c)
    {
        std::bitset<256> set;
        // Without the cast, a byte above 127 could be a negative char and turn into a huge index.
        set.set(static_cast<unsigned char>(c));
        return set;
    }
    bool AtEnd() const { return m_at >= m_text.size(); }
    // The zero at the end equals none of the operators, so callers can compare without testing for
    // the end first.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
    std::unique_ptr<Node> Fail()
    {
        // The flag is needed besides the null result, because ParseSequence also answers null for
        // an empty sequence, which is not always an error.
        m_failed = true;
        return nullptr;
    }

    std::unique_ptr<Node> ParseAlternatives(int depth)
    {
        std::unique_ptr<Node> result;
        for (bool first = true;; first = false) {
            std::unique_ptr<Node> sequence = ParseSequence(depth);
            if (m_failed)
                return nullptr;
            if (!sequence) {
                // An empty alternative may only close a group or the text, after a bar.
                if (first || Peek() == '|')
                    return Fail();
            } else {
                result =
                    result ? Make(Node::Alt, std::move(result), std::move(sequence)) : std::move(sequence);
            }
            // An empty alternative that was let through adds nothing to the tree: "a|" reads as
            // plain "a" and does not match the empty text. "|a" and "a||b" fail.
            if (Peek() != '|')
                return result;
            ++m_at;
        }
    }

    std::unique_ptr<Node> ParseSequence(int depth)
    {
        std::unique_ptr<Node> result;
        while (!AtEnd() && Peek() != '|' && Peek() != ')') {
            std::unique_ptr<Node> item = ParseItem(depth);
            if (m_failed)
                return nullptr;
            // Operators apply to the last item only and may be stacked: "ab*" repeats just the b,
            // and "a+?" is an Optional around a Plus.
            for (; Peek() == '*' || Peek() == '+' || Peek() == '?'; ++m_at) {
                const Node::Kind kind = Peek() == '*'   ? Node::Star
                                        : Peek() == '+' ? Node::Plus
                                                        : Node::Optional;
                item = Make(kind, std::move(item));
            }
            result = result ? Make(Node::Concat, std::move(result), std::move(item)) : std::move(item);
        }
        return result;
    }

    std::unique_ptr<Node> ParseItem(int depth)
    {
        // The caller has made sure that a character is left and that it is neither a bar nor a
        // closing bracket.
        const char c = m_text[m_at++];
        switch (c) {
        case '*':
        case '+':
        case '?':
            return Fail();
        case '(': {
            std::unique_ptr<Node> group = ParseAlternatives(depth + 1);
            if (m_failed || Peek() != ')')
                return Fail();
            ++m_at;
            return group;
        }
        case '.': {
            std::bitset<256> any;
            any.set();
            // The dot takes each byte except zero.
            any.reset(0);
            return MakeLeaf(any);
        }
        case '/':
            // The end test matters because Peek gives zero there and strchr finds the terminating
            // zero too, so a final slash would read past the text. Before a character not in the
            // list the slash stands for itself: "/n" is a slash and then an n.
            if (!AtEnd() && std::strchr("/*+?()|.'{[", Peek()) != nullptr)
                return MakeLeaf(One(m_text[m_at++]));
            return MakeLeaf(One('/'));
        case '\'':
            return ParseQuoted();
        case '[':
            return ParseClass();
        case '{':
            return ParseName();
        default:
            return MakeLeaf(One(c));
        }
    }

    std::unique_ptr<Node> ParseQuoted()
    {
        std::string text;
        while (!AtEnd() && Peek() != '\'') {
            char c = m_text[m_at++];
            if (c == '/' && (Peek() == '/' || Peek() == '\''))
                c = m_text[m_at++];
            text += c;
        }
        if (AtEnd() || text.empty())
            return Fail();
        ++m_at;
        std::unique_ptr<Node> result;
        // The quoted text becomes one subtree, so an operator after it covers the whole: 'ab'*
        // repeats "ab".
        for (char c : text)
            result = result ? Make(Node::Concat, std::move(result), MakeLeaf(One(c))) : MakeLeaf(One(c));
        return result;
    }

    // One class character: an escape of /, - or ], or any other character (a lone slash).
    char ClassChar()
    {
        char c = m_text[m_at++];
        if (c == '/' && !AtEnd() && (Peek() == '/' || Peek() == '-' || Peek() == ']'))
            c = m_text[m_at++];
        return c;
    }

    std::unique_ptr<Node> ParseClass()
    {
        std::bitset<256> set;
        bool negated = false;
        if (Peek() == '^') {
            negated = true;
            ++m_at;
        }
        if (AtEnd() || Peek() == ']' || (negated && Peek() == '^'))
            return Fail();
        bool first = true;
        while (!AtEnd() && (first || Peek() != ']')) {
            // A bare dash is a literal only in first place: "[-a]" holds a dash and an a, while
            // "[a-c-e]" fails at the second dash.
            if (!first && Peek() == '-')
                return Fail();
            first = false;
            const auto low = static_cast<unsigned char>(ClassChar());
            if (Peek() != '-' || AtEnd()) {
                set.set(low);
                continue;
            }
            ++m_at;
            if (AtEnd() || Peek() == ']' || Peek() == '-')
                return Fail();
            const auto high = static_cast<unsigned char>(ClassChar());
            // The counter is wider than a byte, so a range ending at 255 still terminates. A range
            // with high below low adds nothing.
            for (unsigned v = low; v <= high; ++v)
                set.set(v);
        }
        if (AtEnd())
            return Fail();
        ++m_at;
        // The flip covers all 256 values, so a negated class takes byte zero unless it was listed,
        // unlike the dot.
        if (negated)
            set.flip();
        return MakeLeaf(set);
    }

    std::unique_ptr<Node> ParseName()
    {
        std::string name;
        while (!AtEnd() && Peek() != '}') {
            char c = m_text[m_at++];
            if (c == '/' && (Peek() == '/' || Peek() == '}'))
                c = m_text[m_at++];
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (AtEnd() || name.empty())
            return Fail();
        ++m_at;
        const auto found = names.find(name);
        if (found == names.end())
            return Fail();
        // A named expression is read on its own, without names.
        DialectMatcher inner;
        // The inner parser has no names, so a reference inside a named expression fails and names
        // cannot refer to each other in a circle.
        if (!inner.Parse(found->second))
            return Fail();
        // The borrowed leaves must be counted too, or the limit in IsViablePrefix would be too
        // small.
        m_leaves += inner.m_leaves;
        return std::move(inner.m_root);
    }

    // Answers whether the node can read from i to some position j for which k(j) is true. When k
    // refuses, the node tries its next way, and that is the whole of the backtracking.
    static bool Run(const Node* node, const std::string& s, bool prefix, size_t limit, size_t i,
                    const Continuation& k)
    {
        switch (node->kind) {
        case Node::Leaf:
            if (i < s.size())
                return node->bytes.test(static_cast<unsigned char>(s[i])) && k(i + 1);
            // Beyond the end of s, only a prefix run goes on. A leaf with an empty set cannot read
            // even an imagined byte.
            return prefix && i < limit && node->bytes.any() && k(i + 1);
        case Node::Concat:
            return Run(node->a.get(), s, prefix, limit, i,
                       [&](size_t j) { return Run(node->b.get(), s, prefix, limit, j, k); });
        case Node::Alt:
            return Run(node->a.get(), s, prefix, limit, i, k) || Run(node->b.get(), s, prefix, limit, i, k);
        case Node::Star:
            // Zero rounds are tried first. A round must move forward, or a body that can match
            // nothing, as in "(a?)*", would recurse without end.
            return k(i) || Run(node->a.get(), s, prefix, limit, i,
                               [&](size_t j) { return j > i && Run(node, s, prefix, limit, j, k); });
        case Node::Plus:
            // Every round reads something: a plus never matches the empty text.
            return Run(node->a.get(), s, prefix, limit, i,
                       [&](size_t j) { return j > i && (k(j) || Run(node, s, prefix, limit, j, k)); });
        case Node::Optional:
            return k(i) || Run(node->a.get(), s, prefix, limit, i, k);
        }
        return false;
    }

    std::string m_text;
    size_t m_at = 0;
    size_t m_leaves = 0;
    bool m_failed = false;
    std::unique_ptr<Node> m_root;
};
