#include "bench/parsing/XmlText.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The generator's choices, drawn from one seeded engine so every run scans the same text.
class XmlTextMaker
{
public:
    explicit XmlTextMaker(size_t size) : m_size(size) { m_text.reserve(size + 4096); }

    std::string Make();

private:
    int Pick(int count) { return static_cast<int>(m_random() % static_cast<uint32_t>(count)); }
    bool OneIn(int count) { return Pick(count) == 0; }
    template <size_t N> const char* PickOf(const char* const (&choices)[N])
    {
        return choices[Pick(static_cast<int>(N))];
    }

    void LineBreak();
    void Blanks();
    void Word();
    void Name();
    void Number();
    void Reference();
    void TextRun(int words);
    void AttributeValue(char quote);
    void OpenElement();
    void CloseElement();
    // opener, words and parts, then closer or (one time in five) longCloser.
    template <size_t N>
    void Section(const char* opener, const char* const (&parts)[N], const char* closer,
                 const char* longCloser);
    void Comment();
    void Cdata();
    void Instruction();
    void Declaration();

    std::mt19937 m_random{20240611};
    size_t m_size;
    std::string m_text;
    std::vector<std::string> m_open; // names of the open elements, innermost last
};

const char* const kXmlNames[] = {
    "item",  "value",   "svg:path", "xlink:href", "data-id", "g",     "rect",  "text",   "tspan", "span",
    "title", "section", "para",     "list.entry", "x",       "_meta", "note",  "ref",    "table", "row",
    "cell",  "a",       "b",        "fill",       "stroke",  "width", "style", "points", "d",     "transform",
};
const char* const kXmlPunctuation[] = {",", ";", "!", "(", ")", "[", "]", "#",
                                       "*", "@", "$", "~", "|", "{", "}"};
const char* const kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp", "&copy;", "&x.y-z;"};

void XmlTextMaker::LineBreak()
{
    m_text += OneIn(5) ? "\r\n" : "\n";
    const int depth = static_cast<int>(m_open.size());
    if (OneIn(4))
        m_text.append(static_cast<size_t>(depth), '\t');
    else
        m_text.append(static_cast<size_t>(depth * (1 + Pick(4))), ' ');
}

void XmlTextMaker::Blanks()
{
    static const char* const blanks[] = {" ", " ", " ", "  ", "\t", "\n", " \n  ", "\r\n"};
    m_text += PickOf(blanks);
}

void XmlTextMaker::Word()
{
    const int length = 1 + Pick(OneIn(3) ? 12 : 6);
    for (int i = 0; i < length; ++i) {
        const int kind = Pick(20);
        m_text += static_cast<char>(kind < 17 ? 'a' + Pick(26) : kind < 19 ? 'A' + Pick(26) : '0' + Pick(10));
    }
}

void XmlTextMaker::Name()
{
    m_text += PickOf(kXmlNames);
    if (OneIn(3))
        m_text += std::to_string(Pick(100));
    else if (OneIn(6))
        m_text += OneIn(2) ? "-x" : ".v2";
}

void XmlTextMaker::Number()
{
    static const char* const signs[] = {"", "", "", "-", "+"};
    m_text += PickOf(signs);
    m_text += std::to_string(Pick(OneIn(2) ? 100 : 100000));
    if (OneIn(3))
        m_text += '.';
    m_text += std::to_string(Pick(1000));
    if (OneIn(6))
        m_text += "%";
}

void XmlTextMaker::Reference()
{
    switch (Pick(6)) {
    case 0:
        m_text += "&#";
        m_text += std::to_string(Pick(70000));
        m_text += ";";
        break;
    case 1: {
        static const char hex[] = "0123456789abcdefABCDEF";
        m_text += OneIn(2) ? "&#x" : "&#X";
        for (int n = 1 + Pick(4); n > 0; --n)
            m_text += hex[Pick(22)];
        m_text += ";";
        break;
    }
    case 2:
        m_text += "%";
        Name();
        m_text += ";";
        break;
    case 3:
        m_text += OneIn(2) ? "& " : "&#;"; // not a reference: the ampersand stands alone
        break;
    default:
        m_text += PickOf(kEntities);
        break;
    }
}

void XmlTextMaker::TextRun(int words)
{
    for (int i = 0; i < words; ++i) {
        const int kind = Pick(24);
        if (kind < 14)
            Word();
        else if (kind < 17)
            Number();
        else if (kind < 20)
            m_text += PickOf(kXmlPunctuation);
        else if (kind < 22)
            Reference();
        else
            m_text += OneIn(2) ? "-" : "/";
        if (!OneIn(4))
            Blanks();
    }
}

void XmlTextMaker::AttributeValue(char quote)
{
    m_text += quote;
    switch (Pick(5)) {
    case 0:
        Number();
        break;
    case 1:
        m_text += "#";
        for (int n = 0; n < 6; ++n)
            m_text += "0123456789abcdef"[Pick(16)];
        break;
    case 2:
        m_text += "http://example.org/";
        Word();
        m_text += "?q=";
        Word();
        m_text += "&amp;n=";
        m_text += std::to_string(Pick(1000));
        break;
    default:
        TextRun(1 + Pick(4));
        break;
    }
    m_text += quote;
}

void XmlTextMaker::OpenElement()
{
    LineBreak();
    m_text += "<";
    const size_t nameStart = m_text.size();
    Name();
    std::string name = m_text.substr(nameStart);
    for (int n = Pick(OneIn(3) ? 6 : 3); n > 0; --n) {
        m_text += OneIn(8) ? "\n\t" : " ";
        Name();
        m_text += OneIn(6) ? " = " : "=";
        AttributeValue(OneIn(4) ? '\'' : '"');
    }
    if (OneIn(5)) {
        m_text += OneIn(3) ? " />" : "/>";
        return;
    }
    m_text += ">";
    m_open.push_back(std::move(name));
}

void XmlTextMaker::CloseElement()
{
    if (OneIn(3))
        LineBreak();
    m_text += "</";
    m_text += m_open.back();
    m_text += OneIn(8) ? " >" : ">";
    m_open.pop_back();
}

template <size_t N>
void XmlTextMaker::Section(const char* opener, const char* const (&parts)[N], const char* closer,
                           const char* longCloser)
{
    m_text += opener;
    for (int n = 1 + Pick(8); n > 0; --n) {
        if (OneIn(2))
            Word();
        else
            m_text += PickOf(parts);
    }
    m_text += OneIn(5) ? longCloser : closer;
}

void XmlTextMaker::Comment()
{
    LineBreak();
    static const char* const parts[] = {" ", " - ", "-", "--x", " <b> ", "!", "->", "\n"};
    Section("<!--", parts, "-->", "--->");
}

void XmlTextMaker::Cdata()
{
    static const char* const parts[] = {" ", "<tag>", "]", "]>", "] ]", "a < b && c > d", "\n", "]]x"};
    Section("<![CDATA[", parts, "]]>", "]]]>");
}

void XmlTextMaker::Instruction()
{
    LineBreak();
    m_text += "<?";
    static const char* const targets[] = {"php", "xml-stylesheet", "target", "pi", "XmL"};
    m_text += PickOf(targets);
    m_text += " ";
    for (int n = Pick(3); n > 0; --n) {
        Name();
        m_text += "=\"";
        Word();
        m_text += "\" ";
    }
    if (OneIn(2))
        TextRun(1 + Pick(3));
    m_text += "?>";
}

void XmlTextMaker::Declaration()
{
    LineBreak();
    static const char* const declarations[] = {
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\">",
        "<!ENTITY copy \"&#169;\">",
        "<!ELEMENT note (to,from,body)>",
        "<!-x>",
        "<![CDAT[>",
    };
    m_text += PickOf(declarations);
}

std::string XmlTextMaker::Make()
{
    m_text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    Declaration();
    m_open.push_back("document");
    m_text += "\n<document>";
    while (m_text.size() < m_size) {
        const int kind = Pick(40);
        if (kind < 12 && m_open.size() < 14)
            OpenElement();
        else if (kind < 22 && m_open.size() > 1)
            CloseElement();
        else if (kind < 33)
            TextRun(1 + Pick(12));
        else if (kind < 35)
            Comment();
        else if (kind < 37)
            Cdata();
        else if (kind < 39)
            Instruction();
        else
            Declaration();
    }
    while (!m_open.empty())
        CloseElement();
    m_text += "\n";
    return m_text;
}

} // namespace

std::string MakeXmlText(size_t size)
{
    return XmlTextMaker(size).Make();
}
