/*
 * Generates expression texts by recursive descent from a seeded generator: alternatives hold
 * sequences, sequences hold items, and an item may be a group that starts again one level deeper.
 * All choices draw from the one generator through Pick, so a seed together with the same order of
 * calls gives the same texts, and an added or moved draw changes everything after it.
 */
#pragma once

#include <random>
#include <string>

// Random expressions of the regular-expression dialect for the differential sweeps: mostly
// well formed (literals, escapes, dots, classes with ranges and escapes, quoted text,
// groups with empty alternatives, postfix chains, the name {x}), now and then broken.
class RandomExpression
{
public:
    explicit RandomExpression(uint32_t seed) : m_random(seed) {}

    std::string Next() { return Alternatives(0); }

    // Any characters of the dialect, in any order.
    std::string Noise(size_t length)
    {
        static const char kAlphabet[] = "ab/*+?()|.'[]^-{}x";
        std::string text;
        // The minus one keeps the terminating null out of the draw.
        for (size_t i = 0; i < length; ++i)
            text += kAlphabet[Pick(sizeof kAlphabet - 1)];
        return text;
    }

    // The count must not be zero, as it is the divisor; results run from 0 to count - 1.
    int Pick(size_t count) { return static_cast<int>(m_random() % count); }

private:
    std::string Alternatives(int depth)
    {
        std::string text = Sequence(depth);
        for (int more = Pick(3) == 0 ? 1 + Pick(2) : 0; more > 0; --more)
            text += "|" + Sequence(depth);
        if (depth > 0 && Pick(6) == 0)
            text += "|"; // an empty alternative closing the group
        return text;
    }

    std::string Sequence(int depth)
    {
        std::string text;
        for (int items = 1 + Pick(3); items > 0; --items) {
            text += Item(depth);
            // Each further postfix has a one in four chance, so chains like "a*+" occur but end
            // soon.
            while (Pick(4) == 0)
                text += "*+?"[Pick(3)];
        }
        return text;
    }

    std::string Item(int depth)
    {
        static const char* const kEscapes[] = {"/*", "/|", "//", "/(", "/.", "/b", "/-", "/'"};
        // From depth 3 on the draw stops at 8, so the group cases cannot come up and nesting ends
        // at three. Values 5 to 8 fall to the default, a literal.
        switch (Pick(depth < 3 ? 12 : 9)) {
        case 0:
            return kEscapes[Pick(8)];
        case 1:
            return Pick(3) == 0 ? "." : "-";
        case 2:
            return Class();
        case 3:
            return Quoted();
        case 4:
            return "{x}";
        case 9:
        case 10:
        case 11:
            return "(" + Alternatives(depth + 1) + ")";
        default:
            return std::string(1, "ab"[Pick(2)]);
        }
    }

    std::string ClassChar()
    {
        // A bare "/" drawn last escapes the closing bracket, as in "[a/]", which is one source of
        // broken expressions.
        static const char* const kChars[] = {"a", "b", "-", "^", "//", "/-", "/]", "/", "x"};
        return kChars[Pick(9)];
    }

    std::string Class()
    {
        std::string text = Pick(3) == 0 ? "[^" : "[";
        for (int items = 1 + Pick(3); items > 0; --items) {
            text += ClassChar();
            if (Pick(3) == 0)
                text += "-" + ClassChar();
        }
        return text + "]";
    }

    std::string Quoted()
    {
        // The bare "/" can likewise escape the closing quote. The count given to Pick must match
        // this list.
        static const char* const kChars[] = {"a", "b", "//", "/'", "/", "-"};
        std::string text = "'";
        for (int chars = 1 + Pick(2); chars > 0; --chars)
            text += kChars[Pick(6)];
        return text + "'";
    }

    std::mt19937 m_random;
};
