#pragma once

// Test doubles of the PostScript front end's tests: a notifier that records every operator
// call with the operand list it sees and takes a set number of operands from its head, as
// the drawing reader does, and a run of a text through a parser over it.

#include <map>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueArray.h"
#include "BD/IBDValueList.h"
#include "PA/IPAPostscriptNotifier.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "resource/forms/postscript/CPostscriptParser.h"
#include "resource/forms/postscript/CPostscriptRobot.h"

// An operand as the records show it: "text:tag" for a token value, "[...]:6" for an array
// with its elements in order, "-" for the empty element a procedure leaves in an array.
inline std::string PostscriptOperandText(IBDValue* value)
{
    if (value == nullptr)
        return "null";
    if (value->GetType() == kValueObject) {
        IQXVObject* object = value->GetObject();
        if (object == nullptr || !object->IsKindOf("CLQValueArray"))
            return "object";
        auto* array = static_cast<IBDValueArray*>(object);
        std::string text = "[";
        for (int k = 0; k < array->GetCount(); ++k)
            text += (k == 0 ? "" : " ") + PostscriptOperandText(array->GetAt(k));
        return text + "]:" + std::to_string(value->GetTag());
    }
    const char* text = value->GetString();
    if (text == nullptr)
        return "-";
    return std::string(text) + ":" + std::to_string(value->GetTag());
}

// The list from its head (the newest operand) on, separated by blanks.
inline std::string PostscriptOperandsText(IBDValueList* operands)
{
    std::string text;
    if (operands == nullptr)
        return text;
    BDPosition position = nullptr;
    for (int k = operands->GetCount(); k > 0; --k)
        text += (text.empty() ? "" : " ") + PostscriptOperandText(operands->GetNext(&position));
    return text;
}

// Records "id name (operands)" per call and then takes the operator's count of operands
// (by name as written, 0 when not listed) from the head of the list.
class PostscriptRecorder final : public IPAPostscriptNotifier
{
public:
    explicit PostscriptRecorder(std::map<std::string, int> takes = {}) : m_takes(std::move(takes)) {}

    int OnOperator(int32_t id, const char* name, IBDValueList* operands) override
    {
        m_calls.push_back(std::to_string(id) + " " + name + " (" + PostscriptOperandsText(operands) + ")");
        const auto take = m_takes.find(name);
        for (int k = take != m_takes.end() ? take->second : 0; k > 0; --k) {
            RefPtr<IBDValue> taken = RefPtr<IBDValue>::Adopt(operands->RemoveHead());
            if (!taken)
                break;
        }
        return 0;
    }

    std::vector<std::string> m_calls;

private:
    std::map<std::string, int> m_takes;
};

// What a run of a text leaves: the calls recorded, the operands left in the list, and
// whether the scan read to the end.
struct PostscriptRun
{
    std::vector<std::string> m_calls;
    std::string m_left;
    bool m_readToEnd;
};

inline PostscriptRun RunPostscript(CPostscriptRobot& robot, PostscriptRecorder& recorder,
                                   const std::string& text)
{
    CPostscriptParser parser(&robot, &recorder);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text, "rb");
    const bool read = parser.StartStream(stream.Get(), nullptr);
    PostscriptRun run{recorder.m_calls, PostscriptOperandsText(parser.GetOperands()), read};
    recorder.m_calls.clear();
    return run;
}
