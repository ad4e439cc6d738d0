#pragma once

#include <cstdint>

#include "GP/IGPWidgetSeatPath.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The seat path: the seats in the order they were added, counted by the path, and a cursor.
// Arrangement requests fill and empty a path for every seat they climb through, so the first
// seats sit in the path itself and only deeper paths take memory.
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
    bool IsEmpty() override { return m_seatCount == 0; }
    bool Contains(IQXVObject* seat) override;
    IQXVObject* GetCurrent() override;
    void Clear() override;

    // Whether the caller's reference is the only one, so that nobody else sees a reuse.
    bool IsHeldOnce() const { return m_count.GetCount() == 1; }
    // Back to the state of a path made without owners: no seats, no owners, no cursor.
    void MakeLikeNew();
    // Whether the path is in that state already, as after most arrangement requests.
    bool IsLikeNew() const { return m_seatCount == 0 && m_cursor == -1 && !m_firstOwner && !m_secondOwner; }

    IQXVObject* GetFirstOwner() const { return m_firstOwner.Get(); }
    IQXVObject* GetSecondOwner() const { return m_secondOwner.Get(); }

    // How many seats a path holds before it takes memory.
    static constexpr int32_t kInlineSeats = 8;

private:
    friend CLQRefCountImpl<IGPWidgetSeatPathImpl, CLQObjectImpl<IGPWidgetSeatPath>>;
    ~IGPWidgetSeatPathImpl();

    // Appends the seats of the other path, in order.
    void AppendSeatsOf(IGPWidgetSeatPath* other);
    // Room for one more seat; false, with the path unchanged, when memory runs out.
    bool MakeRoom();
    // Empties the path and drops the cursor, then releases the former seats front to back:
    // the path is already empty when a release reaches back into it.
    void ReleaseSeats();

    CLQRefCount m_count{1};
    RefPtr<IQXVObject> m_firstOwner;
    RefPtr<IQXVObject> m_secondOwner;
    IQXVObject* m_inline[kInlineSeats] = {}; // the first seats while m_seats points here
    IQXVObject** m_seats = m_inline;         // counted unless plain numbers; owned when not m_inline
    int32_t m_capacity = kInlineSeats;
    int32_t m_seatCount = 0;
    int32_t m_cursor = -1; // an index of m_seats, m_seatCount at the end, or -1 without a cursor
};
