/*
 * Implements the out-of-line parts of the widget doubles: a container that owns children through
 * references, a top that logs requests, and an iterator over copied children. Adopt and Drop pair
 * the reference in m_children with the child's parent pointer, so both change together. A request
 * reaching the top is logged, may be given a mouser, and then goes on to the base class.
 */
#include "gui/widgets/support/TestWidgets.h"

#include <algorithm>

#include "common/object/MakeRef.h"

SnapshotIterator::SnapshotIterator(const std::vector<RefPtr<IGPWidgetImpl>>& children) : m_children(children)
{
}

void SnapshotIterator::First(uint32_t)
{
    m_index = 0;
}

void SnapshotIterator::Next()
{
    ++m_index;
}

bool SnapshotIterator::IsEnd(uint32_t)
{
    return m_index >= m_children.size();
}

void* SnapshotIterator::GetCurrent()
{
    return IsEnd(0) ? nullptr : m_children[m_index].Get();
}

IQXVObjectIterator* TestContainer::NewChildIterator(uint32_t)
{
    return new SnapshotIterator(m_children);
}

void TestContainer::Adopt(IGPWidgetImpl* child)
{
    m_children.emplace_back(child);
    child->SetParent(this);
}

void TestContainer::Drop(IGPWidgetImpl* child, bool recordFormerOwner)
{
    auto at = std::find_if(m_children.begin(), m_children.end(),
                           [child](const RefPtr<IGPWidgetImpl>& held) { return held.Get() == child; });
    if (at == m_children.end())
        return;
    // The local reference keeps the child alive once erase drops the container's own, so the
    // parent change below runs on a live widget.
    RefPtr<IGPWidgetImpl> held = std::move(*at);
    m_children.erase(at);
    if (recordFormerOwner)
        held->DetachFromParent();
    else
        held->SetParent(nullptr);
}

void TestContainer::RemoveChild(IGPWidgetImpl* child)
{
    Drop(child);
}

TestContainer::~TestContainer()
{
    // A child can outlive the container through a test's reference, so its parent pointer is
    // cleared here.
    for (const RefPtr<IGPWidgetImpl>& child : m_children)
        child->SetParent(nullptr);
}

void TestTop::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (request->stopWidget == this)
        return;
    m_reached.push_back(Reached{code, request->argument, request->flush, request->sender, request->target,
                                request->retargeted, request->needsTarget, m_contextAsked,
                                request->location});
    // Cleared after logging, so each entry tells whether the context was asked since the previous
    // logged request.
    m_contextAsked = false;
    if (code == kRequestCurrentMouser)
        request->mouser = m_mouser;
    TestContainer::BubbleRequest(code, request);
}

TestTop::~TestTop() = default;

int MakeTreeKeptByTheRegistry()
{
    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    top->Adopt(leaf.Get());
    leaf->SetId(12);
    leaf->SetName("leaf");
    leaf->GetTote(true);
    RefPtr<TestFocuser> focuser = MakeRef<TestFocuser>(3);
    top->AddFocuser(focuser.Get());
    // The test's reference and the parked focuser's (the parked tables do not count it).
    EXPECT_EQ(CountOf(top.Get()), 2);
    // One each for the top, the leaf and the focuser.
    return 3;
}

int CountOf(IQXVObjectRef* object)
{
    // The pair leaves the count unchanged, and Release answers what remains.
    object->AddRef();
    return object->Release();
}
