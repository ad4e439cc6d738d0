#include "gui/painting/shapes/CGPPath.h"

#include <new>

CGPPath::CGPPath() = default;

CGPPath::CGPPath(const CGPPath& other)
{
    *this = other;
}

CGPPath& CGPPath::operator=(const CGPPath& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    for (const Segment* s = other.m_sentinel.next; s != &other.m_sentinel; s = s->next)
        AppendSegment(s->flags, s->command, s->points, s->extra[0], s->extra[1]);
    return *this;
}

CGPPath::~CGPPath()
{
    RemoveAll();
}

void CGPPath::MoveTo(int32_t x, int32_t y)
{
    CGPPoint point(x, y);
    AppendSegment(0, kMove, CGPPointArray(&point, 1), 0.0f, 0.0f);
}

void CGPPath::AppendSegment(uint16_t flags, uint16_t command, const CGPPointArray& points, float extra0,
                            float extra1)
{
    auto* segment = new (std::nothrow) Segment{flags, command, points, {extra0, extra1}, &m_sentinel};
    if (segment == nullptr)
        return;
    m_tail->next = segment;
    m_tail = segment;
}

void CGPPath::RemoveAll()
{
    Segment* s = m_sentinel.next;
    while (s != &m_sentinel) {
        Segment* next = s->next;
        delete s;
        s = next;
    }
    m_sentinel.next = &m_sentinel;
    m_tail = &m_sentinel;
}
