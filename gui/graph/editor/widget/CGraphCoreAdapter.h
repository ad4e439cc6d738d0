#pragma once

#include "common/object/RefPtr.h"
#include "gui/layouts/composites/CLQGraphCore.h"

class CGraphPlotter;

// The plotter widget's core over the graph editor's plotter. The widget's input maps to the
// plotter's input interface (IGPActionExecuter) as follows:
//
//   widget                                  plotter
//   a drag's start (also of a plain click)  OnPress
//   each move, on the piece's surface       OnDrag: the current tool draws its feedback there
//                                           with the plotter's tracker
//   the drag's end (the click's release)    OnRelease
//   a double press                          OnDoubleClick
//   the tracking area of the feedback       IGPGraphPlotter::GetDragRect
//   the cursor query                        IGPGraphPlotter::SetCursor
//   the extent query                        CGraphPlotter::GetContentSize
//   keys (state 1 down, 2 up)               IGPActionExecuter::OnKey
//   typed text                              CGraphPlotter::OnText
//   focus                                   CGraphPlotter::OnFocus
//   saving and loading                      CLQSerializeGraph over the plotter's root; a graph
//                                           read whole replaces the root (IGPGraphPlotter::SetRoot)
//
// The plotter is the widget's: its text caret asks the widget to redraw when editing starts
// or ends and when the edited text asks for it. User-interface thread only.
class CGraphCoreAdapter final : public CLQGraphCore
{
public:
    CGraphCoreAdapter();
    ~CGraphCoreAdapter() override;
    CGraphCoreAdapter(const CGraphCoreAdapter&) = delete;
    CGraphCoreAdapter& operator=(const CGraphCoreAdapter&) = delete;

    bool OnDragStart(IGPSurface* context, CMouserTrackInfo* record) override;
    bool OnDragMove(IGPSurface* surface, CMouserTrackInfo* record) override;
    bool OnDragEnd(IGPSurface* context, CMouserTrackInfo* record) override;
    bool OnDoublePress(IGPSurface* context, CMouserTrackInfo* record) override;
    void GetDragArea(CMouserTrackInfo* record, CGPRect* area) override;
    bool ChooseCursor(CWidgetInputEvent* event, const CGPPoint& origin, const CGPPoint& point,
                      CGPCursor* cursor) override;
    bool OnKey(uint32_t code, uint32_t kind, uint32_t flags) override;
    bool OnText(const char* text) override;
    void OnFocus(bool focused) override;
    bool GetContentSize(int32_t* width, int32_t* height) override;
    bool IsExtentChanged() override;
    void Draw(IGPSurface* surface, const CGPPoint& origin) override;
    void SetNotifier(IGPGraphNotifier* notifier) override;
    IGPGraphPlotter* GetPlotter() override;
    bool IsGraphEmpty() override;
    bool LoadGraph(ICOByteStream* stream) override;
    bool SaveGraph(ICOByteStream* stream) override;

    CGraphPlotter* GetGraphPlotter() const { return m_plotter.Get(); }

private:
    RefPtr<CGraphPlotter> m_plotter;
};

// A new core for a plotter widget, owned by the caller; null when memory runs out.
CLQGraphCore* MakeGraphCoreAdapter();
