/*
 * Checks the arguments of calls by name before they reach a control, and reports the outcome as a
 * status code. The helpers build on one another: the count is checked first, then the kind of the
 * value, and the callback runs only when both pass.
 */
#include "gui/controls/scrolling/ScrollCalls.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiScrollBase.h"
#include "QXV/IQXVObjectCaller.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

void LinkOnAxis(IGPScrollControllerImpl* controller, bool horizontal, IGPScroller* scroller, bool link)
{
    // Callers may hand over lookup results unchecked; a null on either side leaves the links as
    // they are.
    if (controller == nullptr || scroller == nullptr)
        return;
    if (link)
        controller->AddScroller(horizontal, scroller);
    else
        controller->RemoveScroller(horizontal, scroller);
}

int OneTextProperty(IQuiControl* control, IBDValue* value, void (*apply)(IQuiControl*, const char*))
{
    if (value == nullptr || value->GetType() != kValueString)
        return kCallBadArgumentKind;
    apply(control, value->GetString());
    return kCallDone;
}

int OneTextMethod(IQuiControl* control, IBDValueList* arguments, void (*apply)(IQuiControl*, const char*))
{
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    // GetFirst may give null here, which OneTextProperty rejects as a bad kind, not as a bad
    // count.
    return OneTextProperty(control, arguments->GetFirst(), apply);
}

int OneControlMethod(IQuiControl* control, IBDValueList* arguments, void (*apply)(IQuiControl*, IQuiControl*))
{
    IQuiControl* argument = nullptr;
    const int status = OneControlArgument(arguments, &argument);
    // After a done status the argument can still be null, so apply must accept a null control.
    if (status == kCallDone)
        apply(control, argument);
    return status;
}

int SetScrollerMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // A target that is not a scroll part is left alone, yet the status is still the one for the
    // argument. The lambda captures nothing, which lets it convert to the plain function pointer.
    return OneControlMethod(control, arguments, [](IQuiControl* target, IQuiControl* scroller) {
        if (auto* part = dynamic_cast<IQuiScrollBase*>(target))
            part->SetScroller(scroller);
    });
}
