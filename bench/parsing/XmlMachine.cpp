#include "bench/parsing/XmlMachine.h"

#include <cstdint>
#include <string>

#include "bench/parsing/XmlTokens.h"
#include "common/object/MakeRef.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/states/CLQStateTable.h"

namespace {

// Character sets written as characters and "x-y" ranges; a leading "^" negates. A "-"
// at the end of a set stands for itself.
constexpr const char* kNameStart = "a-zA-Z_:";
constexpr const char* kNameChars = "a-zA-Z0-9_:.-";
constexpr const char* kDigits = "0-9";
constexpr const char* kHexDigits = "0-9a-fA-F";
constexpr const char* kBlankChars = " \t\r\n";
constexpr const char* kRunChars = "^a-zA-Z0-9+ =<>:_&%.?\"'\t\r\n/-";

class XmlMachineBuilder
{
public:
    XmlMachineBuilder() : m_machine(MakeRef<CLexStateMachine>()) {}

    // from -set-> to, ending a token when the value carries one.
    void On(const char* from, const char* set, const char* to, uint32_t value = 0)
    {
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(set[0] == '^', 0);
        for (const char* c = set[0] == '^' ? set + 1 : set; *c != '\0'; ++c) {
            if (c[1] == '-' && c[2] != '\0') {
                condition->AddRange(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[2]));
                c += 2;
            } else {
                condition->AddChar(static_cast<uint8_t>(*c));
            }
        }
        const EVActionData data{};
        m_machine->AddConditionTransition(m_machine->GetOrCreateState(from), condition.Get(),
                                          m_machine->GetOrCreateState(to), &data, nullptr, value, 0);
    }
    // A token of the set's single character, ended without looking further.
    void Single(const char* from, const char* set, XmlToken token)
    {
        On(from, set, "D", MakeLexValue(token, 0, 0));
    }
    // from's other transition: the token ends `back` characters before the one just read,
    // and those are read again.
    void Otherwise(const char* from, XmlToken token, uint8_t back = 1)
    {
        m_machine->AddTransition(m_machine->GetOrCreateState(from), m_machine->GetEndState(), nullptr,
                                 MakeLexValue(token, back, back), 0);
    }

    RefPtr<CLexStateMachine> Take() { return m_machine; }

private:
    RefPtr<CLexStateMachine> m_machine;
};

// The body of a comment or CDATA section: any text up to the first run of two or more
// closer characters followed by '>', which ends the token.
void AddSectionBody(XmlMachineBuilder& m, const std::string& body, char closer, XmlToken token)
{
    const std::string one = body + "Closer";
    const std::string run = body + "Closers";
    const std::string closerSet(1, closer);
    const std::string other = "^" + closerSet;
    for (const std::string* state : {&body, &one})
        m.On(state->c_str(), other.c_str(), body.c_str());
    m.On(body.c_str(), closerSet.c_str(), one.c_str());
    m.On(one.c_str(), closerSet.c_str(), run.c_str());
    m.On(run.c_str(), (other + ">").c_str(), body.c_str());
    m.On(run.c_str(), closerSet.c_str(), run.c_str());
    m.Single(run.c_str(), ">", token);
}

// Markup opened by '<': declarations, instructions, tags, comments and CDATA sections.
void AddMarkup(XmlMachineBuilder& m)
{
    m.On("S", "<", "Lt");
    m.On("Lt", "?", "Pi");
    m.Single("Lt", "/", kEndTagOpen);
    m.On("Lt", "!", "Bang");
    m.Otherwise("Lt", kTagOpen);
    m.On("Pi", "xX", "PiX");
    m.Otherwise("Pi", kPiOpen);
    m.On("PiX", "mM", "PiXm");
    m.Otherwise("PiX", kPiOpen, 2);
    m.Single("PiXm", "lL", kDecl);
    m.Otherwise("PiXm", kPiOpen, 3);

    m.On("Bang", "-", "Dash");
    m.Otherwise("Bang", kDeclOpen);
    m.On("Dash", "-", "Comment");
    m.Otherwise("Dash", kDeclOpen, 2);
    AddSectionBody(m, "Comment", '-', kComment);

    // <![CDATA[ one character at a time; a mismatch leaves the "<!" opener.
    static const char* const kOpener[] = {"Bang", "Cd1", "Cd2", "Cd3", "Cd4", "Cd5", "Cd6", "Cdata"};
    const char* const opener = "[CDATA[";
    for (int i = 0; i < 7; ++i) {
        const char one[2] = {opener[i], '\0'};
        m.On(kOpener[i], one, kOpener[i + 1]);
        if (i > 0)
            m.Otherwise(kOpener[i], kDeclOpen, static_cast<uint8_t>(i + 1));
    }
    AddSectionBody(m, "Cdata", ']', kCdata);

    m.Single("S", ">", kTagClose);
    m.On("S", "?", "Question");
    m.Single("Question", ">", kPiClose);
    m.Otherwise("Question", kSpecial);
    m.On("S", "/", "Slash");
    m.Single("Slash", ">", kEmptyClose);
    m.Otherwise("Slash", kSpecial);
}

// References opened by '&' and '%'; an opener that no reference follows is a special.
void AddReferences(XmlMachineBuilder& m)
{
    m.On("S", "&", "Amp");
    m.On("Amp", kNameStart, "Ref");
    m.On("Amp", "#", "Hash");
    m.Otherwise("Amp", kSpecial);
    m.On("Ref", kNameChars, "Ref");
    m.Single("Ref", ";", kReference);
    m.Otherwise("Ref", kReference);
    m.On("Hash", kDigits, "Decimal");
    m.On("Hash", "xX", "HashX");
    m.Otherwise("Hash", kSpecial, 2);
    m.On("Decimal", kDigits, "Decimal");
    m.Single("Decimal", ";", kDecimalReference);
    m.Otherwise("Decimal", kDecimalReference);
    m.On("HashX", kHexDigits, "Hex");
    m.Otherwise("HashX", kSpecial, 3);
    m.On("Hex", kHexDigits, "Hex");
    m.Single("Hex", ";", kHexReference);
    m.Otherwise("Hex", kHexReference);

    m.On("S", "%", "Percent");
    m.On("Percent", kNameStart, "PeRef");
    m.Otherwise("Percent", kSpecial);
    m.On("PeRef", kNameChars, "PeRef");
    m.Single("PeRef", ";", kParameterReference);
    m.Otherwise("PeRef", kParameterReference);
}

// Numbers: an optional sign, digits, an optional fraction and an optional '%'; a lone '.'
// counts as a number, a lone sign as a special.
void AddNumbers(XmlMachineBuilder& m)
{
    m.On("S", "+", "Sign");
    m.On("S", "-", "Sign");
    m.On("S", kDigits, "Integer");
    m.On("S", ".", "Fraction");
    m.On("Sign", kDigits, "Integer");
    m.Otherwise("Sign", kSpecial);
    m.On("Integer", kDigits, "Integer");
    m.On("Integer", ".", "Fraction");
    m.Single("Integer", "%", kNumber);
    m.Otherwise("Integer", kNumber);
    m.On("Fraction", kDigits, "Fraction");
    m.Single("Fraction", "%", kNumber);
    m.Otherwise("Fraction", kNumber);
}

// Names, quotes, '=', blanks and runs of the characters that start nothing else.
void AddRuns(XmlMachineBuilder& m)
{
    m.On("S", kNameStart, "Name");
    m.On("Name", kNameChars, "Name");
    m.Otherwise("Name", kName);
    m.Single("S", "\"", kQuote);
    m.Single("S", "'", kQuote);
    m.Single("S", "=", kEqual);
    m.On("S", kBlankChars, "Blanks");
    m.On("Blanks", kBlankChars, "Blanks");
    m.Otherwise("Blanks", kBlanks);
    m.On("S", kRunChars, "Run");
    m.On("Run", kRunChars, "Run");
    m.Otherwise("Run", kEscapedRun);
}

} // namespace

RefPtr<CLexStateMachine> MakeXmlMachine()
{
    XmlMachineBuilder builder;
    AddMarkup(builder);
    AddReferences(builder);
    AddNumbers(builder);
    AddRuns(builder);
    return builder.Take();
}

RefPtr<CLQStateTable> MakeMachineTable(CLexStateMachine& machine)
{
    auto table = MakeRef<CLQStateTable>(static_cast<int16_t>(machine.GetStateCount()), 128);
    const auto rowOf = [&machine](const CLQState* wanted) {
        int16_t row = 1;
        for (CLQState* state = machine.GetStartState(); state != machine.GetListEnd();
             state = state->GetNext(), ++row) {
            if (state == wanted)
                return row;
        }
        return int16_t{0};
    };
    int16_t row = 1;
    for (CLQState* state = machine.GetStartState(); state != machine.GetListEnd();
         state = state->GetNext(), ++row) {
        for (int c = 0; c < 128; ++c) {
            const CLQStateTransition* chosen = c == 0
                                                   ? state->GetDefaultTransition()
                                                   : state->FindTransition(static_cast<int8_t>(c), nullptr);
            if (chosen != nullptr)
                table->SetCell(row, c, rowOf(chosen->GetTarget()), &chosen->GetActionData(), nullptr,
                               chosen->GetValueLow(), chosen->GetValueHigh());
        }
    }
    return table;
}
