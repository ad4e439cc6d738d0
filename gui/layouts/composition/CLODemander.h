#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// A placeholder with no widget of its own: for each operation it asks the nearest supplier
// above it for the real widget, becomes that widget's parent and forwards the call.
// Without a supplier, or with one that is not set, it draws nothing, measures 0 x 0 and
// takes no input. User-interface thread only.
class CLODemander : public IGPWidgetImpl
{
public:
    CLODemander();

    // IGPWidget2
    // The parent's parent's supplier: the parent is the demander's own seat or holder.
    IGPWidgetSupplier* GetSupplier() override;
    // A one-widget iterator over the supplied widget; null without one.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    // A demander keeps no size.
    void DropSizeCacheUp() override {}

    // IGPWidgetImpl
    // Arranges the supplied widget into the demander's rectangle, then lets it draw; only
    // when that rectangle meets the clip.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    // The supplier's own size when it answers one, else the supplied widget's.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void ApplyMarginsForChildren(CGPRect* rect) override;
    // The input record names the demander as its current widget first.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    void OnStateChange(uintptr_t value) override;
    void OnNotice(uintptr_t value) override;

    // What a supplier keeps on the demander: the place of its control in a supply room's
    // recent list (-1 for none) and its reuse key (its item kind).
    int16_t GetRecentPosition() const { return m_recentPosition; }
    void SetRecentPosition(int16_t position) { m_recentPosition = position; }
    uint8_t GetReuseKey() const { return m_reuseKey; }
    void SetReuseKey(uint8_t key) { m_reuseKey = key; }
    // A control made for this demander alone, held (one reference) until the demander goes
    // or the control is replaced; stale once the demander was asked to refresh.
    IQXVObject* GetHeldControl() const { return m_heldControl.Get(); }
    bool IsHeldControlStale() const { return m_heldStale; }
    void MarkHeldControlStale() { m_heldStale = true; }
    // Holds the control (a reference is taken) in place of the one held before.
    void SetHeldControl(IQXVObject* control);

protected:
    // A supplied widget still parented here is let go, so that it names no freed parent.
    ~CLODemander() override;

    // The supplier a demander asks: the parent's parent's.
    IGPWidgetSupplier* GetSupplierAbove();

private:
    // The supplier that answers now (set), or null.
    IGPWidgetSupplier* ActiveSupplier();
    // Asks the supplier for the widget with the "being asked" flag set and parents it
    // here; null when none answers.
    IGPWidgetImpl* AskSupplied(IGPWidgetSupplier* supplier);
    IGPWidgetImpl* Supplied();

    // The widget last parented here; watched, so its end clears it. Not counted.
    IGPWidgetImpl* m_supplied = nullptr;
    int16_t m_recentPosition = -1;
    uint8_t m_reuseKey = 0;
    bool m_heldStale = false;
    RefPtr<IQXVObject> m_heldControl;
};

// A demander that also holds a supplier for the demanders below it; not owned.
class CLOSupplier : public CLODemander
{
public:
    explicit CLOSupplier(IGPWidgetSupplier* supplier);

    // Its own supplier when set, else the one a demander asks.
    IGPWidgetSupplier* GetSupplier() override;
    // The supplier's owner takes it back before it goes.
    void SetOwnSupplier(IGPWidgetSupplier* supplier) { m_supplier = supplier; }

protected:
    ~CLOSupplier() override;

private:
    IGPWidgetSupplier* m_supplier; // not owned
};
