/*
 * Looks names up in a kind's table, filling its methods and its properties separately, each just
 * before they are first asked for.
 */
#include "gui/toolkit/controls/KindTables.h"

#include "QUI/IQuiConfiger.h"

int CallKindMethod(IQuiConfiger* table, void (*registerMethods)(IQuiConfiger*), const char* name,
                   IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    if (table == nullptr)
        return kCallNoMethod;
    // Emptiness is the only sign that registration has not run, so a register function that adds
    // nothing would run again on the next call.
    if (table->IsMethodTableEmpty() && registerMethods != nullptr)
        registerMethods(table);
    return table->CallMethod(name, control, arguments, result, extra);
}

int SetKindProperty(IQuiConfiger* table, void (*registerProperties)(IQuiConfiger*), const char* name,
                    IQuiControl* control, IBDValue* value, uintptr_t extra)
{
    if (table == nullptr)
        return kCallNoProperty;
    if (table->IsPropertyTableEmpty() && registerProperties != nullptr)
        registerProperties(table);
    return table->SetProperty(name, control, value, extra);
}
