#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDGanttTask.h"
#include "GP/IGPGraphPlotter.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// Doubles of the graph editor's objects that the data-view and doodle kinds reach through
// their makers, and a guard that puts them in and takes them out again.

// A graph core that logs every operation with its arguments ("Name(a,b)", objects as the
// names given to their addresses) and answers what the test sets. Owned by the test; its
// count does nothing.
class RecordingGraphPlotter final : public CLQObjectImpl<IGPGraphPlotter>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }

    IGPGraphObject* GetRoot() override;
    void SetRoot(IGPGraphObject* root) override;
    IQXVObject* GetFactory() override;
    void SetFactory(IQXVObject* factory) override;
    IQXVObject* GetTracker() override;
    void SetTracker(IQXVObject* tracker) override;
    IGPGraphNotifier* GetNotifier() override;
    void SetNotifier(IGPGraphNotifier* notifier) override;
    uint8_t GetGridStep(uint8_t axis) override;
    void SetGridStep(uint8_t axis, uint8_t step) override;
    void GetArrowSteps(uint8_t* ctrlMultiplier, uint8_t* shiftAddition) override;
    void SetArrowSteps(uint8_t ctrlMultiplier, uint8_t shiftAddition) override;
    bool IsImmediateEdit() override;
    void SetImmediateEdit(bool immediate) override;
    IPATCommandHistory* GetCommandHistory() override;
    IGPActionExecuter* GetActionExecuter() override;
    IGPGraphObject* GetActiveLayer() override;
    void GetDragRect(CMouserTrackInfo* record, CGPRect* rect) override;
    bool SetCursor(CWidgetInputEvent* event, const CGPPoint* origin, const CGPPoint* point,
                   CGPCursor* cursor) override;
    bool IsModified() override;
    void SetModified(bool modified) override;
    void AddObject(IGPGraphObject* object, IGPGraphObject* layer) override;
    void DeleteObject(IGPGraphObject* object) override;
    void OffsetLayerSelection(IGPGraphObject* layer, int32_t dx, int32_t dy) override;
    void AlignLayerToGrid(uint8_t mode, IGPGraphObject* layer) override;
    void FlipPair(IGPGraphObject* first, IGPGraphObject* second) override;
    void OffsetSelection(int32_t dx, int32_t dy) override;
    void AlignSelection(uint8_t horizontal, uint8_t vertical) override;
    void AlignSelectionToGrid(uint8_t mode) override;
    void SameSizeSelection(uint8_t mode) override;
    void SpaceSelection(int32_t horizontalGap, int32_t verticalGap) override;
    void SpaceSelectionEvenly(uint8_t mode) override;
    void FlipSelection() override;
    void DeleteSelection() override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void Reset() override;

    // A stand-in graph object (an address nobody reads through), named in the log.
    static IGPGraphObject* Object(int index);
    static IPATCommandHistory* History();

    std::vector<std::string> log;
    // What the getters answer.
    IGPGraphObject* activeLayer = Object(9);
    uint8_t gridStep = 21;
    uint8_t arrowSteps[2] = {3, 5};
    bool immediate = false;

private:
    void Log(const std::string& name, const std::vector<std::string>& arguments);

    RefPtr<IQXVObject> m_factory;
    RefPtr<IQXVObject> m_tracker;
};

// A Gantt task: children in order, each holding its parent's one reference; every task
// freed writes "freed <name>" into the shared log, every change notice "changed <name>".
class GanttTaskDouble final : public CLQRefCountImpl<GanttTaskDouble, CLQObjectImpl<IBDGanttTask>>
{
public:
    GanttTaskDouble(const char* name, std::vector<std::string>* log)
        : m_name(name != nullptr ? name : ""), m_log(log)
    {
    }

    uintptr_t GetUserValue() override { return 0; }
    void SetUserValue(uintptr_t) override {}
    int GetChangeCount() override { return m_version; }
    void Touch() override;
    int GetVersion() override { return 1; }
    const char* GetTypeName() override { return "IBDGanttTask"; }
    const char* GetSubName() override { return ""; }
    IBDPropBag* GetAttributes() override { return m_bag.Get(); }
    IQXVObjectIterator* CreateIterator() override;

    const char* GetName() override { return m_name.c_str(); }
    int64_t GetBeginTime() override { return m_begin; }
    int64_t GetEndTime() override { return m_end; }
    int64_t GetBeginTime2() override { return m_secondBegin; }
    int64_t GetEndTime2() override { return m_secondEnd; }
    int32_t GetPercent() override { return m_percent; }
    bool HasChildren() override { return !m_children.empty(); }
    IBDGanttTask* AddChild(const char* name) override;
    void RemoveChild(IBDGanttTask* child, bool release) override;
    void SetName(const char* name) override;
    void AddToBeginTime(int64_t amount) override;
    void SetEndTime(int64_t time) override;
    const char* GetDescription() override { return m_description.c_str(); }
    void SetDescription(const char* text) override;
    void SetBeginTime2(int64_t time) override;
    void SetEndTime2(int64_t time) override;
    void SetPercent(int32_t percent) override;
    IBDGanttTask* GetParent() override { return m_parent; }
    void SetParent(IBDGanttTask* parent) override;
    void RemoveAllChildren() override;

    const std::vector<GanttTaskDouble*>& Children() const { return m_children; }

private:
    friend class CLQRefCountImpl<GanttTaskDouble, CLQObjectImpl<IBDGanttTask>>;
    ~GanttTaskDouble();

    // Unlinks the child; false when it is not one.
    bool Unlink(GanttTaskDouble* child);
    void Append(GanttTaskDouble* child);

    CLQRefCount m_count{1};
    std::string m_name;
    std::string m_description;
    int64_t m_begin = 0;
    int64_t m_end = 0;
    int64_t m_secondBegin = 0;
    int64_t m_secondEnd = 0;
    int32_t m_percent = 0;
    int m_version = 1;
    GanttTaskDouble* m_parent = nullptr;      // not counted
    std::vector<GanttTaskDouble*> m_children; // one reference each
    RefPtr<CLQBDPropBag> m_bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    std::vector<std::string>* m_log; // the test's
};

// The chart painter double: logs "draw <rect> item" for every drawing and fills the
// rectangle with its colour, then one bar per row of the first series. Its count does
// nothing (as every painter's).
class ChartPainterDouble final : public CLQPainterImpl<IGPPainter>
{
public:
    ChartPainterDouble() : CLQPainterImpl("exchart", "exchart") {}
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

    std::vector<std::string> log;
    std::vector<void*> items;
};

// While it lives, the makers answer the doubles: graph cores are the plotter given, the
// Gantt root a new GanttTaskDouble "root" logging into ganttLog, the chart painter the
// painter given (each may be null for none). The makers before come back afterwards.
class ScopedDataViewDoubles
{
public:
    ScopedDataViewDoubles(RecordingGraphPlotter* plotter, std::vector<std::string>* ganttLog,
                          ChartPainterDouble* chartPainter);
    ~ScopedDataViewDoubles();
    ScopedDataViewDoubles(const ScopedDataViewDoubles&) = delete;
    ScopedDataViewDoubles& operator=(const ScopedDataViewDoubles&) = delete;

private:
    DataViewMakers m_saved;
};
