#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CO/ICOByteStream.h"
#include "GP/ForwardGP.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "common/patterns/CPATCommandHistory.h"

// The graph editor core the graph plotter widget drives, as a recording stand-in until the
// graph subsystem supplies its own: it draws nothing of a graph and answers what a test sets,
// logging what the widget hands it. User-interface thread only.

class CGraphPlotter;

// A node of the object tree a graph holds: a name and the number of objects below it.
// Counted; made with one reference for its creator.
class CGraphObject final : public CLQRefCountImpl<CGraphObject, CLQObjectImpl<IQXVObject>>
{
public:
    CGraphObject(std::string name, uint32_t objectCount) : m_name(std::move(name)), m_objects(objectCount) {}

    const std::string& GetName() const { return m_name; }
    uint32_t GetObjectCount() const { return m_objects; }

private:
    friend class CLQRefCountImpl<CGraphObject, CLQObjectImpl<IQXVObject>>;
    ~CGraphObject() = default;

    CLQRefCount m_count{1};
    std::string m_name;
    uint32_t m_objects;
};

// What the widget hands the current tool: kind 0 a click, 1 a drag; points in window
// coordinates; the widget's rectangle in window coordinates.
struct GraphToolRecord
{
    uint8_t kind = 0;
    CGPPoint press;
    CGPPoint previous;
    CGPPoint current;
    CGPRect widgetRect;
};

// The current tool: each operation logs one line ("compute 1 p(x,y) v(x,y) c(x,y)
// r(l,t,r,b)", "start 7", "feedback ...", "end ...", "click 7"). Compute answers its
// running number.
class CGraphTool
{
public:
    uintptr_t Compute(const GraphToolRecord& record, uintptr_t* out);
    void Start(uintptr_t value);
    bool DrawFeedback(IGPSurface* surface, const GraphToolRecord& record, uintptr_t* out);
    void End(IGPSurface* surface, const GraphToolRecord& record, uintptr_t* out);
    void Click(uintptr_t value);

    std::vector<std::string> m_log;
    // What DrawFeedback answers.
    bool m_feedbackAnswer = true;

private:
    uintptr_t m_computed = 0;
};

// The graph's redraw notice: the core calls it whenever the graph needs drawing again.
class IGPGraphNotifier
{
public:
    virtual void OnGraphChanged() = 0;

protected:
    ~IGPGraphNotifier() = default;
};

// The graph's root object, read when saving and replaced when loading. (The stand-in's own
// name, apart from the full core interface IGPGraphPlotter that the controls forward to.)
class IGPGraphRootHolder
{
public:
    // Borrowed; null for an empty graph.
    virtual CGraphObject* GetRoot() = 0;
    // Referenced; null empties the graph.
    virtual void SetRoot(CGraphObject* root) = 0;

protected:
    ~IGPGraphRootHolder() = default;
};

// Runs the actions a key is bound to and counts them.
class IGPActionExecuter
{
public:
    virtual bool Execute(uint32_t key, uint32_t flags, uintptr_t record, int32_t* count) = 0;

protected:
    ~IGPActionExecuter() = default;
};

// The shape factory of a free-drawing graph: the limner shapes in the mode given. Counted;
// made with one reference for its creator.
class CLimnerGraphFactory final : public CLQRefCountImpl<CLimnerGraphFactory, CLQObjectImpl<IQXVObject>>
{
public:
    explicit CLimnerGraphFactory(uint8_t mode) : m_mode(mode) {}
    uint8_t GetMode() const { return m_mode; }
    uint32_t GetRefCount() const { return m_count.GetCount(); }

private:
    friend class CLQRefCountImpl<CLimnerGraphFactory, CLQObjectImpl<IQXVObject>>;
    ~CLimnerGraphFactory() = default;

    CLQRefCount m_count{1};
    uint8_t m_mode;
};

// The core's drawing settings the doodle reads and writes by copy: a pair of values and a
// style text.
struct GraphSettings
{
    int32_t pair[2] = {0, 0};
    std::string style;
};

class CGraphPlotter : public IGPGraphRootHolder, public IGPActionExecuter
{
public:
    CGraphPlotter() = default;
    virtual ~CGraphPlotter();
    CGraphPlotter(const CGraphPlotter&) = delete;
    CGraphPlotter& operator=(const CGraphPlotter&) = delete;

    // IGPGraphRootHolder
    CGraphObject* GetRoot() override { return m_root.Get(); }
    void SetRoot(CGraphObject* root) override { m_root = RefPtr<CGraphObject>(root); }

    // IGPActionExecuter: counts m_actionsPerKey actions for every key and logs "key,flags".
    bool Execute(uint32_t key, uint32_t flags, uintptr_t record, int32_t* count) override;

    // Logs "draw x,y".
    void Draw(IGPSurface* surface, const CGPPoint& origin);
    // False while no extent is set.
    bool GetExtent(int32_t* width, int32_t* height);
    // False while no cursor is set.
    bool GetCursorAt(const CGPPoint& point, CGPCursor* cursor);
    CGraphTool* GetCurrentTool() { return &m_tool; }
    void GetTrackingArea(CGPRect* area) { *area = m_trackingArea; }
    // True when the text is taken (m_takesText).
    bool TakeText(const char* text);
    // Logs "focus on" or "focus off" with whether a window came along.
    void OnFocus(IGPWindow* window, bool focused);
    IGPActionExecuter* GetActionExecuter() { return this; }
    // The core's command history: flag 1 is the modified mark. Lives as long as the core.
    CPATCommandHistory* GetHistory() { return m_history.Get(); }
    void SetNotifier(IGPGraphNotifier* notifier) { m_notifier = notifier; }
    IGPGraphNotifier* GetNotifier() const { return m_notifier; }
    // The graph keeps its own reference.
    void SetShapeFactory(CLimnerGraphFactory* factory) { m_factory = RefPtr<CLimnerGraphFactory>(factory); }
    CLimnerGraphFactory* GetShapeFactory() const { return m_factory.Get(); }
    GraphSettings& GetSettings() { return m_settings; }

    // What the stand-in answers.
    bool m_hasExtent = false;
    int32_t m_extent[2] = {0, 0};
    bool m_hasCursor = false;
    CGPCursor m_cursor;
    CGPRect m_trackingArea;
    int32_t m_actionsPerKey = 0;
    bool m_takesText = false;
    // What it was told.
    std::vector<std::string> m_log;
    std::vector<CGPPoint> m_cursorQueries;

private:
    CGraphTool m_tool;
    RefPtr<CPATCommandHistory> m_history = RefPtr<CPATCommandHistory>::Adopt(new CPATCommandHistory);
    RefPtr<CGraphObject> m_root;
    RefPtr<CLimnerGraphFactory> m_factory;
    GraphSettings m_settings;
    IGPGraphNotifier* m_notifier = nullptr; // borrowed
};

// The edit-cursor part, bound to the widget: it draws the cursor, selection marks and grips
// after the graph and hears the widget's focus and state changes; each logged into the
// shared log given.
class CLQEditCursor
{
public:
    explicit CLQEditCursor(std::vector<std::string>* log) : m_log(log) {}
    void Bind(IGPWidgetImpl* widget) { m_widget = widget; }
    IGPWidgetImpl* GetWidget() const { return m_widget; }
    void OnFocus(bool focused);
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current);
    void Draw(IGPSurface* surface, WidgetDrawContext* context);

private:
    std::vector<std::string>* m_log;   // the core's
    IGPWidgetImpl* m_widget = nullptr; // borrowed: the widget owns the core
};

// The core with its edit cursor.
class CGraphWithCursor final : public CGraphPlotter
{
public:
    CGraphWithCursor() : m_cursorPart(&m_log) {}
    CLQEditCursor& GetEditCursor() { return m_cursorPart; }

private:
    CLQEditCursor m_cursorPart;
};

// Reads and writes an object tree: a four-byte mark, the name's length and bytes, and the
// object count, each number four bytes little-endian.
class CLQSerializeGraph
{
public:
    // A new tree (one reference for the caller); null for a null, short or foreign stream.
    static CGraphObject* Read(ICOByteStream* stream, uint32_t flag);
    // False for a null root or stream and for a short write.
    static bool Write(CGraphObject* root, ICOByteStream* stream, uint32_t flag);
};
