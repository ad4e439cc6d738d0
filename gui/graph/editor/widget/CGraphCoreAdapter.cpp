/*
 * Connects a graph widget to one plotter, which it creates and holds for its whole life, and loads
 * and saves the graph under that plotter's root. Input, drawing and size queries are passed
 * straight on, without testing the plotter for null. MakeGraphCoreAdapter therefore hands out only
 * a core whose plotter exists. The plotter reports text editing changes through its notifier, so
 * these cause a redraw only once SetNotifier has supplied one.
 */
#include "gui/graph/editor/widget/CGraphCoreAdapter.h"

#include <new>

#include "BD/IBDSerialCluster.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPGraphNotifier.h"
#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphSublist.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/graph/editor/CLQSerializeGraph.h"
#include "gui/graph/editor/plotter/CGraphPlotter.h"

namespace {

// The widget's plotter: its text caret is the widget's redraw.
class CGraphWidgetPlotter final : public CGraphPlotter
{
public:
    void OnEditingChanged(bool) override { AskRedraw(); }
    void InvalidateTextRect(IGPSurface*, const CGPRect*) override { AskRedraw(); }
    void OnTextCaret(int32_t, int32_t) override { AskRedraw(); }

private:
    ~CGraphWidgetPlotter() override = default;

    // The notification carries no rectangle, so a change to the caret or to part of the text is
    // reported as a change of the whole graph. Without a notifier nothing happens.
    void AskRedraw()
    {
        if (IGPGraphNotifier* notifier = GetNotifier())
            notifier->OnGraphChanged();
    }
};

// Property bags in graph files are read and written by the platform's serializers.
IBDSerialCluster* GraphSerialCluster()
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetSerialCluster() : nullptr;
}

} // namespace

CLQGraphCore* MakeGraphCoreAdapter()
{
    auto* adapter = new (std::nothrow) CGraphCoreAdapter;
    // Two allocations can fail: the adapter's, which gives null at once, and the plotter's inside
    // the constructor, which shows only as a null plotter. The second case is turned into null
    // here too.
    if (adapter != nullptr && adapter->GetGraphPlotter() == nullptr) {
        delete adapter;
        return nullptr;
    }
    return adapter;
}

// A constructor without exceptions cannot report failure, so a failed allocation leaves the
// plotter null for the maker function to find.
CGraphCoreAdapter::CGraphCoreAdapter()
    : m_plotter(RefPtr<CGraphPlotter>::Adopt(new (std::nothrow) CGraphWidgetPlotter))
{
}

// Defined here because the header only forward-declares CGraphPlotter, and releasing the reference
// needs the full type.
CGraphCoreAdapter::~CGraphCoreAdapter() = default;

bool CGraphCoreAdapter::OnDragStart(IGPSurface* context, CMouserTrackInfo* record)
{
    return m_plotter->OnPress(context, record);
}

bool CGraphCoreAdapter::OnDragMove(IGPSurface* surface, CMouserTrackInfo* record)
{
    return m_plotter->OnDrag(surface, record);
}

bool CGraphCoreAdapter::OnDragEnd(IGPSurface* context, CMouserTrackInfo* record)
{
    return m_plotter->OnRelease(context, record);
}

bool CGraphCoreAdapter::OnDoublePress(IGPSurface* context, CMouserTrackInfo* record)
{
    return m_plotter->OnDoubleClick(context, record);
}

void CGraphCoreAdapter::GetDragArea(CMouserTrackInfo* record, CGPRect* area)
{
    m_plotter->GetDragRect(record, area);
}

bool CGraphCoreAdapter::ChooseCursor(CWidgetInputEvent* event, const CGPPoint& origin, const CGPPoint& point,
                                     CGPCursor* cursor)
{
    return m_plotter->SetCursor(event, &origin, &point, cursor);
}

bool CGraphCoreAdapter::OnKey(uint32_t code, uint32_t kind, uint32_t flags)
{
    // The plotter's call needs somewhere to put this flag; the widget is given only the return
    // value.
    int32_t handled = 0;
    return m_plotter->OnKey(code, kind, flags, &handled);
}

bool CGraphCoreAdapter::OnText(const char* text)
{
    return m_plotter->OnText(text);
}

void CGraphCoreAdapter::OnFocus(bool focused)
{
    // The widget's focus call brings no surface, so the plotter gets null for it.
    m_plotter->OnFocus(nullptr, focused);
}

bool CGraphCoreAdapter::GetContentSize(int32_t* width, int32_t* height)
{
    return m_plotter->GetContentSize(width, height);
}

bool CGraphCoreAdapter::IsExtentChanged()
{
    return m_plotter->IsExtentChanged();
}

void CGraphCoreAdapter::Draw(IGPSurface* surface, const CGPPoint& origin)
{
    m_plotter->Draw(surface, &origin);
}

void CGraphCoreAdapter::SetNotifier(IGPGraphNotifier* notifier)
{
    m_plotter->SetNotifier(notifier);
}

IGPGraphPlotter* CGraphCoreAdapter::GetPlotter()
{
    return m_plotter.Get();
}

bool CGraphCoreAdapter::IsGraphEmpty()
{
    IGPGraphObject* root = m_plotter->GetRoot();
    IGPGraphSublist* children = root != nullptr ? root->GetChildren() : nullptr;
    // A missing root or child list counts as empty, and so does a list that still holds objects
    // but reports them all deleted.
    return children == nullptr || children->IsAllDeleted();
}

bool CGraphCoreAdapter::LoadGraph(ICOByteStream* stream)
{
    if (stream == nullptr)
        return false;
    auto serializer = RefPtr<CLQSerializeGraph>::Adopt(new (std::nothrow) CLQSerializeGraph);
    if (!serializer)
        return false;
    auto read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream, GraphSerialCluster()));
    // The stream may hold an object of another kind, or the read may have given null; the cast
    // yields null for both. The root is replaced only after this test, so a failed load keeps the
    // current graph.
    auto* root = dynamic_cast<IGPGraphObject*>(read.Get());
    if (root == nullptr)
        return false;
    // The local reference is released on return, so the new root lives on through the plotter's
    // own reference.
    m_plotter->SetRoot(root);
    return true;
}

bool CGraphCoreAdapter::SaveGraph(ICOByteStream* stream)
{
    auto serializer = RefPtr<CLQSerializeGraph>::Adopt(new (std::nothrow) CLQSerializeGraph);
    IGPGraphObject* root = m_plotter->GetRoot();
    // The tests run left to right, so nothing is written without a serializer and a root. False
    // stands alike for a failed allocation, a missing root and a failed write.
    return serializer && root != nullptr &&
           serializer->Write(static_cast<IQXVObject*>(root), stream, GraphSerialCluster());
}
