/*
 * Builds the two test controls and answers the wrapping kind's by-name calls, asking the kind's
 * own table before the base class.
 */
#include "gui/toolkit/controls/TestControls.h"

#include <new>

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"

namespace {

int PingMethod(IQuiControl*, IBDValueList*, IBDValue*, uintptr_t)
{
    return kCallDone;
}

void RegisterWrapMethods(IQuiConfiger* table)
{
    table->AddMethod("Ping", PingMethod);
}

} // namespace

IQuiControl* TestBoxControl::Create(IBDValueList*)
{
    auto* control = new TestBoxControl();
    // The new widget's single reference becomes the caller's, so one Release on the returned
    // control ends both.
    control->AttachWidget(new CLKLayoutBox(0, 1));
    return control->GetInner();
}

IQuiControl* TestWrapControl::Create(IBDValueList*)
{
    auto* control = new TestWrapControl();
    control->AttachWidget(new TestWrapperWidget());
    return control->GetInner();
}

IQuiConfiger* TestWrapControl::KindTable()
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    if (registry == nullptr)
        return nullptr;
    // Looks before registering, so repeated calls return the same table with whatever methods were
    // added to it.
    if (registry->FindConfiger("testwrap") == nullptr)
        registry->RegisterKind("testwrap", Create, "CreateTestWrap");
    return registry->FindConfiger("testwrap");
}

int TestWrapControl::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                      uintptr_t extra)
{
    const int status =
        CallKindMethod(KindTable(), RegisterWrapMethods, name, GetInner(), arguments, result, extra);
    // Only an unknown name goes on to the base class; a refusal by the kind's own method is final.
    return status != kCallNoMethod ? status : CQuiControlY::CallMethodByName(name, arguments, result, extra);
}
