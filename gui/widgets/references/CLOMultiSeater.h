#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/references/CLQRefrenceBase.h"

// One widget seated in several places at once. Instead of one owner it keeps a list of
// owners (seats or widgets), each treating it as its child; requests that climb from it
// go to every owner, and the nearest common ancestor of all owners counts as its parent.
// see note [multi-seater requests] in CLOMultiSeater.cpp
//
// Owners are listed without a reference: each owner holds the multi-seater as its child,
// so a reference back would keep both alive for ever. An owner leaves the list through
// DetachFromParent(owner, tell) or when it lets its child go (ForgetOwner: the seat is
// cleared or destroyed, takes another child, or the widget owner goes); a seat that clears
// itself calls SetParent(null), which does nothing here.
class CLOMultiSeater final : public CLQRefrenceBase
{
public:
    CLOMultiSeater(IGPWidgetImpl* referred, uint32_t initialCount) : CLQRefrenceBase(referred, initialCount)
    {
    }

    // A new multi-seater over the same widget (not cloned), without owners; it shows the
    // widget but never becomes its owner.
    IQXVObject* Clone(uint32_t word) override;
    // Lists the owner (null or listed: nothing) and tells its widget the child joined.
    // Answers the parent.
    IGPWidget2* SetParent(IQXVObject* owner) override;
    // The common ancestor of the owners' widgets; null without owners. Kept while the
    // owners stamp stands (see GetWidgetOwnersStamp): a place's arrangement asks it for
    // its window, and each answer walks every owner.
    IGPWidget2* GetParent() override;
    // A listed owner leaves; with tell its widget is told the child left. The referred
    // widget's cached sizes are dropped.
    void DetachFromParent(IQXVObject* owner, bool tell);
    using IGPWidgetImpl::DetachFromParent;
    // The owner let the multi-seater go: it leaves the list untold.
    void ForgetOwner(IQXVObject* owner) override { DetachFromParent(owner, false); }
    // NotifyAll: each place's seat hears the notification.
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;
    // An arrangement by itself lays out one place: the first place's seat fills the state
    // and its chain what the seat leaves. Nothing without owners.
    void FillArrangedState(WidgetStateRecord* state) override;
    // The nearest common ancestor of the owners' widgets, starting from the widget; the
    // widget itself without owners.
    IGPWidget2* ParentFrom(IGPWidget2* start);
    bool HasOwner(IQXVObject* owner) const;
    size_t GetOwnerCount() const { return m_owners.size(); }

    // A listed owner's seat is accepted.
    bool AcceptsPathSeat(IGPWidgetSeatImpl* seat) override;
    void OnRectRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    void OnArrangeRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    void OnRedrawRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    void OnNamesRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    void OnOtherRequest(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    // Every owner is a way up: the places of every seat that shows the multi-seater.
    void OnPlacesRequest(uint8_t code, CWidgetRequest* request) override;

    // The request climbs the first owner only.
    void BubbleToFirstOwner(uint8_t code, CWidgetRequest* request);
    // The request climbs every owner up to their common ancestor, which then carries it on.
    void BubbleToAll(uint8_t code, CWidgetRequest* request);
    // A copy of the request climbs each owner to the root, so that each place is drawn
    // with its own seat and rectangle.
    void BubbleEachPlace(uint8_t code, CWidgetRequest* request);
    // The request climbs every owner, each starting from the location record as it came
    // in; the record is put back after each climb.
    void BubbleCopies(uint8_t code, CWidgetRequest* request);
    // For every owner, the seat that holds the multi-seater there (the owner when it is a
    // seat, else the owner's seat) gets the notification.
    void NotifyAll(uint32_t code, WidgetStateRecord* record, void* detail, uintptr_t value);

private:
    // A listed owner and, when it is a seat, the same object as a seat: an object's kind
    // never changes, and every walk of the list would ask it of each owner.
    struct Owner
    {
        IQXVObject* object; // not counted (see the class comment)
        IGPWidgetSeatImpl* seat;
    };

    CLOMultiSeater(CLOMultiSeater& source, uint32_t initialCount);
    ~CLOMultiSeater() override = default;

    static Owner OwnerOf(IQXVObject* object);
    // The widget the owner stands for, as OwnerWidgetOf answers it.
    static IGPWidget2* WidgetOf(const Owner& owner);
    static bool OwnerLess(const Owner& left, const Owner& right);
    static void ClimbOwner(const Owner& owner, uint8_t code, CWidgetRequest* request);
    std::vector<Owner>::const_iterator FindOwner(IQXVObject* object) const;
    // Calls step with every owner listed now, in list order, each held by a reference for
    // its call; an owner that left the list meanwhile (and may be gone) is passed over.
    // see note [walking the owners] in CLOMultiSeater.cpp
    template <typename Step> void ForEachOwner(Step step);
    // Before the list changes: a running walk keeps reading the array it started on.
    void KeepWalkedArray();
    // The list changed: the kept parent no longer holds.
    void NoteOwnersChanged();

    // Sorted by the widget each owner stands for, then by address.
    std::vector<Owner> m_owners;
    // Rises at each removal, so a walk knows when to check its owners.
    uint32_t m_removals = 0;
    // The walks running, and the arrays they read that the list has left.
    uint32_t m_walks = 0;
    std::vector<std::vector<Owner>> m_walkedArrays;
    // GetParent's answer and the owners stamp it was found at (0: none kept). Not counted.
    IGPWidget2* m_parent = nullptr;
    uint64_t m_parentStamp = 0;
};
