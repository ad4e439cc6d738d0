#include "resource/forms/basic/CLQQuiFormParserBasic.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "LEX/ISyntaxTree.h"
#include "QUI/IQuiWindow.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "resource/forms/basic/CQFPBasicDStmt.h"

QXV_DEBUG_CHANNEL("forms")

// note [Basic values in the tree]
// Token values are heap texts (numbers and type numbers as their decimal text), so that any
// value the parser drops is freed as a text. A value node (productions 8 to 11) holds the
// CLQValue made from its token instead, marked by the node's user value; the argument rules
// and the set statement take it from there. Argument rules append to the list that the
// tagged argument symbol opened: the rewrite of the left-recursive list reports the rules
// from the last value back to the first, so each value goes to the front.

namespace {

constexpr char kSignature[] = "'Parser=QXV.QFP.Basic";
constexpr int64_t kHoldsValue = 1; // a node's user value: its value is a counted IBDValue
constexpr int kFloatDecimals = 7;

void FreeBasicNodeValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t value = tree->GetTokenValue(node);
    if (tree->GetUserValue(node) == kHoldsValue)
        reinterpret_cast<IBDValue*>(static_cast<intptr_t>(value))->Release();
    else
        FreeValueText(value);
}

// The value a node holds, with the node's reference; null for none.
RefPtr<IBDValue> TakeValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    if (node == nullptr || tree->GetUserValue(node) != kHoldsValue)
        return RefPtr<IBDValue>();
    tree->SetUserValue(node, 0);
    const int64_t value = TakeNodeValue(node);
    return RefPtr<IBDValue>::Adopt(reinterpret_cast<IBDValue*>(static_cast<intptr_t>(value)));
}

// The child at the index in grammar order; null past the last.
CSyntaxTreeNode* ChildAt(CSyntaxTreeNode* node, int32_t index)
{
    CSyntaxTreeNode* const first = node != nullptr ? node->GetOldestChild() : nullptr;
    CSyntaxTreeNode* child = first;
    for (int32_t k = 0; k < index && child != nullptr; ++k) {
        child = child->m_previous;
        if (child == first)
            return nullptr;
    }
    return child;
}

CSyntaxTreeNode* LastChild(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_firstChild : nullptr;
}

std::string TakeString(CSyntaxTreeNode* node)
{
    TakenText text(node);
    return text.Get();
}

// A decimal integer saturated at the 32-bit limits; reading stops at the first non-digit.
int32_t ReadInt32(const char* text)
{
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > int64_t{INT32_MAX} + 1)
            break;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
}

// The text between the quotes with the backslash pairs unescaped: backslash r gives a line
// feed and backslash n a carriage return (stored forms rely on it), any other character after
// a backslash stands for itself.
std::string Unescape(const char* text, int32_t length)
{
    std::string out;
    for (int32_t k = 1; k + 1 < length; ++k) {
        char c = text[k];
        if (c == '\\' && k + 2 < length) {
            c = text[++k];
            c = c == 'r' ? '\n' : c == 'n' ? '\r' : c;
        }
        out += c;
    }
    return out;
}

int64_t TextToken(const std::string& text)
{
    return CopyTokenText(text.data(), static_cast<int32_t>(text.size()));
}

} // namespace

CLQQuiFormParserBasic::CLQQuiFormParserBasic(CQFPBasicRobot* robot)
    : CLQInterpretBase(robot), m_basicRobot(robot)
{
    SetValueFreer(FreeBasicNodeValue);
}

CLQQuiFormParserBasic::~CLQQuiFormParserBasic()
{
    // The parse tree goes before the semantic, whose table the statements used.
    ReleaseRobots();
}

bool CLQQuiFormParserBasic::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (!ProbeFormSignature(stream, kSignature))
        return false;
    if (fresh != nullptr)
        *fresh = new (std::nothrow) CLQQuiFormParserBasic(m_basicRobot);
    return true;
}

bool CLQQuiFormParserBasic::AcceptName(ICOByteStream*, IPAParser**)
{
    return false;
}

IQXVObject* CLQQuiFormParserBasic::Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t, uintptr_t)
{
    SetTarget(reinterpret_cast<IQuiWindow*>(value1), 0);
    if (!m_semantic)
        m_semantic.reset(new (std::nothrow) CQFPBasicSemantic());
    if (!m_semantic || stream == nullptr)
        return nullptr;
    (void)StartStream(stream, nullptr);
    const SyntaxError error = Stop(SyntaxEnd::Final);
    if (error != SyntaxError::None)
        WarnOnce(error == SyntaxError::Refused ? "a refused statement" : "a syntax error at the end",
                 m_position.GetLine(), m_position.GetColumn());
    return nullptr;
}

void CLQQuiFormParserBasic::WarnOnce(const char* what, int32_t line, int32_t column)
{
    if (m_warned)
        return;
    m_warned = true;
    QXV_WARN("Basic form: %s at line %d, column %d; the rest is not read", what, line, column);
}

int32_t CLQQuiFormParserBasic::MakeToken(int32_t token, const char* text, int32_t length,
                                         int64_t* value) const
{
    const std::string word(text, static_cast<size_t>(length));
    *value = 0;
    switch (token) {
    case CQFPBasicRobot::kIdentifier: {
        if (StrEqualNoCase(word.c_str(), "true") || StrEqualNoCase(word.c_str(), "yes")) {
            *value = TextToken("1");
            return CQFPBasicRobot::kNumber;
        }
        if (StrEqualNoCase(word.c_str(), "false") || StrEqualNoCase(word.c_str(), "no")) {
            *value = TextToken("0");
            return CQFPBasicRobot::kNumber;
        }
        int32_t number = 0;
        const int32_t kind = m_basicRobot->ClassifyIdentifier(word.c_str(), &number);
        if (kind == CQFPBasicRobot::kControlKind || kind == CQFPBasicRobot::kDataType)
            *value = TextToken(std::to_string(number));
        else if (kind == CQFPBasicRobot::kIdentifier)
            *value = TextToken(word);
        return kind;
    }
    case CQFPBasicRobot::kNumber:
        if (word.find('.') != std::string::npos) {
            *value = TextToken(word);
            return CQFPBasicRobot::kDecimal;
        }
        *value = TextToken(std::to_string(ReadInt32(word.c_str())));
        return CQFPBasicRobot::kNumber;
    case CQFPBasicRobot::kString:
        *value = TextToken(Unescape(text, length));
        return CQFPBasicRobot::kString;
    default:
        return token;
    }
}

bool CLQQuiFormParserBasic::PutToken(int32_t token, const char* text, int32_t length)
{
    m_position.PassToken(text, length);
    if (token == CQFPBasicRobot::kBlank || token == CQFPBasicRobot::kComment)
        return true;
    if (GetSyntaxError() != SyntaxError::None)
        return false;
    int64_t value = 0;
    const int32_t kind = MakeToken(token, text, length, &value);
    CLQInterpretBase::PutToken(kind, value);
    if (GetSyntaxError() == SyntaxError::None)
        return true;
    WarnOnce(GetSyntaxError() == SyntaxError::Refused ? "a refused statement" : "a syntax error",
             m_position.GetTokenLine(), m_position.GetTokenColumn());
    return false;
}

void CLQQuiFormParserBasic::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    WarnOnce("text that starts no token", m_position.GetLine(), m_position.GetColumn());
}

bool CLQQuiFormParserBasic::OnSymbol(ISyntaxTree*, int32_t occurrenceValue, CSyntaxTreeNode*, uintptr_t,
                                     uintptr_t)
{
    if (occurrenceValue == CQFPBasicRobot::kArgumentsTag)
        m_arguments = MakeRef<CLQValueList>();
    return true;
}

void CLQQuiFormParserBasic::ReduceValue(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node)
{
    TakenText text(ChildAt(node, 0));
    RefPtr<CLQValue> value = MakeRef<CLQValue>(text.Get(), CLQValue::Flag::Clear);
    if (!value)
        return;
    if (productionId == CQFPBasicRobot::kRuleIdentifierValue) {
        value->SetType(CQFPBasicSemantic::kNameReference);
    } else if (productionId == CQFPBasicRobot::kRuleNumberValue) {
        const int32_t number = ReadInt32(text.Get());
        value->SetType(kValueInt);
        value->SetInt(&number);
    } else if (productionId == CQFPBasicRobot::kRuleDecimalValue) {
        const auto number = static_cast<float>(std::strtod(text.Get(), nullptr));
        value->SetType(kValueFloat);
        value->SetFloat(&number, kFloatDecimals);
    }
    SetNodeValue(node, reinterpret_cast<intptr_t>(static_cast<IBDValue*>(value.Leak())),
                 SyntaxValueKind::Text);
    tree->SetUserValue(node, kHoldsValue);
}

void CLQQuiFormParserBasic::AppendArgument(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node)
{
    // 12: value tail; 13: "," value tail.
    CSyntaxTreeNode* valueNode = ChildAt(node, productionId == CQFPBasicRobot::kRuleNextArgument ? 1 : 0);
    RefPtr<IBDValue> value = TakeValue(tree, valueNode);
    if (m_arguments && value)
        m_arguments->AddHead(value.Get());
}

// The statement of a reduction, made from the node's children (and, for a call, the object
// name beside the call's tail); null when memory runs out.
std::unique_ptr<CQFPBasicDStmt> CLQQuiFormParserBasic::MakeStatement(ISyntaxTree* tree, int32_t productionId,
                                                                     CSyntaxTreeNode* node)
{
    RefPtr<IBDValueList> arguments = std::move(m_arguments);
    switch (productionId) {
    case CQFPBasicRobot::kRuleDim: {
        // dim identifier as type arguments
        CSyntaxTreeNode* type = ChildAt(node, 3);
        const bool controlKind = tree->GetUserValue(type) != CQFPBasicRobot::kRuleDataType;
        std::string name = TakeString(ChildAt(node, 1));
        const int32_t number = ReadInt32(TakeString(type).c_str());
        return std::unique_ptr<CQFPBasicDStmt>(
            new (std::nothrow) CQFPBasicDStmtDim(std::move(name), controlKind, number, std::move(arguments)));
    }
    case CQFPBasicRobot::kRuleSet: {
        // set identifier . identifier = value
        std::string object = TakeString(ChildAt(node, 1));
        std::string property = TakeString(ChildAt(node, 3));
        return std::unique_ptr<CQFPBasicDStmt>(new (std::nothrow) CQFPBasicDStmtSet(
            std::move(object), std::move(property), TakeValue(tree, ChildAt(node, 5))));
    }
    default: {
        // The tail ". identifier ( arguments ) into" or "( arguments ) into" stands beside
        // "call identifier"; into is its last child.
        std::string first = TakeString(ChildAt(tree->GetParent(node), 1));
        const bool hasObject = productionId == CQFPBasicRobot::kRuleCallObject;
        std::string method = hasObject ? TakeString(ChildAt(node, 1)) : first;
        std::string into = TakeString(LastChild(node));
        return std::unique_ptr<CQFPBasicDStmt>(
            new (std::nothrow) CQFPBasicDStmtCall(hasObject ? std::move(first) : std::string(), hasObject,
                                                  std::move(method), std::move(arguments), std::move(into)));
    }
    }
}

bool CLQQuiFormParserBasic::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node,
                                     uintptr_t, uintptr_t, int32_t)
{
    IQuiWindow* window = GetWindow();
    switch (productionId) {
    case CQFPBasicRobot::kRuleDim:
    case CQFPBasicRobot::kRuleSet:
    case CQFPBasicRobot::kRuleCallObject:
    case CQFPBasicRobot::kRuleCallWindow: {
        std::unique_ptr<CQFPBasicDStmt> statement = MakeStatement(tree, productionId, node);
        if (statement && m_semantic && !m_semantic->IsSkipping())
            statement->Execute(*m_semantic, window);
        return true;
    }
    case CQFPBasicRobot::kRuleFunctionHead: {
        const std::string name = TakeString(ChildAt(node, 1));
        if (m_semantic)
            m_semantic->BeginFunction(window, name.c_str());
        return true;
    }
    case CQFPBasicRobot::kRuleFunctionEnd:
        if (m_semantic)
            m_semantic->EndFunction();
        return true;
    case CQFPBasicRobot::kRuleIdentifierValue:
    case CQFPBasicRobot::kRuleNumberValue:
    case CQFPBasicRobot::kRuleDecimalValue:
    case CQFPBasicRobot::kRuleStringValue:
        ReduceValue(tree, productionId, node);
        return true;
    case CQFPBasicRobot::kRuleFirstArgument:
    case CQFPBasicRobot::kRuleNextArgument:
        AppendArgument(tree, productionId, node);
        return true;
    case CQFPBasicRobot::kRuleControlType:
    case CQFPBasicRobot::kRuleDataType:
    case CQFPBasicRobot::kRuleInto:
        // The node takes the text of its kind, type or name, and the production as its kind.
        MoveNodeValue(productionId == CQFPBasicRobot::kRuleInto ? ChildAt(node, 1) : ChildAt(node, 0), node);
        tree->SetUserValue(node, productionId);
        return true;
    default:
        return true; // a parameter: read and left
    }
}
