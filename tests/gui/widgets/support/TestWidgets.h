#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPFocusHolder.h"
#include "GP/IGPWidgetRooter.h"
#include "GP/IGPWidgetVisiter.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/support/LoggingEventer.h"

// Small widgets for the widget-core tests. Each is made with one reference for the test
// (MakeRef) and counts its destructions in a shared tally, so a test sees what was freed.

// Walks a snapshot of widgets, each held by the snapshot while the walk runs; answers
// IGPWidgetImpl pointers.
class SnapshotIterator final : public CLQObjectIterator
{
public:
    explicit SnapshotIterator(const std::vector<RefPtr<IGPWidgetImpl>>& children);

    void First(uint32_t) override;
    void Next() override;
    bool IsEnd(uint32_t) override;
    void* GetCurrent() override;

private:
    std::vector<RefPtr<IGPWidgetImpl>> m_children;
    size_t m_index = 0;
};

// Frees the registry after each test, so no test sees what another left in it.
class WidgetTest : public ::testing::Test
{
protected:
    void TearDown() override { FreeWidgetRegistry(); }
};

// How many test widgets have been destroyed since the last Reset.
struct WidgetTally
{
    static int& Destroyed()
    {
        static int destroyed = 0;
        return destroyed;
    }
};

// A leaf widget with a settable kind number and answers, that records the requests it
// passes on.
class TestWidget : public IGPWidgetImpl
{
public:
    explicit TestWidget(int kind = 0) : IGPWidgetImpl(1), m_kind(kind) {}

    bool IsTypeOf(int type) override { return m_kind != 0 && type == m_kind; }
    IQXVObject* Clone(uint32_t) override { return new TestWidget(*this); }
    bool IsRequestTarget() override { return m_requestTarget; }
    bool AdjustContextOffset(CGPPoint* offset) override
    {
        if (m_adjustsOffset)
            offset->Offset(1, 1);
        return m_adjustsOffset;
    }
    void DropSizeCache(bool) override { ++m_sizeCacheDrops; }
    // Records the codes that pass this widget (not those it stops).
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        if (request != nullptr && request->stopWidget != this)
            m_requests.push_back(code);
        IGPWidgetImpl::BubbleRequest(code, request);
    }
    int m_kind;
    bool m_requestTarget = false;
    bool m_adjustsOffset = false;
    int m_sizeCacheDrops = 0;
    std::vector<uint8_t> m_requests;

protected:
    TestWidget(TestWidget& source) : IGPWidgetImpl(source, 1), m_kind(source.m_kind) {}
    ~TestWidget() override { ++WidgetTally::Destroyed(); }
};

// A container that owns its children directly (no seats): each child has this widget as
// its owner and one reference held here.
class TestContainer : public TestWidget
{
public:
    explicit TestContainer(int kind = 0) : TestWidget(kind) {}

    IQXVObject* Clone(uint32_t) override { return new TestContainer(*this); }
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* child, bool) override
    {
        Adopt(child);
        return nullptr;
    }
    void RemoveChild(IGPWidgetImpl* child) override;
    void VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d) override
    {
        for (const RefPtr<IGPWidgetImpl>& child : std::vector<RefPtr<IGPWidgetImpl>>(m_children))
            child->Visit(record, visitor, a, b, c, d);
    }

    // Takes the child with a reference and becomes its owner.
    void Adopt(IGPWidgetImpl* child);
    // Takes the child out (SetParent null, or DetachFromParent) and drops the reference.
    void Drop(IGPWidgetImpl* child, bool recordFormerOwner = false);

    std::vector<RefPtr<IGPWidgetImpl>> m_children;

protected:
    TestContainer(TestContainer& source) : TestWidget(source) {}
    ~TestContainer() override;
};

// A name-space widget (kind 7): it owns no tables here and is found through its own
// child search.
class TestNameSpace : public TestContainer
{
public:
    TestNameSpace() : TestContainer(kKindNameSpace) {}
};

// A window-like top: it answers the window context and its own name table, registers the
// subtrees that join it and withdraws those that leave, and records the requests that
// reach it (code, argument, flush, target, whether GetWindowContext ran before).
class TestTop : public TestContainer
{
public:
    struct Reached
    {
        uint8_t code;
        uint8_t argument;
        uint8_t flush;
        IGPWidget2* sender;
        IGPWidget2* target;
        uint8_t retargeted;
        uint8_t needsTarget;
        bool contextAsked;
        WidgetLocation* location;
    };

    WindowWidgetContext* GetWindowContext() override
    {
        m_contextAsked = true;
        return &m_context;
    }
    CWidgetNameTable* GetNameSpace(uint8_t) override
    {
        ++m_nameSpaceAsks;
        return &m_table;
    }
    void OnChildAttached(IGPWidgetImpl* newcomer) override { m_table.AddSubtree(newcomer, kNamesBoth); }
    void OnChildDetached(IGPWidgetImpl* widget) override { m_table.RemoveSubtree(widget, kNamesBoth); }
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    WindowWidgetContext m_context;
    CWidgetNameTable m_table;
    std::vector<Reached> m_reached;
    bool m_contextAsked = false;
    int m_nameSpaceAsks = 0;
    IGPWidgetImpl* m_mouser = nullptr; // written into requests of code 5

protected:
    ~TestTop() override;
};

// A window root stand-in for the registry's list of roots.
class StandInRoot final : public IGPWidgetRooter
{
public:
    bool IsRequestPending(IGPWidgetImpl* widget, uint8_t code) override
    {
        m_asked.push_back(code);
        return widget == m_pending && code == kRequestArrange;
    }

    IGPWidgetImpl* m_pending = nullptr;
    std::vector<uint8_t> m_asked;
};

// A focus behaviour (kind 5) with a settable stamp that records when it loses the focus.
class TestFocuser final : public TestWidget, public IGPFocusHolder
{
public:
    explicit TestFocuser(uint32_t stamp) : TestWidget(kKindFocusBehaviour), m_stamp(stamp) {}

    bool HoldsFocus() override { return m_holds; }
    uint32_t GetFocusStamp() override { return m_stamp; }
    void LoseFocus() override
    {
        m_holds = false;
        ++m_lost;
    }

    uint32_t m_stamp;
    bool m_holds = true;
    int m_lost = 0;

private:
    ~TestFocuser() override = default;
};

// A detached tree that only the registry keeps alive: a top whose leaf parked its id and
// name under it, with a parked focuser and a tote. The test's references are gone when it
// returns; answers how many test widgets it made.
int MakeTreeKeptByTheRegistry();

// A counted object's reference count, read through AddRef and Release.
int CountOf(IQXVObjectRef* object);
