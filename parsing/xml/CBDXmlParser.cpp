#include "parsing/xml/CBDXmlParser.h"

#include <cstring>

#include "parsing/interpret/InterpretValues.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "parsing/xml/CBDXmlRule.h"

// note [XML token places]
//
// The scanner cuts text the same way everywhere, so a token tells what its characters are,
// not what they mean where they stand. The parser follows where the scan is and hands the
// grammar what each token is there:
//
//   | place       | what the grammar gets                                                |
//   | Content     | "=", ">", "/>", "?>" and quotes as character data (echar)            |
//   | Markup      | tokens that join into a name as one name token: names may hold bytes |
//   |             | from 0x80 up, which the scanner reads as echar                       |
//   | Quoted      | "=", ">", "/>", "?>" and the other quote as character data           |
//   | Target      | as Markup, for the target right after "<?"                           |
//   | Instruction | every token up to "?>" as character data, comments too; "<?" is "<"  |
//   |             | and a "?" held back: with a ">" after it, it ends the instruction    |
//   | Declaration | "<?xml", held: a name right after it makes it "<?" and a target that |
//   |             | begins with those letters ("xml-stylesheet"), anything else makes it |
//   |             | a declaration. The scan stops at "<?x" or "<?xm" when no "l" follows |
//   |             | (it never backs up): those letters begin an instruction's target     |
//   | Subset      | nothing: the internal subset of a document type line, from "[" to    |
//   |             | the "]" outside its declarations and their quoted literals           |
//   | SubsetEnd   | nothing for blanks, then the line's ">"                              |
//
// Openers ("<", "</", "<!", "<?", "<?xml") lead from Content into markup, closers (">",
// "/>", "?>") back to Content. Every other token goes on as it is, and so does every token
// of a document the grammar took without the places: its calls stay as they were.
// Comments go nowhere, except in an instruction, whose text they are. What is held back at
// the end of the input goes on as it is.

namespace {

// A column no table has: the LR robot stops at it with a syntax error.
constexpr int32_t kNoColumn = -1;

bool IsNameStartByte(uint8_t byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' || byte == ':' ||
           byte >= 0x80;
}

bool IsNameByte(uint8_t byte)
{
    return IsNameStartByte(byte) || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.';
}

// Whether the text holds a NUL. Tokens are a few bytes: a loop, without the library call.
bool HoldsNul(const char* text, int32_t length)
{
    for (int32_t k = 0; k < length; ++k) {
        if (text[k] == '\0')
            return true;
    }
    return false;
}

// Whether the letters held after "<?" are the whole "xml": the scan may stop at "<?x" or
// "<?xm", and those letters begin an instruction's target instead.
bool HoldsWholeXmlName(const std::string& held)
{
    return held.size() >= 3;
}

// Whether the token's text goes on with the name held, or begins one when none is.
bool JoinsName(const std::string& held, const char* text, int32_t length)
{
    if (length <= 0 || (held.empty() && !IsNameStartByte(static_cast<uint8_t>(text[0]))))
        return false;
    for (int32_t k = 0; k < length; ++k) {
        if (!IsNameByte(static_cast<uint8_t>(text[k])))
            return false;
    }
    return true;
}

} // namespace

CBDXmlParser::CBDXmlParser(IBDXml* document, CBDXmlRobot* robot, IBDXmlNotifier* notifier)
    : CLQInterpretBase(robot), m_document(document), m_notifier(notifier)
{
    SetValueFreer(CBDXmlRule::FreeValue);
}

bool CBDXmlParser::PutToken(int32_t token, const char* text, int32_t length)
{
    // XML holds no NUL, and the reports carry texts only up to one: reading on would
    // report a token cut short.
    if (HoldsNul(text, length)) {
        PutToken(kNoColumn, 0);
        return true;
    }
    switch (m_place) {
    case Place::Content:
        PutInContent(token, text, length);
        break;
    case Place::Markup:
        PutInMarkup(token, text, length);
        break;
    case Place::Quoted:
        PutInQuoted(token, text, length);
        break;
    case Place::Target:
        PutInTarget(token, text, length);
        break;
    case Place::Instruction:
        PutInInstruction(token, text, length);
        break;
    case Place::Declaration:
        PutInDeclaration(token, text, length);
        break;
    case Place::Subset:
        PutInSubset(token, text, length);
        break;
    case Place::SubsetEnd:
        PutInSubsetEnd(token, text, length);
        break;
    }
    return true;
}

void CBDXmlParser::PutInContent(int32_t token, const char* text, int32_t length)
{
    switch (token) {
    case CBDXmlRobot::kComment:
        return;
    case CBDXmlRobot::kLtag:
    case CBDXmlRobot::kLendtag:
        EnterMarkup(false);
        break;
    case CBDXmlRobot::kDoctype:
        EnterMarkup(true);
        break;
    case CBDXmlRobot::kLq:
        m_place = Place::Target;
        break;
    case CBDXmlRobot::kDecal:
        m_place = Place::Declaration;
        m_heldName.assign(text + 2, static_cast<size_t>(length - 2)); // the letters after "<?"
        return;
    case CBDXmlRobot::kRtag:
    case CBDXmlRobot::kRendtag:
    case CBDXmlRobot::kRq:
    case CBDXmlRobot::kEqual:
    case CBDXmlRobot::kQuote:
        Feed(CBDXmlRobot::kEchar, text, length);
        return;
    default:
        break;
    }
    Feed(token, text, length);
}

void CBDXmlParser::PutInMarkup(int32_t token, const char* text, int32_t length)
{
    if (JoinsName(m_heldName, text, length)) {
        m_heldName.append(text, static_cast<size_t>(length));
        return;
    }
    FeedHeldName();
    switch (token) {
    case CBDXmlRobot::kComment:
        return;
    case CBDXmlRobot::kQuote:
        m_place = Place::Quoted;
        m_quote = text[0];
        break;
    case CBDXmlRobot::kRtag:
    case CBDXmlRobot::kRendtag:
    case CBDXmlRobot::kRq:
        m_place = Place::Content;
        break;
    case CBDXmlRobot::kEchar:
        if (m_doctype && text[0] == '[') {
            m_place = std::memchr(text + 1, ']', static_cast<size_t>(length - 1)) != nullptr
                          ? Place::SubsetEnd
                          : Place::Subset;
            m_quote = 0;
            m_inDeclaration = false;
            return;
        }
        break;
    default:
        break;
    }
    Feed(token, text, length);
}

void CBDXmlParser::PutInQuoted(int32_t token, const char* text, int32_t length)
{
    switch (token) {
    case CBDXmlRobot::kComment:
        return;
    case CBDXmlRobot::kQuote:
        if (text[0] != m_quote)
            break;
        m_place = Place::Markup;
        Feed(token, text, length);
        return;
    case CBDXmlRobot::kEqual:
    case CBDXmlRobot::kRtag:
    case CBDXmlRobot::kRendtag:
    case CBDXmlRobot::kRq:
        break;
    default:
        Feed(token, text, length);
        return;
    }
    Feed(CBDXmlRobot::kEchar, text, length);
}

void CBDXmlParser::PutInTarget(int32_t token, const char* text, int32_t length)
{
    if (JoinsName(m_heldName, text, length)) {
        m_heldName.append(text, static_cast<size_t>(length));
        return;
    }
    FeedHeldName();
    m_place = Place::Instruction;
    PutInInstruction(token, text, length);
}

void CBDXmlParser::PutInInstruction(int32_t token, const char* text, int32_t length)
{
    if (m_heldQuestion) {
        m_heldQuestion = false;
        if (token == CBDXmlRobot::kRtag) { // "<" then "?>": the instruction ends
            m_place = Place::Content;
            Feed(CBDXmlRobot::kRq, nullptr, 0);
            return;
        }
        Feed(CBDXmlRobot::kEchar, "?", 1);
    }
    switch (token) {
    case CBDXmlRobot::kLq:
        // The scan takes "<?" before "?>": the "?" may begin the instruction's end.
        Feed(CBDXmlRobot::kEchar, "<", 1);
        m_heldQuestion = true;
        return;
    case CBDXmlRobot::kRq:
        m_place = Place::Content;
        break;
    case CBDXmlRobot::kComment:
    case CBDXmlRobot::kLtag:
    case CBDXmlRobot::kLendtag:
    case CBDXmlRobot::kDecal:
    case CBDXmlRobot::kDoctype:
    case CBDXmlRobot::kRtag:
    case CBDXmlRobot::kRendtag:
    case CBDXmlRobot::kEqual:
    case CBDXmlRobot::kQuote:
    case CBDXmlRobot::kCdata:
        Feed(CBDXmlRobot::kEchar, text, length);
        return;
    default:
        break;
    }
    Feed(token, text, length);
}

void CBDXmlParser::PutInDeclaration(int32_t token, const char* text, int32_t length)
{
    if (JoinsName(m_heldName, text, length)) {
        Feed(CBDXmlRobot::kLq, nullptr, 0);
        m_heldName.append(text, static_cast<size_t>(length));
        m_place = Place::Target;
        return;
    }
    if (!HoldsWholeXmlName(m_heldName)) {
        Feed(CBDXmlRobot::kLq, nullptr, 0);
        m_place = Place::Target;
        PutInTarget(token, text, length);
        return;
    }
    m_heldName.clear();
    Feed(CBDXmlRobot::kDecal, nullptr, 0);
    EnterMarkup(false);
    PutInMarkup(token, text, length);
}

void CBDXmlParser::PutInSubset(int32_t token, const char* text, int32_t length)
{
    if (m_quote != 0) {
        if (token == CBDXmlRobot::kQuote && text[0] == m_quote)
            m_quote = 0;
        return;
    }
    switch (token) {
    case CBDXmlRobot::kQuote:
        if (m_inDeclaration)
            m_quote = text[0];
        break;
    case CBDXmlRobot::kLtag:
    case CBDXmlRobot::kLendtag:
    case CBDXmlRobot::kLq:
    case CBDXmlRobot::kDecal:
    case CBDXmlRobot::kDoctype:
        m_inDeclaration = true;
        break;
    case CBDXmlRobot::kRtag:
    case CBDXmlRobot::kRendtag:
    case CBDXmlRobot::kRq:
        m_inDeclaration = false;
        break;
    case CBDXmlRobot::kEchar:
        if (!m_inDeclaration && std::memchr(text, ']', static_cast<size_t>(length)) != nullptr)
            m_place = Place::SubsetEnd;
        break;
    default:
        break;
    }
}

void CBDXmlParser::PutInSubsetEnd(int32_t token, const char* text, int32_t length)
{
    switch (token) {
    case CBDXmlRobot::kSp:
    case CBDXmlRobot::kComment:
        return;
    default:
        EnterMarkup(true);
        PutInMarkup(token, text, length);
        return;
    }
}

void CBDXmlParser::Feed(int32_t token, const char* text, int32_t length)
{
    if ((token >= CBDXmlRobot::kDecal && token <= CBDXmlRobot::kRendtag) || token == CBDXmlRobot::kQuote ||
        token == CBDXmlRobot::kEqual)
        PutToken(token, 0);
    else
        PutToken(token, CopyTokenText(text, length));
}

void CBDXmlParser::FeedHeldName()
{
    if (m_heldName.empty())
        return;
    Feed(CBDXmlRobot::kName, m_heldName.data(), static_cast<int32_t>(m_heldName.size()));
    m_heldName.clear();
}

void CBDXmlParser::EnterMarkup(bool doctype)
{
    m_place = Place::Markup;
    m_doctype = doctype;
}

void CBDXmlParser::OnInputEnd()
{
    if (m_place == Place::Declaration && HoldsWholeXmlName(m_heldName)) {
        Feed(CBDXmlRobot::kDecal, nullptr, 0);
    } else {
        if (m_place == Place::Declaration)
            Feed(CBDXmlRobot::kLq, nullptr, 0); // "<?x" or "<?xm" at the end: a target
        FeedHeldName();
    }
    if (m_heldQuestion)
        Feed(CBDXmlRobot::kEchar, "?", 1);
    m_heldName.clear();
    m_heldQuestion = false;
    m_place = Place::Content;
    m_quote = 0;
    m_doctype = false;
    m_inDeclaration = false;
}

void CBDXmlParser::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    PutToken(kNoColumn, 0);
}

bool CBDXmlParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                            uintptr_t, int32_t)
{
    const CBDXmlRule* rule = CBDXmlRule::Find(productionId);
    return rule == nullptr || rule->Apply(tree, node, m_document, m_notifier);
}
