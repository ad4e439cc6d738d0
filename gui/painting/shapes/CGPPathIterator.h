#pragma once

#include "GP/IGPPathIterator.h"
#include "gui/painting/shapes/CGPPath.h"

// The iterator over a CGPPath's segments. Made on the stack or, for callers that hand it
// on as an IGPPathIterator, on the heap, where Release deletes it.
class CGPPathIterator final : public IGPPathIterator
{
public:
    // The path is borrowed and must outlive the iterator.
    explicit CGPPathIterator(const CGPPath& path) : m_sentinel(&path.m_sentinel), m_current(m_sentinel) {}
    ~CGPPathIterator() = default;

    void First() override { m_current = m_sentinel->next; }
    void Next() override { m_current = m_current->next; }
    bool IsEnd() override { return m_current == m_sentinel; }
    bool IsEmpty() override { return m_sentinel->next == m_sentinel; }
    int GetCommand() override { return m_current->command; }
    bool GetPoint(int* x, int* y) override;
    bool GetArcPoints(CGPPoint* start, CGPPoint* end) override;
    bool GetPoints(CGPPointArray* points) override;
    bool GetBox(CGPRect* box) override;
    bool GetCornerSize(int* width, int* height) override;
    bool GetExtraValues(float* start, float* end) override;
    void Release() override { delete this; }

private:
    // The current segment's points when it has at least count of them; null otherwise.
    const CGPPoint* PointsAtLeast(int count) const;

    const CGPPath::Segment* m_sentinel;
    const CGPPath::Segment* m_current;
};
