#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDValue.h"
#include "CO/ICOByteStream.h"
#include "GP/IGPGraphNotifier.h"
#include "common/graphics/CGPCursor.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/composites/CLQGraphCore.h"

class CWidgetPiece;

// The widget that shows and edits an object graph around the editing core it owns: presses
// and drags go to the core (the drag's feedback in a drawing piece of the window), keys,
// typed text and focus too, and the preferred size is the graph's extent. Without a core it
// shows nothing and takes no input. See note [graph plotter] in CLQGraphPlotter.cpp.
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
    // Each pass answers the part of that size past the seat, a scroller's range.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override { ReportPass(context, 0); }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override { ReportPass(context, 1); }
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // A double press goes to the core; other buttons go to the mouser.
    bool OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnPressTaken(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    void OnFocusChanged(bool focused) override;
    // True without a core or with an empty graph.
    bool IsSeatListEmpty() override;
    bool IsFocusable() override { return true; }
    // Shown though it holds no inner widget: it draws the graph itself. Hidden, its seat
    // would take no part in arranging and no press would find it.
    bool IsDisplayable() override { return true; }

    // IGPWindowDragger: the drag's start goes to the core after the mouser's own step.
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

    // IGPGraphNotifier: a deferred redraw, measured again first when the extent changed.
    void OnGraphChanged() override { RedrawChanged(); }

    // Borrowed: the widget owns the core; null without one.
    CLQGraphCore* GetCore() { return m_core.get(); }
    // Takes the core (null leaves the widget without one) and becomes its notifier.
    void SetCore(std::unique_ptr<CLQGraphCore> core);
    void GetCursor(CGPCursor* cursor) const { cursor->Assign(m_cursor); }
    void SetCursor(const CGPCursor& cursor) { m_cursor.Assign(cursor); }
    // The graph read from the stream replaces the graph; false (the graph kept) for a null
    // stream or one that holds no graph.
    bool LoadGraph(ICOByteStream* stream, uint32_t flag);
    bool SaveGraph(ICOByteStream* stream, uint32_t flag);
    // The core's modified mark; false without a core.
    bool IsModified();
    void SetModified(bool modified);
    // The tracking piece, while a drag shows one.
    CWidgetPiece* GetTrackPiece() const { return m_trackPiece.get(); }

protected:
    ~CLQGraphPlotter() override;

    // After SetCore, with the new core (or null).
    virtual void OnCoreSet() {}

private:
    void PlayCursor(CWidgetInputEvent* event, const CGPCursor& cursor);
    // A deferred redraw after the core took input; a graph whose extent changed asks for
    // arrangement first, so the scroll area follows what was moved, resized or added.
    void RedrawChanged();
    // The core's extent, when it reports one, becomes the last size.
    void TakeContentSize();
    void ReportPass(ArrangeContext* context, int axis);

    int32_t m_lastSize[2] = {0, 0};
    CGPCursor m_cursor;
    std::unique_ptr<CLQGraphCore> m_core;
    std::unique_ptr<CWidgetPiece> m_trackPiece;
};

// The free-drawing surface: a graph plotter whose graph makes limner shapes, with the
// shapes' size and style. The doodle makes its shape factory when it is made and hands it
// to the first core it gets, whose plotter keeps the only reference.
class CLQDoodle final : public CLQGraphPlotter
{
public:
    // A new shape factory of the graph editor made with the count given (the caller's
    // references); null when it cannot be made.
    using ShapeFactoryMaker = IQXVObject* (*)(uint32_t initialCount);

    CLQDoodle();

    // The maker of the doodles made afterwards; null (at the start) gives them none. Set by
    // the toolkit, which holds the graph editor; user-interface thread only.
    static void SetShapeFactoryMaker(ShapeFactoryMaker maker);
    // The factory while the doodle holds it, before a core took it; else null. Borrowed.
    IQXVObject* GetShapeFactory() const { return m_shapeFactory.Get(); }
    // The drawing settings: a pair of values and a value object (a text value without text
    // at first), both copied out and in, never shared. A null value is left alone.
    void GetShapeSize(int32_t pair[2]);
    void SetShapeSize(const int32_t pair[2]);
    void GetShapeStyle(IBDValue* style);
    void SetShapeStyle(IBDValue* style);

protected:
    ~CLQDoodle() override = default;

    // The factory goes to the core's plotter, which keeps its own reference.
    void OnCoreSet() override;

private:
    RefPtr<IQXVObject> m_shapeFactory;
    int32_t m_shapeSize[2] = {0, 0};
    RefPtr<IBDValue> m_shapeStyle; // null only when memory ran out
};
