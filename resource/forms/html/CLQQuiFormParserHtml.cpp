/*
 * Turns the events of a loose HTML parser into a document model and controls inside a window.
 * Parse makes the model, puts its body at the bottom of m_stack and feeds in the stream; the
 * parser then calls the On methods, which open, fill and close elements on that stack. m_state
 * goes by reference into every build and end call and carries the spacing from one to the next. A
 * Prototype reader only recognises streams and makes Fresh ones, which do the parsing.
 */
#include "resource/forms/html/CLQQuiFormParserHtml.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "BD/IBDHtmlListener.h"
#include "CO/ICOByteStream.h"
#include "QUI/IQuiWindow.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "parsing/html/CBDHtmlParser.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"

namespace {

constexpr uint8_t kLooseMode = 1;

bool IsHtmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text with its blanks trimmed: one leading space stays when a word came before on the
// line, one trailing space when blanks were cut at the end; blanks only give one blank.
std::string TrimHtmlText(const char* text, bool spacePending)
{
    // With spacePending set, "  big cat \n" becomes " big cat "; without it the leading space goes
    // and "big cat " is left. Blanks between words are kept as they are.
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (begin < end && IsHtmlBlank(*begin))
        ++begin;
    while (end > begin && IsHtmlBlank(end[-1]))
        --end;
    if (begin == end)
        return " ";
    std::string trimmed;
    if (begin != text && spacePending)
        trimmed += ' ';
    trimmed.append(begin, end);
    // end stands on the first blank that was cut, or on the terminator when nothing was cut.
    if (*end != '\0')
        trimmed += ' ';
    return trimmed;
}

} // namespace

CLQQuiFormParserHtml::CLQQuiFormParserHtml(const CQFPHtmlSemantic* semantic, Role role)
    : m_semantic(semantic), m_role(role)
{
}

CLQQuiFormParserHtml::~CLQQuiFormParserHtml()
{
    // The parser may still report while it stops; the stack points into the document.
    m_parser.reset();
}

bool CLQQuiFormParserHtml::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    const bool recognised =
        ProbeFormSignature(stream, "<html") || ProbeFormSignature(stream, "<!DOCTYPE HTML>");
    // Rewinds so that the reader which parses next sees the document from its first byte.
    if (recognised)
        stream->Seek(0);
    if (recognised && fresh != nullptr)
        *fresh = new (std::nothrow) CLQQuiFormParserHtml(m_semantic, Role::Fresh);
    // True speaks only for the signature: *fresh is null when the allocation failed, and fresh
    // itself may be null for a mere question.
    return recognised;
}

bool CLQQuiFormParserHtml::AcceptName(ICOByteStream*, IPAParser** fresh)
{
    if (fresh == nullptr)
        return false;
    *fresh = new (std::nothrow) CLQQuiFormParserHtml(m_semantic, Role::Fresh);
    return true;
}

IQXVObject* CLQQuiFormParserHtml::Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t)
{
    auto* window = reinterpret_cast<IQuiWindow*>(value1);
    SetTarget(window, static_cast<intptr_t>(value2));
    // A prototype stops here, as does a call that lacks a window, a stream or the element table.
    if (m_role == Role::Prototype || window == nullptr || stream == nullptr || m_semantic == nullptr)
        return nullptr;
    // The flag is never a listener; the page's listener comes typed, from the window.
    IQXVObject* listener = window->GetAttachment(kBDHtmlListenerAttachment);
    m_dom = RefPtr<CQFPHtmlDom>::Adopt(new (std::nothrow)
                                           CQFPHtmlDom(m_semantic, window, window->GetGui(), listener));
    if (!m_dom || !m_dom->BuildSkeleton())
        return nullptr;
    // Attached before parsing starts, so the model can be reached through the window while
    // elements are still arriving.
    window->SetAttachment(kHtmlDomAttachment, m_dom.Get());
    // Entries left from an earlier parse would point into the document just replaced.
    m_stack.clear();
    m_stack.push_back(CQFPHtmlControl{m_dom->GetBody(), "body"});
    if (!m_parser)
        m_parser.reset(new (std::nothrow) CBDHtmlParser(nullptr, kLooseMode, this));
    if (!m_parser)
        return nullptr;
    (void)m_parser->StartStream(stream, nullptr);
    (void)m_parser->Stop(SyntaxEnd::Final);
    return nullptr;
}

void CLQQuiFormParserHtml::OnDeclaration(const char*, IBDPropBag*) {}

// Serves child elements as well as text: with td, div and span open, new content goes into the td.
// The body is at the bottom of the stack, so the search ends there at the latest.
CQFPHtmlDomNode* CLQQuiFormParserHtml::TextParent() const
{
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        const int32_t element = it->node->GetElement();
        if (element != HtmlElement::kDiv && element != HtmlElement::kSpan)
            return it->node;
    }
    return m_dom->GetBody();
}

void CLQQuiFormParserHtml::CloseInnermost()
{
    // A "body" tag gets here too, because its name equals that of the bottom entry.
    if (m_stack.size() < 2)
        return; // the body stays open
    CQFPHtmlDomNode* node = m_stack.back().node;
    m_stack.pop_back();
    m_dom->EndElement(node, m_state);
}

// A row belongs to the innermost open table: the row and cells still open there end, so
// "<tr><td>a<tr>" starts the second row beside the first rather than inside its cell.
void CLQQuiFormParserHtml::CloseAboveTable()
{
    auto table = std::find_if(m_stack.rbegin(), m_stack.rend(), [](const CQFPHtmlControl& open) {
        return open.node->GetElement() == HtmlElement::kTable;
    });
    if (table == m_stack.rend())
        return;
    // The distance is taken once, before closing pops entries and invalidates the iterators. With
    // body, table, tr and td open it is 2, so td and tr end and the table stays.
    for (auto above = table - m_stack.rbegin(); above > 0; --above)
        CloseInnermost();
}

void CLQQuiFormParserHtml::OpenElement(const char* name, IBDPropBag* attributes, bool mayStayOpen)
{
    if (!m_dom || m_stack.empty())
        return;
    const int32_t element = m_semantic->FindElement(name);
    if (element == HtmlElement::kNone)
        return;
    if (m_stack.back().name == name)
        CloseInnermost(); // a new "li" or "p" ends the open one
    if (element == HtmlElement::kTr)
        CloseAboveTable();
    const bool stays = mayStayOpen && CQFPHtmlSemantic::IsContainer(element);
    // The body takes one slot, so a size of 257 means 256 elements are open. Elements that do not
    // stay open are still built at the limit.
    if (stays && m_stack.size() > kOpenLimit)
        return;
    CQFPHtmlDomNode* node = m_dom->BuildElement(element, attributes, TextParent(), m_state);
    // For html and body tags BuildElement answers the body, which is on the stack already and must
    // not be pushed twice.
    if (node == nullptr || !stays || node == m_dom->GetBody())
        return;
    m_stack.push_back(CQFPHtmlControl{node, name});
}

void CLQQuiFormParserHtml::OnElementBegin(const char* name, IBDPropBag* attributes)
{
    OpenElement(name, attributes, true);
}

void CLQQuiFormParserHtml::OnEmptyElement(const char* name, IBDPropBag* attributes)
{
    OpenElement(name, attributes, false);
}

void CLQQuiFormParserHtml::OnElementEnd(const char* name)
{
    // Only the innermost element can be ended, whatever the case of the tag; an end tag with
    // another name is ignored.
    if (m_dom && m_stack.size() > 1 && StrEqualNoCase(m_stack.back().name.c_str(), name))
        CloseInnermost();
}

void CLQQuiFormParserHtml::OnText(const char* text, int32_t raw)
{
    if (!m_dom || m_stack.empty() || text == nullptr || *text == '\0')
        return;
    CQFPHtmlDomNode* parent = TextParent();
    const int32_t element = parent->GetElement();
    // Raw, style and script text keeps its blanks and line breaks.
    if (raw != 0 || element == HtmlElement::kStyle || element == HtmlElement::kScript) {
        m_dom->BuildText(parent, text, m_state);
        return;
    }
    m_dom->BuildText(parent, TrimHtmlText(text, m_state.spacePending).c_str(), m_state);
}
