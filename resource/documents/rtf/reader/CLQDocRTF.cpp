#include "resource/documents/rtf/reader/CLQDocRTF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "GP/IGPDocument.h"
#include "LEX/ISyntaxTree.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "resource/documents/CLQDocument.h"
#include "resource/documents/rtf/data/CRtfDataObject.h"
#include "resource/documents/rtf/data/CRtfDataPicture.h"
#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/model/CRtfObjHeader.h"
#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/reader/CRtfRobot.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

// note [RTF tokens]
//
// Token values: a control word gives its number, a control symbol and an escaped character
// the character after the backslash, numbers, texts, hexadecimal characters and line breaks
// a malloc'd text, a finished data object its address. Text pieces and joined runs hold
// texts too; a joined run keeps its length in the node's aux value and its buffer grows by
// doubling, so a run of many pieces is joined in linear time. The value freer frees the
// texts and deletes a data object the grammar never took.
//
// The scan is ended when the stream ends, so the token the scanner holds back until the
// next character (the last text run, the final group end) is reported.
//
// note [RTF Unicode]
// "u" writes a character as a UTF-16 unit, a signed 16-bit decimal number (-32768..65535
// are taken, negative ones plus 65536), followed by the group's "uc" characters (1 by
// default; a group takes its count from the one around it) for readers that do not know
// the word. The handler in force takes the character as UTF-8 and the fallback is passed
// over: the characters of text pieces and escapes, one each, and a hexadecimal character
// as one, until a control word or symbol or a brace ends it. A handler that takes no
// Unicode text hears the fallback as it always did. Two units of a surrogate pair give one
// character, even with the first's fallback between them; a unit that is half of a pair
// alone, or beyond 16 bits, gives the replacement character U+FFFD, and unit 0 nothing.
// The scanner reads hexadecimal letters after the digits into the word's number: they are
// the fallback's first characters, and the delimiter after them is text, not the word's.

namespace {

constexpr char kRtfTag[] = "{\\rtf";
constexpr int32_t kRtfTagLength = 5;

bool IsRtfDelimiter(uint8_t byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

constexpr uint32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-16 unit of a "u" word's number text (an optional minus sign and decimal digits,
// which *end is set past), kReplacementCharacter for a number beyond 16 bits, or -1 when
// the text holds no digits.
int64_t ReadUnicodeUnit(const char* text, const char** end)
{
    const char* at = text;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    int64_t value = 0;
    const char* digits = at;
    for (; *at >= '0' && *at <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (*at - '0'), int64_t{1} << 20); // saturates, far past 16 bits
    *end = at;
    if (at == digits)
        return -1;
    if (negative)
        value = -value;
    if (value < -32768 || value > 65535)
        return kReplacementCharacter;
    return value < 0 ? value + 65536 : value;
}

// A text piece or run keeps this plus its length in its aux value: the parsing robot clears
// a node's production number once it was reported, so the aux value tells what it holds.
constexpr int64_t kRtfRunMark = int64_t{1} << 40;

bool HoldsRtfText(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t aux = tree->GetAuxValue(node);
    if (aux >= kRtfRunMark)
        return true;
    if (aux != -1 || tree->GetProductionId(node) != -1)
        return false;
    switch (tree->GetColumn(node)) {
    case CRtfRobot::kNumber:
    case CRtfRobot::kText:
    case CRtfRobot::kLineBreak:
    case CRtfRobot::kHexChar:
        return true;
    default:
        return false;
    }
}

// Marks the node as holding the text of the value, of the length.
void SetRtfRun(ISyntaxTree* tree, CSyntaxTreeNode* node, int64_t value, size_t length)
{
    tree->SetTokenValue(node, value);
    tree->SetAuxValue(node, kRtfRunMark + static_cast<int64_t>(length));
}

// The length of the text a node holds.
size_t RtfRunLength(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t aux = tree->GetAuxValue(node);
    if (aux >= kRtfRunMark)
        return static_cast<size_t>(aux - kRtfRunMark);
    return std::strlen(ValueTextOrEmpty(tree->GetTokenValue(node)));
}

bool HoldsRtfData(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    return tree->GetAuxValue(node) == -1 && tree->GetProductionId(node) == -1 &&
           tree->GetColumn(node) == CRtfRobot::kObject;
}

void DeleteRtfDataValue(int64_t value)
{
    if (value != 0 && value != -1)
        delete reinterpret_cast<CRtfData*>(static_cast<uintptr_t>(value));
}

void FreeRtfValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    if (HoldsRtfText(tree, node))
        FreeValueText(tree->GetTokenValue(node));
    else if (HoldsRtfData(tree, node))
        DeleteRtfDataValue(tree->GetTokenValue(node));
}

// The buffer size a joined run of the length keeps: a power of two, at least 16.
size_t RtfRunCapacity(size_t length)
{
    size_t capacity = 16;
    while (capacity < length + 1)
        capacity *= 2;
    return capacity;
}

} // namespace

CLQDocRTF::CLQDocRTF(CLQInterpretRobotRef* robot) : CLQDocScanned(robot)
{
    SetValueFreer(FreeRtfValue);
}

CLQDocRTF::~CLQDocRTF()
{
    ReleaseRobots(); // before the robot whose scanner and analysis they use
}

CRtfRobot* CLQDocRTF::GetRtfRobot() const
{
    return static_cast<CRtfRobot*>(m_robot);
}

CLQDocBase* CLQDocRTF::CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t*, int32_t)
{
    const int32_t at = FindTag(head, headLength, kRtfTag, kRtfTagLength, IsRtfDelimiter);
    if (at < 0)
        return nullptr;
    const int32_t remaining = headLength - at;
    CLQDocRTF* reader = new (std::nothrow) CLQDocRTF(m_robotRef.Get());
    if (reader == nullptr)
        return nullptr;
    const char* path = GetStreamPath();
    reader->m_streamPath = path != nullptr ? path : "";
    reader->m_document = MakeRef<CLQDocument>();
    reader->m_root.reset(new (std::nothrow) CRtfFile());
    if (!reader->m_document || !reader->m_root) {
        reader->Release();
        return nullptr;
    }
    reader->Scan(head + at, remaining);
    return reader;
}

void CLQDocRTF::DropToken(int32_t kind, int64_t value)
{
    switch (kind) {
    case CRtfRobot::kNumber:
    case CRtfRobot::kText:
    case CRtfRobot::kLineBreak:
    case CRtfRobot::kHexChar:
        FreeValueText(value);
        break;
    case CRtfRobot::kObject:
        DeleteRtfDataValue(value);
        break;
    default:
        break;
    }
}

bool CLQDocRTF::PutToken(int32_t token, const char* text, int32_t length)
{
    HandleToken(token, text != nullptr ? text : "", text != nullptr && length > 0 ? length : 0);
    return true;
}

void CLQDocRTF::StartData(bool picture)
{
    const char* path = m_streamPath.c_str();
    const int32_t number = m_dataCount;
    if (m_dataCount < INT32_MAX)
        ++m_dataCount;
    if (picture)
        m_data.reset(new (std::nothrow) CRtfDataPicture(path, number));
    else
        m_data.reset(new (std::nothrow) CRtfDataObject(path, number));
}

void CLQDocRTF::HandleToken(int32_t token, const char* text, int32_t length)
{
    if (m_data) {
        m_data->Feed(token, text, length);
        if (token == CRtfRobot::kGroupEnd) {
            m_data->Finish();
            PutToken(CRtfRobot::kObject, static_cast<int64_t>(reinterpret_cast<uintptr_t>(m_data.release())));
            PutToken(CRtfRobot::kGroupEnd, 0);
        }
        return;
    }
    switch (token) {
    case CRtfRobot::kCtrlWord: {
        const char* name = text + 1;
        int32_t nameLength = length > 0 ? length - 1 : 0;
        const bool delimited = nameLength > 0 && IsRtfDelimiter(static_cast<uint8_t>(name[nameLength - 1]));
        if (delimited)
            --nameLength;
        const int32_t number = GetRtfRobot()->FindControlWord(name, nameLength);
        if (m_picture)
            m_delimiter = delimited;
        if (number == kRtfWordPict)
            m_picture = true;
        if (number == kRtfWordObjdata)
            StartData(false);
        PutToken(token, int64_t{number});
        if (delimited)
            PutToken(CRtfRobot::kSplit, 0);
        return;
    }
    case CRtfRobot::kCtrlSymbol:
    case CRtfRobot::kEscape:
        PutToken(token, int64_t{length > 1 ? static_cast<uint8_t>(text[1]) : 0});
        return;
    case CRtfRobot::kNumber:
    case CRtfRobot::kText:
    case CRtfRobot::kLineBreak:
        if (m_picture && m_delimiter && token != CRtfRobot::kLineBreak) {
            m_picture = false;
            m_delimiter = false;
            StartData(true);
            if (m_data) {
                HandleToken(token, text, length); // the picture's first data
                return;
            }
        }
        if (m_picture && token != CRtfRobot::kLineBreak)
            m_delimiter = length > 0 && IsRtfDelimiter(static_cast<uint8_t>(text[length - 1]));
        PutToken(token, CopyTokenText(text, length));
        return;
    case CRtfRobot::kHexChar: {
        if (length != 4)
            return;
        const char byte[2] = {static_cast<char>((HexDigitValue(text[2]) << 4) | HexDigitValue(text[3])),
                              '\0'};
        PutToken(token, CopyTokenText(byte, 1));
        return;
    }
    default:
        PutToken(token, 0);
        return;
    }
}

CRtfObject* CLQDocRTF::GetTopHandler() const
{
    return m_groups.empty() ? nullptr : m_groups.back().GetHandler();
}

void CLQDocRTF::OnControlWordNode(ISyntaxTree* tree, CSyntaxTreeNode* word, CSyntaxTreeNode* number,
                                  bool destination)
{
    if (m_groups.empty() || word == nullptr)
        return;
    char* parameter = number != nullptr ? ValueText(tree->GetTokenValue(number)) : nullptr;
    const std::string raw = parameter != nullptr ? parameter : "";
    if (parameter != nullptr) {
        const size_t parameterLength = std::strlen(parameter);
        if (parameterLength > 0 && IsRtfDelimiter(static_cast<uint8_t>(parameter[parameterLength - 1])))
            parameter[parameterLength - 1] = '\0';
    }
    const auto wordNumber = static_cast<int32_t>(tree->GetTokenValue(word));
    if (wordNumber != kRtfWordU)
        EndFallback();
    CRtfObject* below = m_groups.size() >= 2 ? m_groups[m_groups.size() - 2].GetHandler() : nullptr;
    m_groups.back().OnControlWord(m_document.Get(), m_root.get(), below, wordNumber, parameter, destination);
    if (wordNumber == kRtfWordU)
        OnUnicodeWord(parameter != nullptr ? raw.c_str() : nullptr);
}

// See note [RTF Unicode].
void CLQDocRTF::OnUnicodeWord(const char* raw)
{
    m_fallbackLeft = 0;
    CRtfObject* handler = GetTopHandler();
    const char* rest = nullptr;
    const int64_t unit = raw != nullptr ? ReadUnicodeUnit(raw, &rest) : -1;
    if (handler == nullptr || !handler->TakesUnicodeText() || unit < 0) {
        FlushHighSurrogate();
        return;
    }
    if (IsHighSurrogate(static_cast<uint32_t>(unit))) {
        FlushHighSurrogate();
        m_highSurrogate = static_cast<uint32_t>(unit);
    } else if (IsLowSurrogate(static_cast<uint32_t>(unit))) {
        const uint32_t high = std::exchange(m_highSurrogate, 0u);
        AppendUnicode(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (static_cast<uint32_t>(unit) - 0xDC00)
                                : kReplacementCharacter);
    } else {
        FlushHighSurrogate();
        if (unit != 0)
            AppendUnicode(static_cast<uint32_t>(unit));
    }
    m_fallbackLeft = m_groups.back().GetUnicodeSkip();
    std::string after = rest;
    if (after.size() == 1 && IsRtfDelimiter(static_cast<uint8_t>(after[0])))
        after.clear(); // the word's own delimiter
    after.resize(SkipFallback(after.data(), after.size()));
    if (!after.empty()) {
        FlushHighSurrogate();
        handler->OnText(m_document.Get(), m_root.get(), after.c_str());
    }
}

void CLQDocRTF::AppendUnicode(uint32_t code)
{
    std::string text;
    AppendUtf8(code, text);
    if (CRtfObject* handler = GetTopHandler())
        handler->OnUnicodeText(m_document.Get(), m_root.get(), text.c_str());
}

void CLQDocRTF::EndFallback()
{
    m_fallbackLeft = 0;
    FlushHighSurrogate();
}

void CLQDocRTF::FlushHighSurrogate()
{
    if (std::exchange(m_highSurrogate, 0u) != 0)
        AppendUnicode(kReplacementCharacter);
}

size_t CLQDocRTF::SkipFallback(char* text, size_t length)
{
    const size_t skipped = std::min(length, static_cast<size_t>(m_fallbackLeft));
    if (skipped == 0)
        return length;
    m_fallbackLeft -= static_cast<int32_t>(skipped);
    std::memmove(text, text + skipped, length - skipped + 1);
    return length - skipped;
}

void CLQDocRTF::JoinText(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const SyntaxChildren children(node);
    CSyntaxTreeNode* run = children.Get(0);
    CSyntaxTreeNode* piece = children.GetCount() == 2 ? children.Get(1) : nullptr;
    char* runText = ValueText(tree->GetTokenValue(run));
    if (runText == nullptr)
        return;
    const size_t runLength = RtfRunLength(tree, run);
    const char* pieceText = piece != nullptr ? ValueTextOrEmpty(tree->GetTokenValue(piece)) : "";
    const size_t pieceLength = piece != nullptr ? RtfRunLength(tree, piece) : 0;
    const size_t joined = runLength + pieceLength;
    // A run of one piece gets its doubling buffer; a longer one grows when it is full.
    if (piece == nullptr || RtfRunCapacity(runLength) < joined + 1) {
        char* grown = static_cast<char*>(std::realloc(runText, RtfRunCapacity(joined)));
        if (grown == nullptr)
            return; // the run stays in its node, freed with it; the text is lost
        runText = grown;
    }
    std::memcpy(runText + runLength, pieceText, pieceLength);
    runText[joined] = '\0';
    tree->SetTokenValue(run, 0);
    SetRtfRun(tree, node, TextValue(runText), joined);
}

bool CLQDocRTF::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t, uintptr_t,
                         int32_t)
{
    IGPDocument* document = m_document.Get();
    switch (productionId) {
    case CRtfRobot::kBeginGroup:
        EndFallback();
        if (m_groups.empty())
            m_groups.emplace_back();
        else
            m_groups.emplace_back(m_groups.back().GetFont(), m_groups.back().GetUnicodeSkip());
        break;
    case CRtfRobot::kControlWord: {
        const SyntaxChildren children(node);
        OnControlWordNode(tree, children.Get(0), children.Get(1), false);
        break;
    }
    case CRtfRobot::kDestinationWord: {
        const SyntaxChildren children(node);
        OnControlWordNode(tree, children.Get(1), children.Get(2), true);
        break;
    }
    case CRtfRobot::kControlSymbol:
        EndFallback();
        break;
    case CRtfRobot::kEndGroup:
        EndFallback();
        if (!m_groups.empty())
            m_groups.pop_back();
        break;
    case CRtfRobot::kSemicolonElement:
        if (CRtfObject* handler = GetTopHandler())
            handler->OnSemicolon(document, m_root.get());
        break;
    case CRtfRobot::kLineBreakElement:
        if (CRtfObject* handler = GetTopHandler())
            handler->OnLineBreak(document, m_root.get(),
                                 ValueTextOrEmpty(tree->GetTokenValue(SyntaxChildren(node).Get(0))));
        break;
    case CRtfRobot::kTextRun: {
        CRtfObject* handler = GetTopHandler();
        const char* text = ValueTextOrEmpty(tree->GetTokenValue(SyntaxChildren(node).Get(0)));
        // A run that was all fallback is no text.
        if (handler != nullptr && *text != '\0') {
            FlushHighSurrogate();
            if (CRtfObjHeader* header = m_root ? m_root->GetHeader() : nullptr)
                m_root->SetTextCodePage(header->FindTextCodePage(m_groups.back().GetFont()));
            handler->OnText(document, m_root.get(), text);
        }
        break;
    }
    case CRtfRobot::kTextPiece: {
        CSyntaxTreeNode* piece = SyntaxChildren(node).Get(0);
        const int64_t text = tree->GetTokenValue(piece);
        if (char* pieceText = ValueText(text)) {
            SetRtfRun(tree, node, text, SkipFallback(pieceText, RtfRunLength(tree, piece)));
            tree->SetTokenValue(piece, 0);
        }
        break;
    }
    case CRtfRobot::kEscapePiece: {
        const char character = static_cast<char>(tree->GetTokenValue(SyntaxChildren(node).Get(0)));
        const int32_t kept = m_fallbackLeft > 0 ? 0 : 1;
        m_fallbackLeft -= 1 - kept;
        const int64_t text = CopyTokenText(&character, kept);
        if (text != 0)
            SetRtfRun(tree, node, text, static_cast<size_t>(kept));
        break;
    }
    case CRtfRobot::kJoinedText:
        JoinText(tree, node);
        break;
    case CRtfRobot::kObjectElement: {
        CSyntaxTreeNode* object = SyntaxChildren(node).Get(0);
        std::unique_ptr<CRtfData> data(
            reinterpret_cast<CRtfData*>(static_cast<uintptr_t>(tree->GetTokenValue(object))));
        tree->SetTokenValue(object, 0);
        if (CRtfObject* handler = GetTopHandler())
            handler->OnObject(document, m_root.get(), data.get());
        break;
    }
    default:
        break;
    }
    return true;
}
