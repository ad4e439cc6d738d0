/*
 * Finds or makes the controls for text parts. A cast selects the widget class each control needs,
 * NamedSubControl answers the control, and WithKindName fills in its kind. The field functions
 * check the field number and then take the same path.
 */
#include "gui/controls/composite/TextPartControls.h"

#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/composite/SubControls.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/controls/text/CQuiStatic.h"

namespace {

// Controls made here answer their kind's name, as controls made by kind do.
IQuiControl* WithKindName(IQuiControl* control, const char* kind)
{
    CQuiControl* outer = OuterFromInterface(control);
    // Only an empty kind name is filled, so a control that already has one keeps it.
    if (outer != nullptr && outer->GetKindName()[0] == '\0')
        outer->SetKindName(kind);
    return control;
}

} // namespace

IQuiControl* StaticPartControl(IGPWidgetImpl* widget, const char* name)
{
    return WithKindName(NamedSubControl<CQuiStatic>(dynamic_cast<CLQStaticText*>(widget), name), "static");
}

IQuiControl* EditPartControl(IGPWidgetImpl* mouser, const char* name)
{
    return WithKindName(NamedSubControl<CQuiEdit>(dynamic_cast<CLQEditTextMouser*>(mouser), name), "edit");
}

IQuiControl* FieldEditControl(CDTMultiEdit* fields, int32_t field, const char* name)
{
    // With 3 fields, 0 to 2 pass, while -1 and 3 answer null.
    if (fields == nullptr || field < 0 || field >= fields->GetFieldCount())
        return nullptr;
    return EditPartControl(fields->GetFieldMouser(field), name);
}

IQuiControl* FieldLabelControl(CDTMultiEdit* fields, int32_t field, const char* name)
{
    if (fields == nullptr || field < 0 || field >= fields->GetFieldCount())
        return nullptr;
    return StaticPartControl(fields->GetFieldLabel(field), name);
}
