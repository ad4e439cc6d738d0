#include "resource/forms/postscript/CPostscriptParser.h"

#include <new>
#include <string>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "PA/IPAPostscriptNotifier.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/forms/postscript/CPostscriptRobot.h"
#include "resource/module/CLQValueArray.h"

QXV_DEBUG_CHANNEL("forms")

// note [postscript frames]
// The parser keeps a stack of collection frames, the bottom one made with the parser:
//
//   | token            | effect                                                          |
//   | spaces, comment  | dropped                                                         |
//   | line breaks      | dropped (no frame ends at a line break)                         |
//   | [ or {           | pushes an array or a procedure frame (at most kMaxNesting deep) |
//   | ] or }           | pops the top frame and gives its value to the new top           |
//   | <hex>            | the digits, without the brackets, to the top frame              |
//   | name, integer    | the text to the top frame                                       |
//
// The bottom frame calls the notifier for a name, with the operand list as it stands, and
// puts anything else at the head of that list: the newest operand comes first, and the
// notifier takes from the head what its operator consumes. An array frame turns every
// token, names included, into an element and closes into one object value (tag 6); a
// procedure frame drops everything and closes into no value, which an enclosing array
// keeps as an empty element. A closer does not have to match its opener; one with only
// the bottom frame open is ignored. Frames still open at the end are dropped unreported.
// The nesting bound keeps the release of nested arrays, which recurses, shallow.

namespace {

constexpr uint16_t kArrayTag = 6;

// A new string value holding the token text, tagged with the token kind; null when memory
// runs out.
RefPtr<IBDValue> MakeTokenValue(int32_t kind, const char* text)
{
    RefPtr<IBDValue> value = MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
    if (value)
        value->SetTag(static_cast<uint16_t>(kind));
    return value;
}

} // namespace

class CPostscriptParser::CPsInterpreter
{
public:
    virtual ~CPsInterpreter() = default;
    // Whether a line break closes the frame: no PostScript frame does.
    virtual bool EndsAtLineBreak() const { return false; }
    // A token other than a delimiter; text is borrowed for the call, ended by a zero byte.
    virtual void AddToken(int32_t kind, const char* text, CPostscriptParser& parser) = 0;
    // What the closed frame gives the frame below (a reference for the caller), or null.
    virtual RefPtr<IBDValue> TakeValue() = 0;
    // The value of a closed frame above, null when that frame gave none; borrowed.
    virtual void AddValue(IBDValue* value) = 0;

    std::unique_ptr<CPsInterpreter> m_below;
};

class CPostscriptParser::CPsInterpreterOp final : public CPsInterpreter
{
public:
    CPsInterpreterOp() : m_operands(MakeRef<CLQValueList>()) {}

    void AddToken(int32_t kind, const char* text, CPostscriptParser& parser) override
    {
        if (kind == CPostscriptRobot::kName)
            parser.CallOperator(text, m_operands.Get());
        else
            AddValue(MakeTokenValue(kind, text).Get());
    }
    RefPtr<IBDValue> TakeValue() override { return nullptr; }
    void AddValue(IBDValue* value) override
    {
        if (value != nullptr && m_operands)
            (void)m_operands->AddHead(value);
    }

    RefPtr<IBDValueList> m_operands; // newest first; null when memory ran out
};

class CPostscriptParser::CPsInterpreterArray final : public CPsInterpreter
{
public:
    CPsInterpreterArray() : m_elements(MakeRef<CLQValueArray>(nullptr)) {}

    void AddToken(int32_t kind, const char* text, CPostscriptParser&) override
    {
        AddValue(MakeTokenValue(kind, text).Get());
    }
    RefPtr<IBDValue> TakeValue() override
    {
        RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
        if (value && m_elements) {
            value->SetTag(kArrayTag);
            value->SetObject(static_cast<IBDDataObject*>(m_elements.Get()));
        }
        return value;
    }
    // The array keeps no null element: a procedure's place is held by a value without text.
    void AddValue(IBDValue* value) override
    {
        if (!m_elements)
            return;
        RefPtr<IBDValue> element(value);
        if (!element)
            element = MakeRef<CLQValue>(nullptr, CLQValue::Flag::Clear);
        if (element)
            (void)m_elements->Add(element.Get());
    }

private:
    RefPtr<CLQValueArray> m_elements; // null when memory ran out
};

class CPostscriptParser::CPsInterpreterProc final : public CPsInterpreter
{
public:
    void AddToken(int32_t, const char*, CPostscriptParser&) override {} // a procedure collects nothing
    RefPtr<IBDValue> TakeValue() override { return nullptr; }
    void AddValue(IBDValue*) override {}
};

CPostscriptParser::CPostscriptParser(CPostscriptRobot* robot, IPAPostscriptNotifier* notifier)
    : CLQInterpretBase(robot), m_notifier(notifier)
{
    auto bottom = std::unique_ptr<CPsInterpreterOp>(new (std::nothrow) CPsInterpreterOp());
    m_bottom = bottom.get();
    m_top = std::move(bottom);
}

// Frames go top first, one at a time: the chain is never released by recursion.
CPostscriptParser::~CPostscriptParser()
{
    m_notifier = nullptr;
    while (m_top) {
        std::unique_ptr<CPsInterpreter> below = std::move(m_top->m_below);
        m_top = std::move(below);
    }
}

IBDValueList* CPostscriptParser::GetOperands() const
{
    return m_bottom != nullptr ? m_bottom->m_operands.Get() : nullptr;
}

bool CPostscriptParser::PutToken(int32_t token, const char* text, int32_t length)
{
    m_position.PassToken(text, length);
    if (!m_top)
        return false; // the bottom frame could not be made
    switch (token) {
    case CPostscriptRobot::kSpace:
    case CPostscriptRobot::kComment:
        return true;
    case CPostscriptRobot::kLineBreak:
        (void)m_top->EndsAtLineBreak(); // no frame ends there
        return true;
    case CPostscriptRobot::kArrayOpen:
        return OpenFrame(std::unique_ptr<CPsInterpreter>(new (std::nothrow) CPsInterpreterArray()));
    case CPostscriptRobot::kProcedureOpen:
        return OpenFrame(std::unique_ptr<CPsInterpreter>(new (std::nothrow) CPsInterpreterProc()));
    case CPostscriptRobot::kArrayClose:
    case CPostscriptRobot::kProcedureClose:
        CloseFrame();
        return true;
    case CPostscriptRobot::kHexString:
        m_top->AddToken(token, std::string(text + 1, static_cast<size_t>(length - 2)).c_str(), *this);
        return true;
    default:
        m_top->AddToken(token, std::string(text, static_cast<size_t>(length)).c_str(), *this);
        return true;
    }
}

bool CPostscriptParser::OpenFrame(std::unique_ptr<CPsInterpreter> frame)
{
    if (m_depth >= kMaxNesting) {
        Report("an array or procedure nested more than 256 deep", m_position.GetTokenLine(),
               m_position.GetTokenColumn());
        return false;
    }
    if (!frame) {
        Report("no memory for an array or procedure", m_position.GetTokenLine(), m_position.GetTokenColumn());
        return false;
    }
    frame->m_below = std::move(m_top);
    m_top = std::move(frame);
    ++m_depth;
    return true;
}

// A closer with only the bottom frame open is ignored.
void CPostscriptParser::CloseFrame()
{
    if (m_depth == 0)
        return;
    std::unique_ptr<CPsInterpreter> closed = std::move(m_top);
    m_top = std::move(closed->m_below);
    --m_depth;
    m_top->AddValue(closed->TakeValue().Get());
}

void CPostscriptParser::CallOperator(const char* name, IBDValueList* operands)
{
    if (m_notifier == nullptr || operands == nullptr || m_robot == nullptr)
        return;
    int32_t id = 0;
    if (!static_cast<CPostscriptRobot*>(m_robot)->FindOperator(name, &id))
        id = 0; // an unregistered name
    (void)m_notifier->OnOperator(id, name, operands);
}

// A character that starts no token ends the scan; the operator calls made before stand.
void CPostscriptParser::OnError(const char*, int32_t count, int32_t, int32_t, int32_t)
{
    if (count > 0)
        Report("a character that starts no token", m_position.GetLine(), m_position.GetColumn());
    else
        QXV_TRACE("PostScript: the text ends inside a token at line %d, column %d", m_position.GetLine(),
                  m_position.GetColumn());
}

void CPostscriptParser::Report(const char* fault, int32_t line, int32_t column)
{
    QXV_WARN("PostScript: %s at line %d, column %d; the reading ends there", fault, line, column);
}
