/*
 * Carries out the statements of a Basic form on a window, with one table of declared names as the
 * shared state. Declare enters a name; SetProperty and Call look it up through FindObject, which
 * makes a control only when it is first needed. Call also resolves its arguments and stores the
 * result, so that later statements can use it. BeginFunction enters function names in the same
 * table, and Call consults them before it turns to the window. Without a table, statements have no
 * effect except calls on the window itself.
 */
#include "resource/forms/basic/CQFPBasicSemantic.h"

#include "CP/ICPIdVariable.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiWindow.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/forms/factory/FormKindNames.h"

namespace {

uintptr_t Context(IQuiWindow* window)
{
    return reinterpret_cast<uintptr_t>(window);
}

} // namespace

CQFPBasicSemantic::CQFPBasicSemantic()
{
    if (m_manager != nullptr)
        m_table = m_manager->NewNamedTable("basic");
}

CQFPBasicSemantic::~CQFPBasicSemantic() = default;

// Of two blocks for a name the window lacks, the first is skipped and the second runs, because the
// first leaves the name in the table. That entry also makes Call drop a window call to the name.
void CQFPBasicSemantic::BeginFunction(IQuiWindow* window, const char* name)
{
    if (m_table == nullptr || window == nullptr || window->HasMethod(name))
        return;
    bool declared = false;
    (void)m_table->FindFunction(name, &declared);
    if (declared)
        return;
    (void)m_table->SetFunction(name, nullptr, nullptr, 0);
    m_skip = true;
}

void CQFPBasicSemantic::Declare(const char* name, bool controlKind, int32_t typeNumber)
{
    ICPIdVariable* variable = m_table != nullptr ? m_table->SetVariable(name, nullptr, 0) : nullptr;
    if (variable == nullptr)
        return; // declared before: left as it is
    // FindObject, ResolveArguments and StoreInto test this word to tell controls from data.
    variable->SetWord(controlKind ? kControlVariable : kDataVariable);
    variable->SetKindNumber(typeNumber, nullptr);
}

IQXVObject* CQFPBasicSemantic::FindObject(IQuiWindow* window, const char* name)
{
    ICPIdVariable* variable = m_table != nullptr ? m_table->FindVariable(name, nullptr) : nullptr;
    if (variable == nullptr)
        return nullptr;
    IBDValue* value = variable->GetValue();
    // A data variable that took an object (the window's main sash, say) answers that object,
    // so a later call reaches it; any other data value answers itself.
    if (variable->GetWord() != kControlVariable)
        return value != nullptr && value->GetType() == kValueObject ? value->GetObject() : value;
    if (value != nullptr && value->GetObject() != nullptr)
        return value->GetObject();
    if (window == nullptr)
        return nullptr;
    // The local reference goes at the return; the pointer handed back stays good through the value
    // the variable keeps.
    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(
        window->CreateControl(FormControlKindName(variable->GetKindNumber()), name, nullptr));
    if (!control)
        return nullptr;
    // The variable keeps the control, so every later statement works on this one.
    RefPtr<CLQValue> kept = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueObject));
    if (!kept)
        return nullptr;
    kept->SetObject(control.Get());
    variable->SetValue(kept.Get());
    return control.Get();
}

void CQFPBasicSemantic::SetProperty(IQuiWindow* window, const char* objectName, const char* property,
                                    IBDValue* value)
{
    if (IQXVObject* object = FindObject(window, objectName))
        (void)object->SetProperty(property, value, Context(window), 0);
}

RefPtr<IBDValueList> CQFPBasicSemantic::ResolveArguments(IQuiWindow* window, IBDValueList* arguments)
{
    RefPtr<IBDValueList> resolved = MakeRef<CLQValueList>();
    if (!resolved || arguments == nullptr)
        return resolved;
    BDPosition position = nullptr;
    const int count = arguments->GetCount();
    for (int k = 0; k < count; ++k) {
        IBDValue* value = arguments->GetNext(&position);
        // Literals and null entries are passed on as they are.
        if (value == nullptr || value->GetType() != kNameReference) {
            resolved->AddTail(value);
            continue;
        }
        const char* name = value->GetString();
        ICPIdVariable* variable = m_table != nullptr ? m_table->FindVariable(name, nullptr) : nullptr;
        RefPtr<CLQValue> replaced =
            MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueObject));
        if (!replaced)
            continue;
        // A data variable gives a copy of its present value, so an earlier "into" result is seen
        // here; one without a value gives an object value that holds no object.
        if (variable != nullptr && variable->GetWord() == kDataVariable) {
            if (variable->GetValue() != nullptr)
                replaced->CopyFrom(variable->GetValue());
        } else {
            // A control variable may have its control made here; an undeclared name gives a null
            // object.
            replaced->SetObject(FindObject(window, name));
        }
        resolved->AddTail(replaced.Get());
    }
    return resolved;
}

void CQFPBasicSemantic::StoreInto(const char* intoName, IBDValue* result)
{
    if (intoName == nullptr || *intoName == '\0' || result == nullptr || result->GetType() == 0)
        return;
    ICPIdVariable* variable = m_table != nullptr ? m_table->FindVariable(intoName, nullptr) : nullptr;
    if (variable != nullptr && variable->GetWord() == kDataVariable)
        variable->SetValue(result);
}

void CQFPBasicSemantic::Call(IQuiWindow* window, const char* objectName, const char* method,
                             IBDValueList* arguments, const char* intoName)
{
    IQXVObject* target = nullptr;
    // Only a null name selects the window; an empty one is looked up like any other.
    if (objectName != nullptr) {
        target = FindObject(window, objectName);
    } else if (m_table == nullptr || m_table->FindFunction(method, nullptr) == nullptr) {
        target = window;
    }
    if (target == nullptr)
        return;
    RefPtr<IBDValueList> resolved = ResolveArguments(window, arguments);
    // Type 0 marks a result the method has not set; StoreInto then leaves the variable as it was.
    RefPtr<CLQValue> result = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(0));
    (void)target->Call(method, resolved.Get(), result.Get(), nullptr, Context(window));
    StoreInto(intoName, result.Get());
}
