#include "gui/widgets/temporaries/CWidgetTemps.h"

#include <new>

#include "gui/widgets/temporaries/CWidgetTempFocusers.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"
#include "gui/widgets/temporaries/CWidgetTempParents.h"

namespace {

template <typename T> T* MakeOnce(std::unique_ptr<T>& slot)
{
    if (slot == nullptr)
        slot.reset(new (std::nothrow) T);
    return slot.get();
}

// Frees a list after taking it out of its slot: what its entries release may call back
// into the temporaries, which then see the list as absent.
template <typename T> void FreeSlot(std::unique_ptr<T>& slot)
{
    std::unique_ptr<T> list = std::move(slot);
}

} // namespace

CWidgetTemps::CWidgetTemps() = default;

CWidgetTemps::~CWidgetTemps()
{
    FreeSlot(m_nameSpaces);
    FreeSlot(m_focusers);
    FreeSlot(m_mousers);
    FreeSlot(m_parents);
}

void CWidgetTemps::RememberParent(IGPWidgetImpl* widget, IQXVObject* formerOwner)
{
    if (CWidgetTempParents* parents = MakeParents())
        parents->Add(widget, formerOwner);
}

IQXVObject* CWidgetTemps::GetParentOf(const IGPWidgetImpl* widget) const
{
    return m_parents != nullptr ? m_parents->Find(widget) : nullptr;
}

void CWidgetTemps::ForgetWidget(IGPWidgetImpl* widget)
{
    if (m_parents != nullptr) {
        m_parents->Remove(widget);
        m_parents->ForgetParent(widget);
    }
    // A parked focuser's entry counts its key, so it exists here only when the key was
    // destroyed whatever its count: its reference is dropped, not released. Parked name
    // tables do not count their key and simply go with it.
    if (m_focusers != nullptr)
        m_focusers->ForgetKey(widget);
    if (m_nameSpaces != nullptr) {
        m_nameSpaces->ForgetKey(widget);
        m_nameSpaces->ForgetWidget(widget);
    }
}

CWidgetTempParents* CWidgetTemps::MakeParents()
{
    return MakeOnce(m_parents);
}

void CWidgetTemps::FreeParents()
{
    FreeSlot(m_parents);
}

CWidgetTempFocusers* CWidgetTemps::GetFocusers()
{
    return MakeOnce(m_focusers);
}

CWidgetTempMousers* CWidgetTemps::GetMousers()
{
    return MakeOnce(m_mousers);
}

CWidgetTempNameSpaces* CWidgetTemps::GetNameSpaces()
{
    return MakeOnce(m_nameSpaces);
}

void CWidgetTemps::OnAttachedAtTop(IGPWidgetImpl* newcomer, IGPWidget2* top)
{
    if (m_focusers != nullptr && m_focusers->HasEntry(newcomer, false))
        m_focusers->Move(newcomer, top);
    if (m_nameSpaces != nullptr) {
        m_nameSpaces->Park(newcomer, top, kNamesIds);
        m_nameSpaces->Park(newcomer, top, kNamesNames);
    }
}

void CWidgetTemps::OnDetached(IGPWidgetImpl* widget)
{
    if (m_focusers != nullptr)
        m_focusers->Remove(widget);
    if (m_nameSpaces != nullptr)
        m_nameSpaces->RemoveBoth(widget);
}
