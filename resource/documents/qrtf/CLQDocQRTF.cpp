#include "resource/documents/qrtf/CLQDocQRTF.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "LEX/ISyntaxTree.h"
#include "common/graphics/LQColor.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "resource/documents/CLQDocument.h"
#include "resource/documents/qrtf/CQRtfRobot.h"
#include "resource/module/LQNumberText.h"

QXV_DEBUG_CHANNEL("resource")

// note [QRtf values]
//
// Token values: a name gives its element type, a number its 64-bit value (the C library's
// reading, saturated), a colour its 32-bit value, a string a malloc'd text with its escapes
// dropped. A value node takes its token's value and keeps its production number in the aux
// value, so only string tokens (column 3) and string value nodes (kind 2) hold texts; the
// value freer frees those and nothing else. The element reduction hands a string's text to
// the document as it is: the document owns the texts of font faces and text runs.

// note [QRtf value forms]
//
// Each type takes the reader's own form of its value and, where it writes another, the
// form the data library's saver writes for what a texter saves (so a saved text reads
// back with its colours and header):
//
//   | type                  | own form | saver's form                          | element value  |
//   | 1 face, 22 text       | string   | string                                | the text       |
//   | 5 background colour   | colour   | string "colour,transparent"           | the colour     |
//   | 7 text colour         | colour   | number                                | its low 32 bits|
//   | 25 header             | number   | string of the header's fields         | the first field|
//   | every other type      | number   | number                                | the number     |
//
// In a saver's string the numbers are signed decimals separated by commas; the element
// takes the first, and the document has no place for the rest. A string whose first field
// is no decimal number adds nothing, like any value of a form its type does not take.

namespace {

constexpr char kQRtfTag[] = "qxv:rtf";
constexpr int32_t kQRtfTagLength = 7;

bool IsQRtfBlank(uint8_t byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

bool HoldsQRtfText(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t kind = tree->GetAuxValue(node);
    if (kind == CQRtfRobot::kStringValue)
        return true;
    return kind == -1 && tree->GetProductionId(node) == -1 && tree->GetColumn(node) == CQRtfRobot::kString;
}

void FreeQRtfValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    if (HoldsQRtfText(tree, node))
        FreeValueText(tree->GetTokenValue(node));
}

bool IsQRtfTextType(int32_t type)
{
    return type == kGPDocFontFace || type == kGPDocText;
}

// Whether the type takes a value of the kind (production number of the value); see note
// [QRtf value forms].
bool TakesQRtfKind(int32_t type, int64_t kind)
{
    switch (type) {
    case kGPDocFontFace:
    case kGPDocText:
        return kind == CQRtfRobot::kStringValue;
    case kGPDocBackColor:
        return kind == CQRtfRobot::kColourValue || kind == CQRtfRobot::kStringValue;
    case kGPDocTextColor:
        return kind == CQRtfRobot::kColourValue || kind == CQRtfRobot::kNumberValue;
    case kGPDocD:
        return kind == CQRtfRobot::kNumberValue || kind == CQRtfRobot::kStringValue;
    default:
        return kind == CQRtfRobot::kNumberValue;
    }
}

// The first comma-separated field of a saver's string as a signed decimal (saturated as a
// number token is); false when it is not one.
bool ReadQRtfFirstField(const char* text, int64_t& number)
{
    if (text == nullptr)
        return false;
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (*digits < '0' || *digits > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    number = std::strtoll(text, &end, 10);
    return *end == '\0' || *end == ',';
}

} // namespace

CLQDocQRTF::CLQDocQRTF(CLQInterpretRobotRef* robot) : CLQDocScanned(robot)
{
    SetValueFreer(FreeQRtfValue);
}

CQRtfRobot* CLQDocQRTF::GetQRtfRobot() const
{
    return static_cast<CQRtfRobot*>(m_robot);
}

CLQDocBase* CLQDocQRTF::CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t*, int32_t)
{
    const int32_t at = FindTag(head, headLength, kQRtfTag, kQRtfTagLength, IsQRtfBlank);
    if (at < 0)
        return nullptr;
    const int32_t remaining = headLength - at;
    CLQDocQRTF* reader = new (std::nothrow) CLQDocQRTF(m_robotRef.Get());
    if (reader == nullptr)
        return nullptr;
    reader->m_document = MakeRef<CLQDocument>();
    if (!reader->m_document) {
        reader->Release();
        return nullptr;
    }
    reader->Scan(head + at + kQRtfTagLength, remaining - kQRtfTagLength);
    return reader;
}

bool CLQDocQRTF::PutToken(int32_t token, const char* text, int32_t length)
{
    switch (token) {
    case CQRtfRobot::kName:
        PutToken(token, int64_t{GetQRtfRobot()->FindElementType(text, length)});
        break;
    case CQRtfRobot::kNumber:
        // The token's text is followed by a terminator; strtoll saturates beyond 64 bits.
        errno = 0;
        PutToken(token, int64_t{std::strtoll(text, nullptr, 10)});
        break;
    case CQRtfRobot::kString: {
        const int64_t value = CopyTokenText(text + 1, length >= 2 ? length - 2 : 0);
        if (char* copy = ValueText(value))
            (void)StrCollapseChar(copy, '\\');
        PutToken(token, value);
        break;
    }
    case CQRtfRobot::kColour:
        PutToken(token, int64_t{ParseColorText(text + 1, 0)});
        break;
    default:
        break; // blanks
    }
    return true;
}

void CLQDocQRTF::DropToken(int32_t kind, int64_t value)
{
    if (kind == CQRtfRobot::kString)
        FreeValueText(value);
}

bool CLQDocQRTF::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                          uintptr_t, int32_t)
{
    switch (productionId) {
    case CQRtfRobot::kElement:
        AppendElement(tree, node);
        break;
    case CQRtfRobot::kStringValue:
    case CQRtfRobot::kNumberValue:
    case CQRtfRobot::kColourValue: {
        CSyntaxTreeNode* token = SyntaxChildren(node).Get(0);
        tree->SetTokenValue(node, tree->GetTokenValue(token));
        tree->SetAuxValue(node, productionId);
        tree->SetTokenValue(token, 0);
        break;
    }
    default:
        break;
    }
    return true;
}

void CLQDocQRTF::AppendElement(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const SyntaxChildren children(node);
    CSyntaxTreeNode* name = children.Get(0);
    CSyntaxTreeNode* value = children.Get(1);
    const auto type = static_cast<int32_t>(tree->GetTokenValue(name));
    const int64_t kind = tree->GetAuxValue(value);
    if (!m_document || !TakesQRtfKind(type, kind))
        return; // a value of another kind adds nothing; the freer frees a text left in the node
    int64_t number = tree->GetTokenValue(value);
    tagGPDocElement element{type, 0};
    if (IsQRtfTextType(type)) {
        if (number == 0)
            return;                    // the text could not be copied
        tree->SetTokenValue(value, 0); // the document takes the text
        element.m_value = static_cast<uintptr_t>(number);
        m_document->Append(&element);
        return;
    }
    if (kind == CQRtfRobot::kStringValue) {
        const char* text = ValueText(number);
        if (!ReadQRtfFirstField(text, number))
            return;
    }
    if (type == kGPDocBackColor || type == kGPDocTextColor) {
        element.m_value = static_cast<uint32_t>(number);
    } else {
        if (type == kGPDocBold || type == kGPDocFi)
            number = number != 0 ? 1 : 0;
        // Numbers keep their low 32 bits, signed.
        element.m_value = static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(number)));
    }
    m_document->Append(&element);
}
