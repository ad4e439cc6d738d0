#pragma once

#include <cstdint>
#include <memory>

#include "CO/ICOByteStream.h"
#include "common/graphics/CGPCursor.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/composites/CGraphPlotter.h"

class CWidgetPiece;

// The widget that shows and edits an object graph around the graph core it owns: presses
// and drags go to the core's current tool (the drag's feedback in a drawing piece of the
// window), keys to its action executer, typed text and focus to the core, and the preferred
// size is the graph's extent. See note [graph plotter] in CLQGraphPlotter.cpp.
// User-interface thread only.
class CLQGraphPlotter : public CLQMouser, public IGPGraphNotifier
{
public:
    CLQGraphPlotter();

    // IQXVObject
    // Not copied: the graph stays with its widget.
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidgetImpl
    // The graph's extent when it reports one (kept as the last size), else the last size.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // A double press is a click on the current tool; other buttons go to the mouser.
    bool OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnPressTaken(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    void OnFocusChanged(bool focused) override;
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override;
    // True without a root or with a root of no objects.
    bool IsSeatListEmpty() override;
    bool IsFocusable() override { return true; }

    // IGPWindowDragger: the drag's start goes to the tool after the mouser's own step.
    bool Begin(IGPWindow* window, const CGPPoint& start, uintptr_t value1, uintptr_t value2) override;

    // CLQMouser
    bool NeedsInnerWidget() override { return false; }
    void DrawDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override;
    bool OnDragEnd(IGPWindow* window, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
                   CMouserTrackInfo* record) override;
    void OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t which, uint8_t kind) override;
    void ShowCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind) override;
    void RestoreCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind) override;

    // IGPGraphNotifier: a deferred redraw.
    void OnGraphChanged() override { Redraw(true); }

    // Borrowed: the widget owns the core.
    CGraphWithCursor* GetPlotter() { return m_core.get(); }
    void GetCursor(CGPCursor* cursor) const { cursor->Assign(m_cursor); }
    void SetCursor(const CGPCursor& cursor) { m_cursor.Assign(cursor); }
    // The tree read from the stream becomes the root; false (the graph kept) for a null
    // stream or one that holds no tree.
    bool LoadGraph(ICOByteStream* stream, uint32_t flag);
    bool SaveGraph(ICOByteStream* stream, uint32_t flag);
    // The history's flag 1.
    bool IsModified();
    void SetModified(bool modified);
    // The tracking piece, while a drag shows one.
    CWidgetPiece* GetTrackPiece() const { return m_trackPiece.get(); }

protected:
    ~CLQGraphPlotter() override;

private:
    GraphToolRecord MakeToolRecord(uint8_t kind, const CGPPoint& press, const CGPPoint& previous,
                                   const CGPPoint& current);
    void PlayCursor(CWidgetInputEvent* event, const CGPCursor& cursor);

    int32_t m_lastSize[2] = {0, 0};
    CGPCursor m_cursor;
    std::unique_ptr<CGraphWithCursor> m_core;
    std::unique_ptr<CWidgetPiece> m_trackPiece;
};

// The free-drawing surface: a graph plotter whose graph makes limner shapes.
class CLQDoodle final : public CLQGraphPlotter
{
public:
    CLQDoodle();

    // The settings' pair of values and style, copied out and in.
    void GetShapeSize(int32_t pair[2]);
    void SetShapeSize(const int32_t pair[2]);
    void GetShapeStyle(std::string* style);
    void SetShapeStyle(const std::string& style);

protected:
    ~CLQDoodle() override = default;
};
