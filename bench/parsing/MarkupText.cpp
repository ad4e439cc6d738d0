/*
 * Generates XML and tag soup by appending randomly chosen pieces until the requested size is
 * reached, so the result usually runs a little over. The XML maker keeps a stack of open element
 * names and closes them in reverse order, which keeps the document well formed; the soup maker
 * keeps no such record, so its tags need not match. The sequence of draws decides the text:
 * adding, removing or reordering one draw, or changing a table's length, changes what follows.
 */
#include "bench/parsing/MarkupText.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The generators' choices, drawn from one seeded engine so every run reads the same text.
class Chooser
{
public:
    explicit Chooser(uint32_t seed) : m_random(seed) {}

    // Returns 0 to count - 1, and count must be above zero. The plain remainder is deliberate in
    // effect: the standard fixes the output of mt19937 but not that of its distributions, so the
    // text is the same with each standard library.
    int Pick(int count) { return static_cast<int>(m_random() % static_cast<uint32_t>(count)); }
    bool OneIn(int count) { return Pick(count) == 0; }
    // The array length is deduced, so a new table entry is drawn without further edits.
    template <size_t N> const char* PickOf(const char* const (&choices)[N])
    {
        return choices[Pick(static_cast<int>(N))];
    }

private:
    std::mt19937 m_random;
};

// The names with a colon have no namespace declaration, so a reader that resolves prefixes would
// reject them. None ends in a digit, which Attributes relies on.
const char* const kMarkupNames[] = {
    "item",  "value",   "svg:path", "xlink:href", "data-id", "g",     "rect", "text", "tspan", "span",
    "title", "section", "para",     "list.entry", "x",       "_meta", "note", "ref",  "table", "row",
};
const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "q", "lorem", "ipsum", "x1", "y_2", "z-3"};
const char* const kNumbers[] = {"12", "-3", "4.75", "+8", ".5", "100%", "0"};
// Punctuation that stays character data in both readers.
const char* const kMarkupPunctuation[] = {",", ";", "!", "(", ")", "[", "]", "#",
                                          "*", "@", "$", "~", "|", "-", "/", "+"};
const char* const kReferences[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#65;", "&#x42;"};

class XmlMaker
{
public:
    // The extra 4096 bytes leave room for the last step and the closing tags without another
    // reallocation.
    explicit XmlMaker(size_t size) : m_size(size) { m_text.reserve(size + 4096); }

    // Good for one call per object, since the text is moved out at the end.
    std::string Make(size_t* elementCount)
    {
        m_text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root kind=\"bench\">";
        m_open.push_back("root");
        ++m_elements;
        while (m_text.size() < m_size) {
            LineBreak();
            Step();
        }
        // At most 12 elements are open here, the root among them, and they close innermost first.
        while (!m_open.empty())
            Close();
        m_text += "\r\n";
        *elementCount = m_elements;
        return std::move(m_text);
    }

private:
    void LineBreak()
    {
        m_text += m_choose.OneIn(3) ? "\r\n" : "\n";
        // One to three blanks per open element: at depth 4 a draw of 2 gives 4 * 3 = 12.
        m_text.append(m_open.size() * static_cast<size_t>(1 + m_choose.Pick(3)), ' ');
    }
    // The fixed snippets respect XML's limits: the comment has no double dash inside, and the
    // CDATA text has "]]" without a ">" directly after it.
    void Step()
    {
        // A kind whose depth test fails falls through to the next branch. With 12 elements open,
        // kinds 0 to 6 close one instead of opening; with only the root open, kinds 7 to 11 write
        // text, so the root stays open until Make ends it.
        const int kind = m_choose.Pick(20);
        if (kind < 7 && m_open.size() < 12)
            Open();
        else if (kind < 12 && m_open.size() > 1)
            Close();
        else if (kind < 16)
            Text();
        else if (kind == 16)
            m_text += "<!-- a comment - with a dash and <tags> -->";
        else if (kind == 17)
            m_text += "<![CDATA[raw <data> & ]] more]]>";
        else if (kind == 18)
            m_text += "<?pi-target some data ?>";
        else
            Empty();
    }
    void Attributes()
    {
        for (int count = m_choose.Pick(5); count > 0; --count) {
            const char quote = m_choose.OneIn(3) ? '\'' : '"';
            m_text += ' ';
            m_text += m_choose.PickOf(kMarkupNames);
            // The falling count makes each name in a tag unique, as XML requires: "x2" and "x1"
            // when "x" is drawn twice.
            m_text += std::to_string(count);
            m_text += m_choose.OneIn(6) ? " = " : "=";
            m_text += quote;
            if (!m_choose.OneIn(8)) {
                for (int words = 1 + m_choose.Pick(3); words > 0; --words) {
                    m_text += m_choose.OneIn(3) ? m_choose.PickOf(kNumbers) : m_choose.PickOf(kWords);
                    // Words are always separated, while the last one gets a trailing blank one
                    // time in six.
                    if (words > 1 || m_choose.OneIn(6))
                        m_text += ' ';
                }
            }
            m_text += quote;
        }
    }
    void Open()
    {
        const char* name = m_choose.PickOf(kMarkupNames);
        m_text += '<';
        m_text += name;
        Attributes();
        m_text += m_choose.OneIn(5) ? " >" : ">";
        // Remembered for the matching end tag. Empty counts its element but pushes nothing.
        m_open.push_back(name);
        ++m_elements;
    }
    void Empty()
    {
        m_text += '<';
        m_text += m_choose.PickOf(kMarkupNames);
        Attributes();
        m_text += m_choose.OneIn(3) ? " />" : "/>";
        ++m_elements;
    }
    // Needs at least one open element. The line break comes before the pop, so the indentation
    // still counts the element being closed.
    void Close()
    {
        LineBreak();
        m_text += "</" + m_open.back() + ">";
        m_open.pop_back();
    }
    void Text()
    {
        // Of ten kinds, six give a word, two a number, one punctuation and one a reference. Pieces
        // are separated by a blank or newline, so two "]" never touch.
        for (int words = 1 + m_choose.Pick(12); words > 0; --words) {
            const int kind = m_choose.Pick(10);
            m_text += kind < 6   ? m_choose.PickOf(kWords)
                      : kind < 8 ? m_choose.PickOf(kNumbers)
                      : kind < 9 ? m_choose.PickOf(kMarkupPunctuation)
                                 : m_choose.PickOf(kReferences);
            if (words > 1)
                m_text += m_choose.OneIn(9) ? "\n" : " ";
        }
    }

    Chooser m_choose{20261213};
    size_t m_size;
    std::string m_text;
    std::vector<std::string> m_open;
    size_t m_elements = 0;
};

const char* const kTags[] = {"p",  "div", "span", "a",     "b",  "i",   "li",
                             "ul", "td",  "tr",   "table", "br", "img", "input"};
const char* const kAttributes[] = {"class", "id", "href", "src", "style", "disabled", "width", "data-x"};
const char* const kSoupText[] = {"Hello", "world", "&lt;",   "&amp;", "&nbsp;", "&copy;", "&#12288;", "12",
                                 "a=b",   "'q'",   "\"dq\"", "/",     ">",      "x/y",    "?",        "!"};

std::string MakeSoup(size_t size)
{
    Chooser choose(20261214);
    std::string text;
    text.reserve(size + 1024);
    text += "<!DOCTYPE html>\n";
    while (text.size() < size) {
        const int kind = choose.Pick(24);
        if (kind < 8) {
            text += choose.OneIn(10) ? "< " : "<";
            text += choose.PickOf(kTags);
            for (int count = choose.Pick(4); count > 0; --count) {
                text += choose.OneIn(4) ? "  " : " ";
                text += choose.PickOf(kAttributes);
                // Form 3 adds nothing and leaves a bare attribute name. With count 2, form 0
                // writes ="v 2" and form 2 writes =bare2.
                const int form = choose.Pick(4);
                if (form == 0)
                    text += "=\"v " + std::to_string(count) + "\"";
                else if (form == 1)
                    text += "='x'";
                else if (form == 2)
                    text += "=bare" + std::to_string(count);
            }
            text += choose.OneIn(6) ? "/>" : ">";
        } else if (kind < 12) {
            text += "</";
            text += choose.PickOf(kTags);
            text += ">";
        } else if (kind < 20) {
            for (int words = 1 + choose.Pick(8); words > 0; --words) {
                text += choose.PickOf(kSoupText);
                text += choose.OneIn(7) ? "\r\n" : " ";
            }
        } else if (kind == 20) {
            // The "<" and "</p>" inside are plain script text in HTML, where only the closing
            // script tag ends the block.
            text += "<script>// a < b\nvar x = 1; /* </p> */</script>";
        } else if (kind == 21) {
            text += "<style>p { color: red; } /* c */</style>";
        } else if (kind == 22) {
            text += "<!-- comment <b> -->";
        } else {
            text += choose.OneIn(2) ? "<% server %>" : "<?php x ?>";
        }
    }
    return text;
}

} // namespace

std::string MakeXmlDocument(size_t size, size_t* elementCount)
{
    // A local count lets callers pass null, as XmlMaker writes through its pointer without a test.
    size_t count = 0;
    std::string text = XmlMaker(size).Make(&count);
    if (elementCount != nullptr)
        *elementCount = count;
    return text;
}

std::string MakeHtmlText(size_t size)
{
    return MakeSoup(size);
}
