/*
 * Creates an anchoret of the class that fits the requested type and gives a control access to its
 * type, test and value. The class is chosen once, in MakeAnchoretOfType, and the inner object's
 * methods later tell the classes apart by dynamic_cast.
 */
#include "gui/controls/elements/CQuiAnchoret.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/widgets/anchorets/CLQAnchoret.h"
#include "gui/widgets/anchorets/CLQAnchoretEnding.h"
#include "gui/widgets/anchorets/CLQAnchoretValue.h"

namespace {

CLQAnchoret* MakeAnchoretOfType(uint8_t type)
{
    if (type == kAnchoretEndingKind)
        return new (std::nothrow) CLQAnchoretEnding(kAnchoretEndingKind, 1);
    if (type == kAnchoretValueKind)
        return new (std::nothrow) CLQAnchoretValue(1);
    return new (std::nothrow) CLQAnchoret(type, 1);
}

} // namespace

IQuiControl* CQuiAnchoret::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiAnchoret>(MakeAnchoretOfType(CreatorByteArgument(arguments, 0)));
}

CQuiAnchoret::CQuiAnchoret(CLQAnchoret* anchoret)
{
    AttachWidget(anchoret);
}

CLQAnchoret* CQuiAnchoret::Anchoret() const
{
    return dynamic_cast<CLQAnchoret*>(GetWidget());
}

bool CQuiAnchoret::Impl::TestWidget(uint32_t value)
{
    CLQAnchoret* anchoret = m_owner->Anchoret();
    // The null test comes first, and the ending class is ruled out before the anchoret's own test
    // runs.
    return anchoret != nullptr && dynamic_cast<CLQAnchoretEnding*>(anchoret) == nullptr &&
           anchoret->TestWidget(value);
}

uint32_t CQuiAnchoret::Impl::GetType()
{
    CLQAnchoret* anchoret = m_owner->Anchoret();
    return anchoret != nullptr ? anchoret->GetTypeWord() : 0;
}

// The ending anchoret's own SetKind keeps its type.
void CQuiAnchoret::Impl::SetType(uint8_t type)
{
    if (CLQAnchoret* anchoret = m_owner->Anchoret())
        anchoret->SetKind(type);
}

IBDValue* CQuiAnchoret::Impl::GetValue()
{
    auto* anchoret = dynamic_cast<CLQAnchoretValue*>(m_owner->Anchoret());
    // The class alone is not enough: SetType can ask for another kind without replacing the
    // object, so the current kind is checked too.
    return anchoret != nullptr && anchoret->GetKind() == kAnchoretValueKind ? anchoret->GetValue() : nullptr;
}
