#pragma once

#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/references/CLQRefrenceBase.h"

// One widget seated in several places at once. Instead of one owner it keeps a list of
// owners (seats or widgets), each treating it as its child; requests that climb from it
// go to every owner, and the nearest common ancestor of all owners counts as its parent.
// see note [multi-seater requests] in CLOMultiSeater.cpp
//
// Owners are held with one reference each and leave only through DetachFromParent(owner,
// tell): a seat that clears itself calls SetParent(null), which does nothing here.
class CLOMultiSeater final : public CLQRefrenceBase
{
public:
    CLOMultiSeater(IGPWidgetImpl* referred, uint32_t initialCount) : CLQRefrenceBase(referred, initialCount)
    {
    }

    // A new multi-seater over the same widget (not cloned), without owners.
    IQXVObject* Clone(uint32_t word) override;
    // Lists the owner (null or listed: nothing) and tells its widget the child joined.
    // Answers the parent.
    IGPWidget2* SetParent(IQXVObject* owner) override;
    // The common ancestor of the owners' widgets; null without owners.
    IGPWidget2* GetParent() override { return ParentFrom(nullptr); }
    // A listed owner leaves; with tell its widget is told the child left. The referred
    // widget's cached sizes are dropped.
    void DetachFromParent(IQXVObject* owner, bool tell);
    using IGPWidgetImpl::DetachFromParent;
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

    // The request climbs the first owner only.
    void BubbleToFirstOwner(uint8_t code, CWidgetRequest* request);
    // The request climbs every owner up to their common ancestor, which then carries it on.
    void BubbleToAll(uint8_t code, CWidgetRequest* request);

private:
    CLOMultiSeater(CLOMultiSeater& source, uint32_t initialCount);
    ~CLOMultiSeater() override = default;

    // Where the owner sorts: by the widget it stands for, then by itself.
    std::vector<RefPtr<IQXVObject>>::const_iterator LowerBound(IQXVObject* owner) const;
    static void ClimbOwner(IQXVObject* owner, uint8_t code, CWidgetRequest* request);

    std::vector<RefPtr<IQXVObject>> m_owners; // one reference each, sorted (LowerBound)
};
