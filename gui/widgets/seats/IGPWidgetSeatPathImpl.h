#pragma once

#include <cstdint>

#include "GP/IGPWidgetSeatPath.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The seat path: the seats in the order they were added, counted by the path, and a cursor.
class IGPWidgetSeatPathImpl final
    : public CLQRefCountImpl<IGPWidgetSeatPathImpl, CLQObjectImpl<IGPWidgetSeatPath>>
{
public:
    // The two owner objects go along with every copy of the path; both may be null.
    explicit IGPWidgetSeatPathImpl(IQXVObject* firstOwner = nullptr, IQXVObject* secondOwner = nullptr);

    // A new path like ClonePath.
    IQXVObject* Clone(uint32_t word) override;

    bool Compare(uint32_t value, IGPWidgetSeatPath* other) override;
    void CopyPath(IGPWidgetSeatPath* other) override;
    IGPWidgetSeatPath* ClonePath() override;
    void Add(IQXVObject* seat) override;
    IQXVObject* GetAt(int32_t index) override;
    void First() override;
    void Next() override;
    void Previous() override;
    void Last() override;
    bool IsAtEnd() override;
    bool IsEmpty() override { return m_seats.IsEmpty(); }
    bool Contains(IQXVObject* seat) override;
    IQXVObject* GetCurrent() override;
    void Clear() override;

    // Whether the caller's reference is the only one, so that nobody else sees a reuse.
    bool IsHeldOnce() const { return m_count.GetCount() == 1; }
    // Back to the state of a path made without owners: no seats, no owners, no cursor.
    void MakeLikeNew();

    IQXVObject* GetFirstOwner() const { return m_firstOwner.Get(); }
    IQXVObject* GetSecondOwner() const { return m_secondOwner.Get(); }

private:
    friend CLQRefCountImpl<IGPWidgetSeatPathImpl, CLQObjectImpl<IGPWidgetSeatPath>>;
    ~IGPWidgetSeatPathImpl() = default;

    // Appends the seats of the other path, in order.
    void AppendSeatsOf(IGPWidgetSeatPath* other);

    CLQRefCount m_count{1};
    RefPtr<IQXVObject> m_firstOwner;
    RefPtr<IQXVObject> m_secondOwner;
    CLQObjectList::Node* m_cursor = nullptr; // a node of m_seats, the sentinel at the end, or null
    CLQObjectList m_seats;
};
