#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/KeptArrangement.h"

class CWidgetTemps;
class CWidgetObjectTotes;
class CWidgetMouseShower;
class CWidgetSeatSubscibers;
class CWidgetSeatRelation;
class CWidgetSeatTie;
class CWidgetEventersRegistry;
class CWidgetRootersRegistry;
class CGPEmergerManager;
class CGPRefrenceManager;
class CGPOverlayManager;
class CGPAlertManager;
class CWidgetWeakSlots;
class IGPWidgetImpl;
class IGPWidgetSeatBase;

// The process-wide widget-layer registry: fourteen parts that keep state which belongs to
// one widget or seat outside it, each made on first use and freed together when the
// toolkit library leaves the process (FreeWidgetRegistry). A getter answers null when its
// part cannot be made, and from the start of FreeWidgetRegistry on: the destructors that
// the freeing runs call back into the registry and must find its parts absent rather than
// half destroyed or made again. Made without a lock: the user-interface thread only.
//
// Beside the parts it keeps the seats that carry the scrolled mark and the arrangements
// ArrangeWidget kept.
class CWidgetRegistry
{
public:
    CWidgetRegistry();
    ~CWidgetRegistry();

    CWidgetRegistry(const CWidgetRegistry&) = delete;
    CWidgetRegistry& operator=(const CWidgetRegistry&) = delete;

    CWidgetTemps* GetTemps();
    // The temporaries when they exist: every request hop and every seat's end ask.
    CWidgetTemps* PeekTemps() const { return Peek(m_temps); }
    CWidgetObjectTotes* GetObjectTotes();
    // Made only when asked with create.
    CWidgetMouseShower* GetMouseShower(bool create);
    // The same without create; every widget's pass asks.
    CWidgetMouseShower* PeekMouseShower() const { return Peek(m_mouseShower); }
    CWidgetSeatSubscibers* GetSeatSubscibers();
    // Made only when asked with create.
    CWidgetSeatRelation* GetSeatRelation(bool create);
    CWidgetObjectTotes* GetSeatObjectTotes();
    CWidgetSeatTie* GetSeatTies();
    CWidgetEventersRegistry* GetEventers();
    CWidgetEventersRegistry* PeekEventers() const { return Peek(m_eventers); }
    CWidgetRootersRegistry* GetRooters();
    // The rooters when they exist: every arrangement request asks whether a root holds it.
    CWidgetRootersRegistry* PeekRooters() const { return Peek(m_rooters); }
    CGPEmergerManager* GetEmergerManager();
    CGPRefrenceManager* GetRefrenceManager();
    // The manager when it exists, without making it: requests ask at every hop.
    CGPRefrenceManager* PeekRefrenceManager() const { return m_freeing ? nullptr : m_refrenceManager.get(); }
    CGPOverlayManager* GetOverlayManager();
    CGPAlertManager* GetAlertManager();
    // The seat-keyed parts when they exist, without making them: every seat's pass step and
    // every seat's end ask, and most of them stay empty for a program's life.
    CWidgetSeatRelation* PeekSeatRelation() const { return Peek(m_seatRelation); }
    CWidgetObjectTotes* PeekSeatObjectTotes() const { return Peek(m_seatObjectTotes); }
    CWidgetSeatTie* PeekSeatTies() const { return Peek(m_seatTies); }
    CGPEmergerManager* PeekEmergerManager() const { return Peek(m_emergerManager); }
    CGPAlertManager* PeekAlertManager() const { return Peek(m_alertManager); }
    // Made only when asked with create.
    CWidgetWeakSlots* GetWeakSlots(bool create);

    // Removes every seat tie while the registry still answers, then frees each part that
    // exists, in the order of the getters, each taken out of its slot first; every getter
    // answers null from then on.
    void FreeParts();

    // The seats marked scrolled (IGPWidgetSeatBase::MarkScrolled): few seats ever take the
    // mark, so it is kept here rather than in every seat.
    void MarkSeatScrolled(const IGPWidgetSeatBase* seat, bool scrolled);
    bool IsSeatScrolled(const IGPWidgetSeatBase* seat) const { return m_scrolledSeats.count(seat) != 0; }
    bool HasScrolledSeats() const { return !m_scrolledSeats.empty(); }

    // The arrangement ArrangeWidget last gave a widget (see note [kept arrangement] in
    // ArrangeWidget.cpp): few widgets are arranged by themselves, so it is kept here rather
    // than in every widget. Find answers null for a widget without one; nothing is kept
    // while the registry is being freed.
    void KeepArrangement(const IGPWidgetImpl* widget, const KeptArrangement& arrangement);
    const KeptArrangement* FindKeptArrangement(const IGPWidgetImpl* widget) const;
    void ForgetArrangement(const IGPWidgetImpl* widget) { m_keptArrangements.erase(widget); }

private:
    template <typename T> T* Made(std::unique_ptr<T>& slot);
    template <typename T> T* Peek(const std::unique_ptr<T>& slot) const
    {
        return m_freeing ? nullptr : slot.get();
    }

    bool m_freeing = false;
    std::unique_ptr<CWidgetTemps> m_temps;
    std::unique_ptr<CWidgetObjectTotes> m_objectTotes;
    std::unique_ptr<CWidgetMouseShower> m_mouseShower;
    std::unique_ptr<CWidgetSeatSubscibers> m_seatSubscibers;
    std::unique_ptr<CWidgetSeatRelation> m_seatRelation;
    std::unique_ptr<CWidgetObjectTotes> m_seatObjectTotes;
    std::unique_ptr<CWidgetSeatTie> m_seatTies;
    std::unique_ptr<CWidgetEventersRegistry> m_eventers;
    std::unique_ptr<CWidgetRootersRegistry> m_rooters;
    std::unique_ptr<CGPEmergerManager> m_emergerManager;
    std::unique_ptr<CGPRefrenceManager> m_refrenceManager;
    std::unique_ptr<CGPOverlayManager> m_overlayManager;
    std::unique_ptr<CGPAlertManager> m_alertManager;
    std::unique_ptr<CWidgetWeakSlots> m_weakSlots;
    std::unordered_set<const IGPWidgetSeatBase*> m_scrolledSeats;                 // not counted
    std::unordered_map<const IGPWidgetImpl*, KeptArrangement> m_keptArrangements; // keys not counted
};

// The registry, made zeroed on first call (again after FreeWidgetRegistry); null only when
// memory runs out.
CWidgetRegistry* GetWidgetRegistry();
// How many times GetWidgetRegistry was called in the process, read by tests that count
// what a request looks up on its way.
uint64_t CountWidgetRegistryLookups();
// Frees every part and then the registry; run when the toolkit library leaves the process
// (its entry point and QXVGuiProcessDetach). A second call does nothing.
void FreeWidgetRegistry();
