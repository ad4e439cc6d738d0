#include "gui/controls/organisers/CQuiAutonomy.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/painting/maps/IGPMapManagerImpl.h"

namespace {

bool IsBodyAttachment(const char* name)
{
    static constexpr char kBody[] = "body@autonomy";
    if (name == nullptr)
        return false;
    size_t at = 0;
    for (; kBody[at] != '\0'; ++at) {
        char c = name[at];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kBody[at])
            return false;
    }
    return name[at] == '\0';
}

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
    if (IsBodyAttachment(name))
        return GetControl();
    return CQuiControlYInner::GetAttachment(name);
}

IGPMapManager* CQuiAutonomy::Impl::GetMapManager()
{
    auto* autonomy = dynamic_cast<CLOAutonomy*>(m_owner->GetWidget());
    return autonomy != nullptr ? autonomy->GetMapManager(true) : nullptr;
}
