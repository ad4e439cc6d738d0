#include "parsing/xml/CBDXmlParser.h"

#include <cstring>

#include "common/text/LQUnicode.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/tree/CSyntaxTreeNode.h"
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
//   |             | from 0x80 up, which the scanner reads as echar. Blank runs nowhere:  |
//   |             | the grammar takes every token of a tag with or without one before it |
//   |             | (a document type line keeps them: its name follows its opener)       |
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

// note [XML text runs]
//
// Character data comes from the scanner as many tokens: words, numbers, references,
// punctuation and blank runs. The grammar would join them one by one into a text; the
// parser joins them itself, in Content, Quoted and Instruction, and hands the grammar one
// token for the whole run when the token after it comes:
//
//   | run          | before                              | what the grammar gets        |
//   | has words    | anything                            | one echar with the run's text |
//   | blanks alone | a token, in Content                 | nothing: the grammar drops a  |
//   |              |                                     | blank run before markup       |
//   | blanks alone | a token elsewhere, the end, a fault | one sp with the run's text    |
//
// The grammar makes the same text of the tokens one by one, so the reports are the same;
// a run that a fault ends still goes on first, so that what it completes is reported as
// before. A quoted value holds its opening quote back: closed on its own quote with words
// or nothing in it, it goes on as one qvalue token with the run's text, the grammar's
// value whole; with blanks alone, or when a token ends the run inside the value, the quote
// goes on first and the rest as above. In an attribute value (Quoted, outside a document
// type line) literal tabs and line breaks join the run as spaces, a CR LF pair as one, and
// a character reference as the character it names; a reference that names no XML
// character stays as written.

namespace {

// A column no table has: the LR robot stops at it with a syntax error.
constexpr int32_t kNoColumn = -1;

// The parser asks these of every token and of every byte of a name: tables, not chains of
// tests whose way changes from one token to the next.
constexpr uint32_t TokenBit(int32_t token)
{
    return uint32_t{1} << token;
}

bool IsInSet(uint32_t set, int32_t token)
{
    return static_cast<uint32_t>(token) < 32 && ((set >> token) & 1) != 0;
}

// The tokens whose machine takes a NUL byte: those of character runs, references, comments
// and sections, whose classes exclude only some markup characters.
constexpr uint32_t kMayHoldNul = TokenBit(CBDXmlRobot::kEchar) | TokenBit(CBDXmlRobot::kRef) |
                                 TokenBit(CBDXmlRobot::kPeref) | TokenBit(CBDXmlRobot::kDecref) |
                                 TokenBit(CBDXmlRobot::kHexref) | TokenBit(CBDXmlRobot::kComment) |
                                 TokenBit(CBDXmlRobot::kCdata);

// The tokens the grammar takes as character data ("chars").
constexpr uint32_t kWordTokens = TokenBit(CBDXmlRobot::kName) | TokenBit(CBDXmlRobot::kNum) |
                                 TokenBit(CBDXmlRobot::kRef) | TokenBit(CBDXmlRobot::kPeref) |
                                 TokenBit(CBDXmlRobot::kDecref) | TokenBit(CBDXmlRobot::kHexref) |
                                 TokenBit(CBDXmlRobot::kEchar) | TokenBit(CBDXmlRobot::kSpecial);

// The tokens that are words of character data in content, closers and quotes among them.
constexpr uint32_t kContentWords = kWordTokens | TokenBit(CBDXmlRobot::kRtag) |
                                   TokenBit(CBDXmlRobot::kRendtag) | TokenBit(CBDXmlRobot::kRq) |
                                   TokenBit(CBDXmlRobot::kEqual) | TokenBit(CBDXmlRobot::kQuote);

enum NameByte : uint8_t
{
    kNameStart = 1, // may begin a name
    kNamePart = 2,  // may stand in a name
};

struct NameBytes
{
    uint8_t classes[256] = {};
};

constexpr NameBytes MakeNameBytes()
{
    NameBytes table;
    for (int byte = 0; byte < 256; ++byte) {
        const bool start = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' ||
                           byte == ':' || byte >= 0x80;
        const bool part = start || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.';
        table.classes[byte] = static_cast<uint8_t>((start ? kNameStart : 0) | (part ? kNamePart : 0));
    }
    return table;
}

constexpr NameBytes kNameBytes = MakeNameBytes();

bool IsNameStartByte(uint8_t byte)
{
    return (kNameBytes.classes[byte] & kNameStart) != 0;
}

bool IsNameByte(uint8_t byte)
{
    return (kNameBytes.classes[byte] & kNamePart) != 0;
}

// Whether the text holds a NUL. Most tokens are a few bytes: a loop, without the library
// call; character data and blank runs can be long.
bool HoldsNul(const char* text, int32_t length)
{
    constexpr int32_t kLongToken = 16;
    if (length >= kLongToken)
        return std::memchr(text, '\0', static_cast<size_t>(length)) != nullptr;
    for (int32_t k = 0; k < length; ++k) {
        if (text[k] == '\0')
            return true;
    }
    return false;
}

bool MayHoldNul(int32_t token)
{
    return IsInSet(kMayHoldNul, token);
}

bool IsWordToken(int32_t token)
{
    return IsInSet(kWordTokens, token);
}

bool IsXmlCharacter(uint32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code < kBeyondCodePoints);
}

// The code point of a whole character reference ("&#" digits ";" or "&#x" hex digits
// ";"); kBeyondCodePoints when the text is none, or names no XML character.
uint32_t ReferencedCharacter(const char* text, int32_t length)
{
    if (length < 4 || text[0] != '&' || text[1] != '#' || text[length - 1] != ';')
        return kBeyondCodePoints;
    const bool hexadecimal = text[2] == 'x' || text[2] == 'X';
    const int32_t first = hexadecimal ? 3 : 2;
    if (first >= length - 1)
        return kBeyondCodePoints;
    const uint32_t code =
        ReadCodePointDigits(text + first, static_cast<size_t>(length - 1 - first), hexadecimal);
    return IsXmlCharacter(code) ? code : kBeyondCodePoints;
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
    : CLQInterpretBase(robot), m_document(document), m_notifier(notifier),
      m_reports(document != nullptr || notifier != nullptr)
{
    SetValueFreer(CBDXmlRule::FreeValue);
}

bool CBDXmlParser::PutToken(int32_t token, const char* text, int32_t length)
{
    // XML holds no NUL, and the reports carry texts only up to one: reading on would
    // report a token cut short.
    if (MayHoldNul(token) && HoldsNul(text, length)) {
        FeedRun(RunEnd::Stop);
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
    if (IsInSet(kContentWords, token)) {
        m_runHasWords = true;
        AddToRun(text, length);
        return;
    }
    if (token == CBDXmlRobot::kSp) {
        AddToRun(text, length);
        return;
    }
    if (token == CBDXmlRobot::kComment)
        return;
    FeedRun(RunEnd::Token);
    switch (token) {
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
    default:
        break;
    }
    Feed(token, text, length);
}

void CBDXmlParser::PutInMarkup(int32_t token, const char* text, int32_t length)
{
    // The scanner's names are names through and through.
    if (token == CBDXmlRobot::kName || JoinsName(m_heldName, text, length)) {
        m_heldName.append(text, static_cast<size_t>(length));
        return;
    }
    FeedHeldName();
    switch (token) {
    case CBDXmlRobot::kComment:
        return;
    case CBDXmlRobot::kSp:
        // In a tag every blank run stands before a token that the grammar takes with or
        // without it. A document type line's name must follow its opener directly.
        if (!m_doctype)
            return;
        break;
    case CBDXmlRobot::kQuote:
        // Held back: see note [XML text runs].
        m_place = Place::Quoted;
        m_quote = text[0];
        m_quoteHeld = true;
        return;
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
    case CBDXmlRobot::kSp:
        if (m_doctype)
            AddToRun(text, length);
        else
            AddValueBlanks(text, length);
        return;
    case CBDXmlRobot::kQuote:
        if (text[0] != m_quote)
            break;
        m_place = Place::Markup;
        if (m_quoteHeld && (m_runHasWords || m_run.empty())) {
            m_quoteHeld = false;
            Feed(CBDXmlRobot::kQuotedValue, m_run.data(), static_cast<int32_t>(m_run.size()));
            m_run.clear();
            m_runHasWords = false;
            return;
        }
        FeedRun(RunEnd::Token);
        Feed(token, text, length);
        return;
    case CBDXmlRobot::kEqual:
    case CBDXmlRobot::kRtag:
    case CBDXmlRobot::kRendtag:
    case CBDXmlRobot::kRq:
        break;
    case CBDXmlRobot::kDecref:
    case CBDXmlRobot::kHexref:
        m_runHasWords = true;
        if (m_doctype)
            AddToRun(text, length);
        else
            AddValueReference(text, length);
        return;
    default:
        if (IsWordToken(token))
            break;
        FeedRun(RunEnd::Token);
        Feed(token, text, length);
        return;
    }
    m_runHasWords = true;
    AddToRun(text, length);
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
            FeedRun(RunEnd::Token);
            m_place = Place::Content;
            Feed(CBDXmlRobot::kRq, nullptr, 0);
            return;
        }
        AddToRun("?", 1);
    }
    switch (token) {
    case CBDXmlRobot::kLq:
        // The scan takes "<?" before "?>": the "?" may begin the instruction's end.
        m_runHasWords = true;
        AddToRun("<", 1);
        m_heldQuestion = true;
        return;
    case CBDXmlRobot::kRq:
        FeedRun(RunEnd::Token);
        m_place = Place::Content;
        Feed(token, text, length);
        return;
    case CBDXmlRobot::kSp:
        AddToRun(text, length);
        return;
    default:
        // Markup, comments and sections are the instruction's text like its words.
        m_runHasWords = true;
        AddToRun(text, length);
        return;
    }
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
    // Without receivers the texts would only be copied, joined and freed: the grammar's
    // verdict depends on the tokens alone.
    if (!m_reports || (token >= CBDXmlRobot::kDecal && token <= CBDXmlRobot::kRendtag) ||
        token == CBDXmlRobot::kQuote || token == CBDXmlRobot::kEqual)
        PutToken(token, 0);
    else
        PutToken(token, CopyTokenText(text, length));
}

void CBDXmlParser::AddToRun(const char* text, int32_t length)
{
    m_run.append(text, static_cast<size_t>(length));
}

void CBDXmlParser::AddValueBlanks(const char* text, int32_t length)
{
    for (int32_t k = 0; k < length; ++k) {
        if (text[k] == '\r' && k + 1 < length && text[k + 1] == '\n')
            continue; // a CR LF pair is one line break
        m_run.push_back(' ');
    }
}

void CBDXmlParser::AddValueReference(const char* text, int32_t length)
{
    const uint32_t code = ReferencedCharacter(text, length);
    // An ampersand made of a reference would begin a reference of its own for whoever
    // decodes the entity references left in the value: it stays as written.
    if (code == kBeyondCodePoints || code == '&')
        AddToRun(text, length);
    else
        AppendUtf8(code, m_run);
}

void CBDXmlParser::FeedRun(RunEnd end)
{
    if (m_quoteHeld) {
        m_quoteHeld = false;
        Feed(CBDXmlRobot::kQuote, nullptr, 0);
    }
    if (m_run.empty())
        return;
    if (m_runHasWords)
        Feed(CBDXmlRobot::kEchar, m_run.data(), static_cast<int32_t>(m_run.size()));
    else if (end == RunEnd::Stop || m_place != Place::Content)
        Feed(CBDXmlRobot::kSp, m_run.data(), static_cast<int32_t>(m_run.size()));
    m_run.clear();
    m_runHasWords = false;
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
    if (m_heldQuestion) {
        m_runHasWords = true;
        AddToRun("?", 1);
    }
    FeedRun(RunEnd::Stop);
    if (m_place == Place::Declaration && HoldsWholeXmlName(m_heldName)) {
        Feed(CBDXmlRobot::kDecal, nullptr, 0);
    } else {
        if (m_place == Place::Declaration)
            Feed(CBDXmlRobot::kLq, nullptr, 0); // "<?x" or "<?xm" at the end: a target
        FeedHeldName();
    }
    m_heldName.clear();
    m_heldQuestion = false;
    m_quoteHeld = false;
    m_place = Place::Content;
    m_quote = 0;
    m_doctype = false;
    m_inDeclaration = false;
}

void CBDXmlParser::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    FeedRun(RunEnd::Stop);
    PutToken(kNoColumn, 0);
}

void CBDXmlParser::OnFreeNode(ISyntaxTree* tree, CSyntaxTreeNode* node, uintptr_t value1, uintptr_t value2)
{
    if (node->m_tokenValue != 0 && node->m_tokenValue != -1)
        CLQInterpretBase::OnFreeNode(tree, node, value1, value2);
}

bool CBDXmlParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                            uintptr_t, int32_t)
{
    // The rules only move values towards the reports, and no rule refuses a reduction.
    if (!m_reports)
        return true;
    const CBDXmlRule* rule = CBDXmlRule::Find(productionId);
    return rule == nullptr || rule->Apply(tree, node, m_document, m_notifier);
}
