/*
 * Presents the seats of a phony window's fore layout as an indexed list of controls. Form readers
 * reach that window through the bag's attachment and load into it; the bag stores no controls
 * itself, so count and lookups follow whatever the layout holds at that moment. Key handlers
 * gathered on the phony content's root can then be merged into the root of another content.
 */
#include "gui/toolkit/content/CQuiControlBag.h"

#include "GP/IGPWindowObject.h"
#include "QUI/IQuiControl.h"
#include "common/text/LQText.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CWindowKeyHandlers.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr char kBagWindowAttachment[] = "phony_window";
constexpr char kBagDomAttachment[] = "dom@" GP_WINDOW_QUERY_DOMAIN;

// The root whose key handlers the content keeps; null for a content that is no activity.
CLKLayoutRooter* KeyRootOf(IQuiContent* window)
{
    auto* activity = dynamic_cast<CQuiActivity*>(window);
    return activity != nullptr ? activity->GetRoot() : nullptr;
}

} // namespace

CQuiControlBag::CQuiControlBag() : m_window(RefPtr<CQuiWindowImpl>::Adopt(new CQuiWindowImpl(true, nullptr)))
{
}

CQuiControlBag::~CQuiControlBag() = default;

CLKLayoutFore* CQuiControlBag::Layout() const
{
    return m_window->GetActivity()->GetForeLayout();
}

IQXVObject* CQuiControlBag::GetAttachment(const char* name)
{
    return name != nullptr && StrEqualNoCase(name, kBagWindowAttachment)
               ? static_cast<IQuiWindow*>(m_window.Get())
               : nullptr;
}

int32_t CQuiControlBag::GetCount()
{
    return Layout()->GetSeatCount();
}

IQuiControl* CQuiControlBag::GetControlAt(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    IGPWidgetSeatImpl* seat = Layout()->GetSeatAt(index);
    IGPWidgetImpl* widget = seat != nullptr ? seat->GetWidget() : nullptr;
    // A valid index can still answer null: the seat may hold no widget, or its inner widget may
    // belong to no control.
    return widget != nullptr ? ControlFromWidget(widget->GetInnerWidget(), false) : nullptr;
}

IQuiControl* CQuiControlBag::GetControl(int32_t index, const char* name)
{
    IQuiControl* control = GetControlAt(index);
    // Without a name the control at the index is the answer itself.
    if (control == nullptr || name == nullptr)
        return control;
    const char* own = control->GetName();
    if (own != nullptr && StrEqualNoCase(own, name))
        return control;
    // The control's own name was tested above, so the search below it leaves the control out.
    return control->FindControl(name, "", false);
}

IQXVObject* CQuiControlBag::GetDom()
{
    // The DOM hangs on the phony window, so asking the bag's own GetAttachment for this name gives
    // null.
    return m_window->GetAttachment(kBagDomAttachment);
}

void CQuiControlBag::CopyKeyHandlersTo(IQuiContent* window)
{
    CLKLayoutRooter* target = KeyRootOf(window);
    // Null here means the bag gathered no key handlers; the target is then left alone and its
    // GetKeyHandlers is not called.
    CWindowKeyHandlers* own = m_window->GetActivity()->GetRoot()->FindKeyHandlers();
    // Merging the tables into themselves would walk a table while it grows.
    if (target != nullptr && own != nullptr && target != m_window->GetActivity()->GetRoot())
        target->GetKeyHandlers()->MergeCharKeys(own);
}

void CQuiControlBag::CopyNamedKeyHandlersTo(IQuiContent* window)
{
    CLKLayoutRooter* target = KeyRootOf(window);
    CWindowKeyHandlers* own = m_window->GetActivity()->GetRoot()->FindKeyHandlers();
    // Merging the tables into themselves would walk a table while it grows.
    if (target != nullptr && own != nullptr && target != m_window->GetActivity()->GetRoot())
        target->GetKeyHandlers()->MergeWordKeys(own);
}
