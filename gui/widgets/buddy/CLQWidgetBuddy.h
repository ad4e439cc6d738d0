#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPLayouterBuddy.h"
#include "gui/widgets/buddy/CHelperBuddy.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/layouters/IGPGriddingImpl.h"

// A rectangle widget that wraps exactly one other widget and adds something around it
// (a background, a border, a board, a cover, a shadow): it holds the wrapped widget in a
// private seat, so that the widget is arranged and drawn like any seated child, and keeps
// an inner spacing between its content rectangle and that seat. Its layouter places the
// seat; the buddy makes the default one on first need and frees what it made (option bit
// 3), never a layouter handed to it. Counted as the widget base; user-interface thread only.
//
// The gridding part answers for the wrapped widget: the row and column widget queries
// answer it, the row height and column width the private seat's rectangle, the owner query
// goes to the buddy's AskParent.
class CLQWidgetBuddy : public CLQWidgetRect, public IGPGriddingImpl
{
public:
    // wrapped: seated in the private seat (may be null). initialCount as the widget base.
    CLQWidgetBuddy(IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidget2
    IGPGridding* GetGridding(uint8_t*) override { return this; }
    // A one-item iterator over the wrapped widget, freed with Destroy by the caller.
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    // Only the wrapped widget is removed (the seat is emptied and arrangement requested).
    void RemoveChild(IGPWidgetImpl* child) override;

    // IGPWidgetImpl
    // The decoration takes no focus of its own: the change is the wrapped widget's, as the
    // keys and text a focuser passes in are.
    void OnFocusChanged(bool focused) override;
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag) override;
    // The widget in the private seat's place when the seat's hit test takes the point (no
    // rectangle); with deep the deepest child under the point below it.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    // Handed to the private seat, which answers false.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    void ForwardKey(uintptr_t value, uint8_t* stop) override;
    void VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d) override;
    // (0, 0) while the state record says the widget is hidden (display 2); else the wrapped
    // widget's size plus the seat's gaps and the inner spacing. Always true.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // Shrinks by the inner spacing, then by the margins.
    void ApplyMargins(CGPRect* rect) override;
    IQXVObjectIterator* NewSeatIterator(uint32_t) override;
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool) override;
    void SetWrappedWidget(IGPWidgetImpl* widget) override;
    // See note [drawing the wrapped widget] in CLQWidgetBuddy.cpp.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    void OnHoverChanged(CWidgetHoverNode*, uint32_t oldValue, uint32_t newValue, int32_t* counter) override;
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // IGPGridding
    IGPWidgetImpl* GetRowWidget(int32_t) override { return GetWrappedWidget(); }
    int32_t GetRowHeight(int32_t) override;
    IGPWidgetImpl* GetColumnWidget(int32_t) override { return GetWrappedWidget(); }
    int32_t GetColumnWidth(int32_t) override;
    int32_t GetCellExtra(int32_t, int32_t) override { return 0; }
    void AskOwner(uintptr_t a, uintptr_t b, uintptr_t c) override { AskParent(a, b, c); }

    IGPWidgetImpl* GetWrappedWidget() { return m_helper.GetWidget(); }
    IGPWidgetSeatImpl* GetPrivateSeat() { return m_helper.GetSeat(); }
    CHelperBuddy& GetHelper() { return m_helper; }
    // The layouter, the default one made (and owned) when there is none; null only when
    // memory runs out.
    IGPLayouterBuddy* GetLayouter();
    // Borrowed: the buddy never frees it. A layouter the buddy made is freed.
    void SetLayouter(IGPLayouterBuddy* layouter);

protected:
    // The rectangle part and spacing of the source, its seat cloned for this buddy; a
    // layouter the source was handed is shared, one it made is not.
    CLQWidgetBuddy(CLQWidgetBuddy& source, uint32_t initialCount);
    ~CLQWidgetBuddy() override;

private:
    // The private seat's rectangle as the requests give it.
    CGPRect SeatRect();

    CHelperBuddy m_helper;
    IGPLayouterBuddy* m_layouter = nullptr;          // borrowed, or m_ownLayouter
    std::unique_ptr<IGPLayouterBuddy> m_ownLayouter; // the one the buddy made
};
