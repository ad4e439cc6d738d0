#include "gui/widgets/external/CWidgetSeatTextNodeRoot.h"

#include <new>

#include "common/object/RefPtr.h"

// note [text seat ring]
// A root starts alone: its ring link, last seat and cursor point to itself, ring-in-use
// and walk-started are clear.
//
//   RingAdd, ring-in-use clear   drop every clone, ring = root alone, set ring-in-use,
//                                answer the root
//   RingAdd, ring-in-use set     clone the root for its owner, seat the root's widget in
//                                it, link it after the last seat, answer it
//   RingNext, walk not started   set walk-started, answer the root (the cursor)
//   RingNext, walk started       move the cursor to its next seat, answer it
//   FinishWalk                   clear walk-started, cursor back on the root
//   ResetRing                    clear ring-in-use
//
// A dropped clone lets the widget go and the root seats it again, so the widget belongs
// to the root's place once more.

namespace {

IGPWidgetSeatImpl* LinkOf(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* root, IGPWidgetSeatImpl* rootNext)
{
    if (seat == root)
        return rootNext;
    auto* clone = static_cast<CWidgetSeatTextNode2*>(seat);
    return clone->GetRingLink();
}

} // namespace

CWidgetSeatTextNodeRoot::CWidgetSeatTextNodeRoot(IGPWidget2* owner, bool flow)
    : CWidgetSeatTextNode(owner, flow), m_next(this), m_last(this), m_cursor(this)
{
}

CWidgetSeatTextNodeRoot::~CWidgetSeatTextNodeRoot()
{
    DropClones();
}

void CWidgetSeatTextNodeRoot::DropClones()
{
    IGPWidgetSeatImpl* seat = m_next;
    m_next = m_last = m_cursor = this;
    while (seat != this) {
        auto* clone = static_cast<CWidgetSeatTextNode2*>(seat);
        seat = clone->GetRingLink();
        RefPtr<IGPWidgetImpl> widget = RefPtr<IGPWidgetImpl>::Adopt(clone->TakeWidget());
        clone->Release();
        if (widget && widget.Get() == GetWidget())
            SetWidget(widget.Get());
    }
}

IGPWidgetSeatImpl* CWidgetSeatTextNodeRoot::RingAdd()
{
    if (!IsRingInUse()) {
        DropClones();
        SetNodeFlag(kTextNodeRingInUse, true);
        return this;
    }
    auto* clone = new (std::nothrow) CWidgetSeatTextNode2(*this, GetOwner());
    if (clone == nullptr)
        return nullptr;
    clone->SetWidget(GetWidget());
    clone->SetRingLink(this);
    if (m_last == this)
        m_next = clone;
    else
        static_cast<CWidgetSeatTextNode2*>(m_last)->SetRingLink(clone);
    m_last = clone;
    return clone;
}

IGPWidgetSeatImpl* CWidgetSeatTextNodeRoot::RingNext()
{
    if (!IsWalkStarted()) {
        SetNodeFlag(kTextNodeWalkStarted, true);
        m_cursor = this;
        return this;
    }
    m_cursor = LinkOf(m_cursor, this, m_next);
    return m_cursor;
}

void CWidgetSeatTextNodeRoot::FinishWalk()
{
    SetNodeFlag(kTextNodeWalkStarted, false);
    m_cursor = this;
}

void CWidgetSeatTextNodeRoot::ResetRing()
{
    SetNodeFlag(kTextNodeRingInUse, false);
}

CWidgetSeatTextNode2::CWidgetSeatTextNode2(CWidgetSeatTextNode& source, IGPWidget2* owner)
    : CWidgetSeatTextNode(source, owner), m_link(this)
{
}
