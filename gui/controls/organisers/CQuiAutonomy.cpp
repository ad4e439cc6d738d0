/*
 * Wraps a control in an autonomy widget and gives access to that widget's map manager and to the
 * wrapped control by attachment name.
 */
#include "gui/controls/organisers/CQuiAutonomy.h"

#include <new>

#include "common/text/LQText.h"
#include "gui/controls/ControlCreation.h"
#include "gui/painting/maps/IGPMapManagerImpl.h"

namespace {

constexpr char kBodyAttachment[] = "body@autonomy";

} // namespace

IQuiControl* CQuiAutonomy::Create(IBDValueList*)
{
    return AttachNewControl<CQuiAutonomy>(new (std::nothrow) CLOAutonomy(1));
}

CQuiAutonomy::CQuiAutonomy(CLOAutonomy* widget)
{
    AttachWidget(widget);
}

IQXVObject* CQuiAutonomy::Impl::GetAttachment(const char* name)
{
    if (name != nullptr && StrEqualNoCase(name, kBodyAttachment))
        return GetControl();
    // Names other than the body's, and null, go on to the base class.
    return CQuiControlYInner::GetAttachment(name);
}

IGPMapManager* CQuiAutonomy::Impl::GetMapManager()
{
    auto* autonomy = dynamic_cast<CLOAutonomy*>(m_owner->GetWidget());
    // Null when the attached widget is not an autonomy widget.
    return autonomy != nullptr ? autonomy->GetMapManager(true) : nullptr;
}
