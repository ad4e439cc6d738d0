/*
 * Builds a window from XML while the parser reads it. Parse seeds the stack with the window and
 * runs the parser, which calls back into the On methods; a start tag is turned into a code by
 * CodeOf, checked by Allows, and either opens a section or is carried out by Act through the
 * semantic. The stack records which object and section the next element belongs to. After the
 * first failure the semantic's error flag makes the later callbacks build nothing.
 */
#include "resource/forms/xml/CLQQuiFormParserXml.h"

#include <cstring>
#include <new>
#include <string>

#include "BD/IBDPropBag.h"
#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/values/CLQValue.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"

QXV_DEBUG_CHANNEL("forms")

namespace {

constexpr char kXmlSignature[] = "'Parser=QXV.QFP.Xml";
constexpr char kXmlDeclaration[] = "<?xml ";
// CodeOf tells data types from control kinds by this bound alone, so control codes in the table
// must stay below it.
constexpr int32_t kFirstTypeCode = 9000;

struct XmlFormElement
{
    const char* name;
    int32_t code;
};

// The section names, the control kinds (100 on, in the kind table's order) and the data
// types (9000 on).
constexpr XmlFormElement kXmlFormElements[] = {
    {"window", 2},        {"vars", 3},        {"calls", 6},     {"blank", 100},    {"anchoret", 101},
    {"picture", 102},     {"static", 103},    {"edit", 104},    {"shape", 105},    {"sitter_in", 106},
    {"scrollarrow", 107}, {"scrollbar", 108}, {"form", 109},    {"panel", 110},    {"flip", 111},
    {"box", 112},         {"layer", 113},     {"table", 114},   {"scroll", 115},   {"pages", 116},
    {"viewport", 117},    {"rich_box", 118},  {"handle", 9000}, {"integer", 9001},
};

bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Leading and trailing blanks dropped; a text of blanks only keeps one.
std::string TrimXmlText(const char* text)
{
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (begin < end && IsXmlBlank(*begin))
        ++begin;
    while (end > begin && IsXmlBlank(end[-1]))
        --end;
    // A word with blanks around it comes out bare; for blanks only, the first loop runs begin up
    // to end and a single blank is the result.
    return begin == end ? std::string(" ") : std::string(begin, end);
}

} // namespace

int32_t FindXmlFormElement(const char* name)
{
    for (const XmlFormElement& element : kXmlFormElements) {
        if (name != nullptr && std::strcmp(element.name, name) == 0)
            return element.code;
    }
    return 0;
}

CLQQuiFormParserXml::CLQQuiFormParserXml(CLQInterpretRobot* robot, Role role)
    : m_robot(dynamic_cast<CBDXmlRobot*>(robot)), m_role(role)
{
}

CLQQuiFormParserXml::~CLQQuiFormParserXml()
{
    // The parser may still hand texts to the notifier while it stops.
    m_parser.reset();
}

bool CLQQuiFormParserXml::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    bool recognised = ProbeFormSignature(stream, kXmlSignature);
    if (!recognised && ProbeFormSignature(stream, kXmlDeclaration)) {
        recognised = true;
        stream->Seek(0); // the declaration belongs to the document
    }
    if (recognised && fresh != nullptr)
        *fresh = new (std::nothrow) CLQQuiFormParserXml(m_robot, Role::Fresh);
    return recognised;
}

bool CLQQuiFormParserXml::AcceptName(ICOByteStream*, IPAParser**)
{
    return false;
}

IQXVObject* CLQQuiFormParserXml::Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t, uintptr_t)
{
    auto* window = reinterpret_cast<IQuiWindow*>(value1);
    SetTarget(window, 0);
    if (m_role == Role::Prototype || m_robot == nullptr || stream == nullptr)
        return nullptr;
    m_semantic.reset(new (std::nothrow) CQFPXmlSemantic(window));
    if (!m_semantic)
        return nullptr;
    m_stack.clear();
    // The bottom entry stays for the whole parse, since OnElementEnd refuses to pop it; that is
    // why back() can be called without testing for an empty stack.
    m_stack.push_back(Entry{RefPtr<IQXVObject>(window), kDocument});
    if (!m_parser)
        m_parser.reset(new (std::nothrow) CBDXmlParser(nullptr, m_robot, this));
    if (!m_parser)
        return nullptr;
    (void)m_parser->StartStream(stream, nullptr);
    // Stop gives the final result, so StartStream's is dropped. An error raised by a callback has
    // its own warning already and is not reported again as a syntax error.
    if (m_parser->Stop(SyntaxEnd::Final) != SyntaxError::None && !m_semantic->HasError())
        Fail("an XML syntax error", "");
    return nullptr;
}

void CLQQuiFormParserXml::Fail(const char* what, const char* name)
{
    // The flag is set even when the warning is held back, as the callbacks test it to stop
    // building.
    m_semantic->SetError();
    if (m_warned)
        return;
    m_warned = true;
    QXV_WARN("XML form: %s at element %lld \"%s\"; the rest is not read", what,
             static_cast<long long>(m_elements), name);
}

void CLQQuiFormParserXml::SetOptions(IBDPropBag* options)
{
    m_options = RefPtr<IBDPropBag>(options);
}

void CLQQuiFormParserXml::OnInstruction(const char*, const char*)
{
    // Instructions say nothing about the window.
}

void CLQQuiFormParserXml::OnDoctype(const char*, IBDStringArray*)
{
    // Neither does a document type line.
}

int32_t CLQQuiFormParserXml::CodeOf(const char* name) const
{
    // Under calls the name is not looked up, so a call may be named window or edit. Under vars,
    // edit (104) becomes kControl and integer (9001) kVariable; CreateControl gets the name as
    // well, because the code no longer tells the kind.
    const int32_t top = m_stack.back().state;
    if (top == kCalls)
        return kCall;
    const int32_t number = FindXmlFormElement(name);
    if (top == kVars)
        return number == 0 ? 0 : number >= kFirstTypeCode ? kVariable : kControl;
    return number;
}

// A control cannot stand directly in a window or another control, only in a vars section.
// Variables and calls are not pushed as states, so they need no case here.
bool CLQQuiFormParserXml::Allows(int32_t state, int32_t code) const
{
    switch (state) {
    case kDocument:
        return code == kWindow;
    case kVars:
        return code == kControl || code == kVariable;
    case kCalls:
        return code == kCall;
    case kWindow:
    case kControl:
        return code == kVars || code == kCalls;
    default:
        return false;
    }
}

bool CLQQuiFormParserXml::Act(int32_t code, const char* name, IBDPropBag* attributes,
                              RefPtr<IQXVObject>* made)
{
    switch (code) {
    case kControl:
        *made = m_semantic->CreateControl(name, attributes);
        if (!*made)
            Fail("a control without name, or of a kind that cannot be made,", name);
        // True means the code was known, not that the action worked; callers find a failure
        // through HasError.
        return true;
    case kVariable:
        m_semantic->DeclareVariable(attributes);
        if (m_semantic->HasError())
            Fail("a variable without name", name);
        return true;
    case kCall:
        m_semantic->Call(m_stack.back().object.Get(), name, attributes);
        if (m_semantic->HasError())
            Fail("a call without target or name", name);
        return true;
    default:
        return false;
    }
}

void CLQQuiFormParserXml::OnElementBegin(const char* name, IBDPropBag* attributes)
{
    ++m_elements;
    if (m_semantic == nullptr || m_semantic->HasError())
        return;
    const Entry top = m_stack.back();
    const int32_t code = CodeOf(name);
    if (!Allows(top.state, code)) {
        Fail("an element out of place", name);
        return;
    }
    if (code == kWindow) {
        m_semantic->SetProperties(top.object.Get(), attributes);
        m_stack.push_back(Entry{top.object, kWindow});
        return;
    }
    if (code == kVars || code == kCalls) {
        // The section keeps the object of the window or control around it, so calls inside it go
        // to that object.
        m_stack.push_back(Entry{top.object, code});
        return;
    }
    RefPtr<IQXVObject> made;
    (void)Act(code, name, attributes, &made);
    if (m_semantic->HasError())
        return;
    // A variable or a call pushes its section again, so that its end tag finds it.
    m_stack.push_back(code == kControl ? Entry{made, kControl} : top);
}

void CLQQuiFormParserXml::OnEmptyElement(const char* name, IBDPropBag* attributes)
{
    ++m_elements;
    if (m_semantic == nullptr || m_semantic->HasError())
        return;
    RefPtr<IQXVObject> made;
    // Allows is not needed here: CodeOf gives 4, 5 or 7 only under vars or calls, and the table
    // holds none of them, so an empty edit directly in a window keeps code 104 and is refused.
    if (!Act(CodeOf(name), name, attributes, &made))
        Fail("an empty element that is no control, variable or call", name);
}

void CLQQuiFormParserXml::OnElementEnd(const char* name)
{
    if (m_semantic == nullptr || m_semantic->HasError())
        return;
    if (m_stack.size() < 2) {
        Fail("an end tag without start", name);
        return;
    }
    const int32_t popped = m_stack.back().state;
    // The pop comes before CodeOf so that the end tag is classified under the same section as its
    // start tag: for an edit in vars, kControl is popped, vars is on top again and edit gives
    // kControl. Before the pop it would give 104 and not match.
    m_stack.pop_back();
    const int32_t code = CodeOf(name);
    // Variables and calls pushed their section again, so their end tags never match.
    if (code != popped)
        Fail("an end tag that closes no section or control", name);
}

void CLQQuiFormParserXml::OnText(const char* text, int32_t raw)
{
    if (m_semantic == nullptr || m_semantic->HasError() || text == nullptr || *text == '\0')
        return;
    IQXVObject* target = m_stack.back().object.Get();
    const bool trim = raw == 0 && m_options && m_options->GetInt("IgnoreBlanks") == 1;
    RefPtr<CLQValue> value =
        MakeRef<CLQValue>(trim ? TrimXmlText(text).c_str() : text, CLQValue::Flag::Clear);
    // The answer is ignored, so an object that takes no text does not stop the form.
    if (target != nullptr && value)
        (void)target->SetProperty("append_text", value.Get(),
                                  reinterpret_cast<uintptr_t>(m_semantic->GetWindow()), 0);
}
