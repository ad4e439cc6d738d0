/*
 * Gives a wrapping control the by-name method "AddItem". CallMethod keeps the table of its kind
 * and passes it, with the registering function, to CallThroughBaseTable. A call of "AddItem"
 * reaches WrapperAddItemMethod, which checks the argument before it touches the control.
 */
#include "gui/controls/common/WrapperItemTable.h"

#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiControlY.h"
#include "QXV/IQXVObjectCaller.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/registry/HandlerArguments.h"

namespace {

int WrapperAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IQXVObject* object = nullptr;
    const int status = GetObjectArgument(arguments, &object);
    if (status != kCallDone)
        return status;
    auto* item = object != nullptr ? dynamic_cast<IQuiControl*>(object) : nullptr;
    // A null object is allowed and goes on to SetControl as null; only an object that fails the
    // cast is refused.
    if (object != nullptr && item == nullptr)
        return kCallBadArgumentKind;
    if (auto* wrapper = dynamic_cast<IQuiControlY*>(control))
        wrapper->SetControl(item);
    return kCallDone;
}

void RegisterWrapperItemMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", WrapperAddItemMethod);
}

} // namespace

int CWrapperItemTable::CallMethod(CQuiControl* control, const char* name, IBDValueList* arguments,
                                  IBDValue* result, uintptr_t extra)
{
    // While the table is still null, the next call asks for it again.
    if (!m_table)
        m_table = HoldBaseTable(m_kind);
    return CallThroughBaseTable(m_table.Get(), RegisterWrapperItemMethods, control, name, arguments, result,
                                extra);
}
