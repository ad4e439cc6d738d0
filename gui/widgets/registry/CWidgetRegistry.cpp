/*
 * Makes each part of the registry when a getter first needs it and tears them all down in a fixed
 * order. The getters end in one shared helper that refuses once the freeing flag is set, and
 * teardown empties each slot before destroying what it held. The global functions hold the single
 * registry, make it on demand, count the lookups and free it.
 */
#include "gui/widgets/registry/CWidgetRegistry.h"

#include <new>

#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CGPEmergerManager.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CGPRefrenceManager.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetMouseShower.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/registry/CWidgetSeatRelation.h"
#include "gui/widgets/registry/CWidgetSeatSubscibers.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

CWidgetRegistry* s_registry = nullptr; // owned; made on first use
uint64_t s_lookups = 0;

// Takes the part out of its slot before it is destroyed, so that what its destruction runs
// finds the slot empty.
template <typename T> void FreePart(std::unique_ptr<T>& slot)
{
    std::unique_ptr<T> part = std::move(slot);
}

} // namespace

CWidgetRegistry::CWidgetRegistry() = default;

CWidgetRegistry::~CWidgetRegistry()
{
    FreeParts();
}

// The freeing flag is tested before the slot, so a part that still exists is refused too. When
// memory runs out the slot stays null and the next call tries again.
template <typename T> T* CWidgetRegistry::Made(std::unique_ptr<T>& slot)
{
    if (m_freeing)
        return nullptr;
    if (slot == nullptr)
        slot.reset(new (std::nothrow) T);
    return slot.get();
}

CWidgetTemps* CWidgetRegistry::GetTemps()
{
    return Made(m_temps);
}

CWidgetObjectTotes* CWidgetRegistry::GetObjectTotes()
{
    return Made(m_objectTotes);
}

CWidgetMouseShower* CWidgetRegistry::GetMouseShower(bool create)
{
    // While the registry is being freed this shortcut is skipped, and the helper below answers
    // null even if the part is still in its slot.
    if (!create && !m_freeing)
        return m_mouseShower.get();
    return Made(m_mouseShower);
}

CWidgetSeatSubscibers* CWidgetRegistry::GetSeatSubscibers()
{
    return Made(m_seatSubscibers);
}

CWidgetSeatRelation* CWidgetRegistry::GetSeatRelation(bool create)
{
    if (!create && !m_freeing)
        return m_seatRelation.get();
    return Made(m_seatRelation);
}

CWidgetObjectTotes* CWidgetRegistry::GetSeatObjectTotes()
{
    return Made(m_seatObjectTotes);
}

CWidgetSeatTie* CWidgetRegistry::GetSeatTies()
{
    return Made(m_seatTies);
}

CWidgetEventersRegistry* CWidgetRegistry::GetEventers()
{
    return Made(m_eventers);
}

CWidgetRootersRegistry* CWidgetRegistry::GetRooters()
{
    return Made(m_rooters);
}

CGPEmergerManager* CWidgetRegistry::GetEmergerManager()
{
    return Made(m_emergerManager);
}

CGPRefrenceManager* CWidgetRegistry::GetRefrenceManager()
{
    return Made(m_refrenceManager);
}

CGPOverlayManager* CWidgetRegistry::GetOverlayManager()
{
    return Made(m_overlayManager);
}

CGPAlertManager* CWidgetRegistry::GetAlertManager()
{
    return Made(m_alertManager);
}

CWidgetWeakSlots* CWidgetRegistry::GetWeakSlots(bool create)
{
    if (!create && !m_freeing)
        return m_weakSlots.get();
    return Made(m_weakSlots);
}

void CWidgetRegistry::FreeParts()
{
    // The ties go first, while the registry still answers: a tie seat names its layout
    // uncounted, and the parts freed below may hold the last reference to that layout (a
    // detached tree with names); a tie inside a tied widget goes when that widget does.
    if (m_seatTies != nullptr)
        m_seatTies->RemoveAll();
    // Set after the ties are gone and before the first part is freed; destructors run from here on
    // get null from the getters and cannot refill a slot already emptied.
    m_freeing = true;
    FreePart(m_temps);
    FreePart(m_objectTotes);
    FreePart(m_mouseShower);
    FreePart(m_seatSubscibers);
    FreePart(m_seatRelation);
    FreePart(m_seatObjectTotes);
    FreePart(m_seatTies);
    FreePart(m_eventers);
    FreePart(m_rooters);
    FreePart(m_emergerManager);
    FreePart(m_refrenceManager);
    FreePart(m_overlayManager);
    FreePart(m_alertManager);
    FreePart(m_weakSlots);
    // Cleared last; the flag has kept new entries out since it was set.
    m_keptArrangements.clear();
}

void CWidgetRegistry::MarkSeatScrolled(const IGPWidgetSeatBase* seat, bool scrolled)
{
    // Works during freeing as well, so a seat that ends then can still drop its mark. Marking
    // twice or clearing a missing mark changes nothing.
    if (scrolled)
        m_scrolledSeats.insert(seat);
    else
        m_scrolledSeats.erase(seat);
}

void CWidgetRegistry::KeepArrangement(const IGPWidgetImpl* widget, const KeptArrangement& arrangement)
{
    if (!m_freeing)
        m_keptArrangements[widget] = arrangement;
}

const KeptArrangement* CWidgetRegistry::FindKeptArrangement(const IGPWidgetImpl* widget) const
{
    const auto found = m_keptArrangements.find(widget);
    // The pointer leads into the map: later insertions leave it valid, but forgetting the widget
    // or freeing the parts ends it.
    return found != m_keptArrangements.end() ? &found->second : nullptr;
}

CWidgetRegistry* GetWidgetRegistry()
{
    ++s_lookups;
    if (s_registry == nullptr)
        s_registry = new (std::nothrow) CWidgetRegistry;
    return s_registry;
}

uint64_t CountWidgetRegistryLookups()
{
    return s_lookups;
}

void FreeWidgetRegistry()
{
    if (s_registry == nullptr)
        return;
    // The parts are freed while the global pointer is still set, so a destructor that asks for the
    // registry gets this one, with its flag set, instead of making a new one. The destructor's own
    // call to free the parts then finds the slots empty.
    s_registry->FreeParts();
    delete std::exchange(s_registry, nullptr);
}
