/*
 * Turns the elements of an XML form into actions on one window: attributes become string values
 * that are set as properties, passed when a control is created or passed to a method call.
 * CreateControl and DeclareVariable fill the variable table and Call looks names up in it, so a
 * name has to be entered before a call refers to it. These three methods need the table the
 * constructor obtains, so HasError has to be false before they are used.
 */
#include "resource/forms/xml/CQFPXmlSemantic.h"

#include <cstring>

#include "BD/IBDPropBag.h"
#include "CP/ICPIdVariable.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"

namespace {

// "def:" and "var:", the prefixes tested with this length, have four characters each; a prefix of
// another length would need a length of its own.
constexpr int kPrefixLength = 4;

uintptr_t XmlContext(IQuiWindow* window)
{
    return reinterpret_cast<uintptr_t>(window);
}

RefPtr<CLQValue> XmlStringValue(const char* text)
{
    return MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
}

// Calls visit(name, text) for each attribute in document order.
template <typename Visit> void ForEachXmlAttribute(IBDPropBag* attributes, Visit visit)
{
    if (attributes == nullptr)
        return;
    IteratorGuard names(attributes->CreateOrderedIterator());
    if (!names)
        return;
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        const char* text = attributes->GetString(name);
        // Null text arrives as an empty string, so the visitors do not test it. A return inside a
        // visitor only moves on to the next attribute.
        visit(name, text != nullptr ? text : "");
    }
}

} // namespace

bool HasXmlFormPrefix(const char* name, const char* prefix)
{
    return name != nullptr && StrNEqualNoCase(name, prefix, kPrefixLength);
}

CQFPXmlSemantic::CQFPXmlSemantic(IQuiWindow* window) : m_window(window)
{
    if (m_manager != nullptr)
        m_table = m_manager->NewNamedTable("0");
    // The flag has no initializer and gets its first value here; a missing manager and a missing
    // table both set it.
    m_error = m_table == nullptr;
}

CQFPXmlSemantic::~CQFPXmlSemantic() = default;

void CQFPXmlSemantic::SetProperties(IQXVObject* object, IBDPropBag* attributes)
{
    if (object == nullptr)
        return;
    ForEachXmlAttribute(attributes, [&](const char* name, const char* text) {
        // CreateControl has already used these as creation arguments. "name" has no mark, so it is
        // set as a property as well.
        if (HasXmlFormPrefix(name, "def:"))
            return;
        RefPtr<CLQValue> value = XmlStringValue(text);
        if (value)
            (void)object->SetProperty(name, value.Get(), XmlContext(m_window.Get()), 0);
    });
}

RefPtr<IQXVObject> CQFPXmlSemantic::CreateControl(const char* kind, IBDPropBag* attributes)
{
    const char* name = attributes != nullptr ? attributes->GetString("name") : nullptr;
    RefPtr<CLQValueList> arguments = MakeRef<CLQValueList>();
    if (name == nullptr || *name == '\0' || !arguments || !m_window) {
        m_error = true;
        return RefPtr<IQXVObject>();
    }
    // Each creation argument goes in front of those before it: see the reader's table.
    ForEachXmlAttribute(attributes, [&](const char* attribute, const char* text) {
        if (!HasXmlFormPrefix(attribute, "def:"))
            return;
        // With def:a="1" followed by def:b="2" the list ends up as 2, 1.
        RefPtr<CLQValue> value = XmlStringValue(text);
        if (value)
            arguments->AddHead(value.Get());
    });
    RefPtr<IQXVObject> control =
        RefPtr<IQXVObject>::Adopt(m_window->CreateControl(kind, name, arguments.Get()));
    if (!control) {
        m_error = true;
        return control;
    }
    SetProperties(control.Get(), attributes);
    // A name already taken keeps its first control: "var:" arguments name that one.
    bool taken = false;
    (void)m_table->FindVariable(name, &taken);
    RefPtr<CLQValue> kept = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueObject));
    // When the name is taken or the value cannot be allocated, the control is still returned and
    // the error flag is not touched.
    if (!taken && kept) {
        kept->SetObject(control.Get());
        (void)m_table->SetVariable(name, kept.Get(), 0);
    }
    return control;
}

void CQFPXmlSemantic::DeclareVariable(IBDPropBag* attributes)
{
    const char* name = attributes != nullptr ? attributes->GetString("name") : nullptr;
    if (name == nullptr || *name == '\0') {
        m_error = true;
        return;
    }
    // Declaring a name again would drop the value it holds.
    bool taken = false;
    (void)m_table->FindVariable(name, &taken);
    if (!taken)
        (void)m_table->SetVariable(name, nullptr, 0);
}

void CQFPXmlSemantic::Call(IQXVObject* target, const char* method, IBDPropBag* attributes)
{
    RefPtr<CLQValueList> arguments = MakeRef<CLQValueList>();
    if (target == nullptr || attributes == nullptr || method == nullptr || *method == '\0' || !arguments) {
        m_error = true;
        return;
    }
    ICPIdVariable* resultVariable = nullptr;
    ForEachXmlAttribute(attributes, [&](const char* name, const char* text) {
        // The whole name must be exactly "ret:" in lower case; "ret:x" goes on to the end of the
        // visitor and becomes a string argument.
        if (std::strcmp(name, "ret:") == 0) {
            resultVariable = m_table->FindVariable(text, nullptr);
            return;
        }
        if (HasXmlFormPrefix(name, "var:")) {
            ICPIdVariable* variable = m_table->FindVariable(text, nullptr);
            // An unknown name or a variable without a value adds nothing, not even a placeholder,
            // so the list gets shorter.
            if (variable != nullptr && variable->GetValue() != nullptr)
                arguments->AddHead(variable->GetValue());
            return;
        }
        RefPtr<CLQValue> value = XmlStringValue(text);
        if (value)
            arguments->AddHead(value.Get());
    });
    RefPtr<CLQValue> result = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(0));
    (void)target->Call(method, arguments.Get(), result.Get(), nullptr, XmlContext(m_window.Get()));
    // The result starts with type 0; if the call leaves it so, the variable keeps what it had.
    if (result && result->GetType() != 0 && resultVariable != nullptr)
        resultVariable->SetValue(result.Get());
}
