#include "gui/toolkit/window/WindowTables.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/IGPResource.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiWindow.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/graphics/CGPRect.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"

// note [window calls]
// Every method but "GetMainSash" takes exactly one argument: another count answers 1, a
// value of the wrong kind 2, success 0. "GetMainSash" looks at no argument and answers a
// new object value holding the main sash. A property answers 2 for a missing value or one
// of the wrong kind. "SetWindowRect" / "rect" text that is no rectangle is accepted and
// changes nothing (the window ignores rectangles anyway); "SetCaptionControl" and
// "SetBodyControl" only check their argument. "SetWindowIcon" and "icon" take an image
// name, which the toolkit's resource manager resolves to a path; without a manager, or
// when it answers nothing, the name itself is the path.

namespace {

// The single argument of the kind; the window-table status otherwise.
int WindowArgument(IBDValueList* arguments, int16_t kind, IBDValue** value)
{
    *value = nullptr;
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    IBDValue* first = arguments->GetFirst();
    if (first == nullptr || first->GetType() != kind)
        return kCallBadArgumentKind;
    *value = first;
    return kCallDone;
}

const char* ValueText(IBDValue* value)
{
    const char* text = value->GetString();
    return text != nullptr ? text : "";
}

void ApplyWindowRectText(IQuiWindow* window, const char* text)
{
    CGPRect rect;
    if (ParseRect(text, rect))
        window->SetWindowRect(&rect);
}

template <int16_t Kind, void (*Apply)(IQuiWindow*, IBDValue*)>
int WindowMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* value = nullptr;
    const int status = WindowArgument(arguments, Kind, &value);
    if (status == kCallDone)
        Apply(HandlerWindow(control), value);
    return status;
}

template <int16_t Kind, void (*Apply)(IQuiWindow*, IBDValue*)>
int WindowProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (value == nullptr || value->GetType() != Kind)
        return kCallBadArgumentKind;
    Apply(HandlerWindow(control), value);
    return kCallDone;
}

void ApplyWindowId(IQuiWindow* window, IBDValue* value)
{
    window->SetID(value->GetInt());
}

void ApplyWindowGuid(IQuiWindow* window, IBDValue* value)
{
    window->SetWindowGUID(ValueText(value));
}

void ApplyWindowName(IQuiWindow* window, IBDValue* value)
{
    window->SetName(ValueText(value));
}

void ApplyWindowTitle(IQuiWindow* window, IBDValue* value)
{
    window->SetWindowText(ValueText(value));
}

void ApplyWindowIconName(IQuiWindow* window, IBDValue* value)
{
    const char* name = ValueText(value);
    char resolved[kGPResourcePathBuffer];
    IGPResource* resource = window->GetResource();
    const char* path = resource != nullptr ? resource->ResolveBitmapPath(name, resolved) : nullptr;
    window->SetWindowIcon(path != nullptr ? path : name);
}

void ApplyWindowRect(IQuiWindow* window, IBDValue* value)
{
    ApplyWindowRectText(window, ValueText(value));
}

void CheckWindowObject(IQuiWindow*, IBDValue*) {}

int GetMainSashMethod(IQuiControl* control, IBDValueList*, IBDValue* result, uintptr_t)
{
    auto* window = dynamic_cast<CQuiWindowImpl*>(HandlerWindow(control));
    if (result != nullptr) {
        result->SetType(kValueObject);
        result->SetObject(
            window != nullptr ? static_cast<IQuiPopupSash*>(window->GetActivity()->GetMainSash()) : nullptr);
    }
    return kCallDone;
}

} // namespace

IQuiControl* WindowAsHandlerControl(IQuiWindow* window)
{
    return reinterpret_cast<IQuiControl*>(window);
}

IQuiWindow* HandlerWindow(IQuiControl* control)
{
    return reinterpret_cast<IQuiWindow*>(control);
}

void RegisterWindowMethods(IQuiConfiger* configer)
{
    configer->AddMethod("GetMainSash", GetMainSashMethod);
    configer->AddMethod("SetWindowID", WindowMethod<kValueInt, ApplyWindowId>);
    configer->AddMethod("SetWindowGUID", WindowMethod<kValueString, ApplyWindowGuid>);
    configer->AddMethod("SetWindowName", WindowMethod<kValueString, ApplyWindowName>);
    configer->AddMethod("SetWindowText", WindowMethod<kValueString, ApplyWindowTitle>);
    configer->AddMethod("SetWindowIcon", WindowMethod<kValueString, ApplyWindowIconName>);
    configer->AddMethod("SetWindowRect", WindowMethod<kValueString, ApplyWindowRect>);
    configer->AddMethod("SetCaptionControl", WindowMethod<kValueObject, CheckWindowObject>);
    configer->AddMethod("SetBodyControl", WindowMethod<kValueObject, CheckWindowObject>);
}

void RegisterWindowProperties(IQuiConfiger* configer)
{
    configer->AddProperty("id", WindowProperty<kValueInt, ApplyWindowId>);
    configer->AddProperty("guid", WindowProperty<kValueString, ApplyWindowGuid>);
    configer->AddProperty("name", WindowProperty<kValueString, ApplyWindowName>);
    configer->AddProperty("text", WindowProperty<kValueString, ApplyWindowTitle>);
    configer->AddProperty("icon", WindowProperty<kValueString, ApplyWindowIconName>);
    configer->AddProperty("rect", WindowProperty<kValueString, ApplyWindowRect>);
}
