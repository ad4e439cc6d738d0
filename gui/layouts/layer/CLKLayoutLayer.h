#pragma once

#include <cstdint>

#include "gui/layouts/lists/CLQWidgetList.h"
#include "gui/widgets/dragging/FlipDragState.h"

class IGPLayouterLayer;

// Widget option bits of a layer: bit 6 hides the bottom layer unless bit 14 shows it.
inline constexpr uint16_t kLayerHidesBottom = 0x0040;
inline constexpr uint16_t kLayerShowsBottom = 0x4000;

// The kind number a layer answers to IsTypeOf.
inline constexpr int kKindLayer = 3;

// Key-down codes of the arrows.
inline constexpr uint32_t kLayerKeyLeft = 0x7f000025;
inline constexpr uint32_t kLayerKeyUp = 0x7f000026;
inline constexpr uint32_t kLayerKeyRight = 0x7f000027;
inline constexpr uint32_t kLayerKeyDown = 0x7f000028;

// Children stacked over the same rectangle: the first child is the bottom layer, the last
// the top (see note [layers] in CLKLayoutLayer.cpp). Input goes to the top layer first;
// arrow keys and roll input bring the bottom layer to the top or send the top layer to the
// bottom. The roll state is a FlipDragState (offset, and the axis, enabled and follow
// bits, 7 at first). Owns its layouter when it made it (option bit 3), borrows one handed
// in. User-interface thread only.
class CLKLayoutLayer : public CLQWidgetList
{
public:
    // hidesBottom: widget option bit 6.
    CLKLayoutLayer(bool hidesBottom, uint32_t initialCount);

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindLayer; }
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // Flag 0 walks from the top layer down, any other value from the bottom up.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    // A redraw that does not come through the top layer's seat redraws the whole layer.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetImpl
    // As NewChildIterator.
    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    // See note [layer keys].
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    // Offered to the children from the top layer down.
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    // The seats from the top layer down.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // See note [layer drawing].
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // A CWidgetSeatLayerNode, or with userPointer a CWidgetSeatLayerNodeUserPtr.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    // The seats from the top layer down, each on a copy of the event; the first whose
    // widget takes the input ends the walk.
    bool RouteMouseToChildren(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                              CWidgetInputEvent* event) override;

    // See note [layer rolling]. Answers whether a layer moved.
    bool Roll(int32_t dx, int32_t dy, bool finish);
    // With n children: the bottom layer shows while the index is not a multiple of n.
    void SetStateIndex(int32_t index);
    void SetBottomShown(bool shown) { SetOption(kLayerShowsBottom, shown); }
    bool IsBottomShown() { return HasOption(kLayerShowsBottom) || !HasOption(kLayerHidesBottom); }
    // The first seat from the bottom whose widget has the id goes to the top, a deferred
    // redraw is asked and *found is set; nothing (and *found untouched) without one. Id 0
    // names no widget.
    void BringToTopById(uint32_t id, bool* found);
    void BottomToTop();
    void TopToBottom();
    FlipDragState& RollState() { return m_roll; }
    IGPLayouterLayer* GetLayouter();
    // Replaces the layouter; an owned old one is deleted. Setting the one in use changes
    // nothing.
    void SetLayouter(IGPLayouterLayer* layouter);

protected:
    CLKLayoutLayer(CLKLayoutLayer& source, uint32_t initialCount);
    ~CLKLayoutLayer() override;

    // The outer edge (left, top, right, bottom) the passes take off the content; none here.
    virtual void GetOuterEdge(uint8_t edge[4]) { edge[0] = edge[1] = edge[2] = edge[3] = 0; }

private:
    CGPRect LessEdge(const CGPRect& content);
    CWidgetSeatListNode* TopNode();

    FlipDragState m_roll;
    // Owned when option bit 3 is set, else borrowed (outlives the layer).
    IGPLayouterLayer* m_layouter = nullptr;
};

// A layer whose arrangement keeps an outer edge free around its layers.
class CLKLayoutLayerOutside final : public CLKLayoutLayer
{
public:
    explicit CLKLayoutLayerOutside(uint32_t initialCount) : CLKLayoutLayer(false, initialCount) {}

    IQXVObject* Clone(uint32_t word) override;
    void SetOuterEdge(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);

protected:
    void GetOuterEdge(uint8_t edge[4]) override;

private:
    CLKLayoutLayerOutside(CLKLayoutLayerOutside& source, uint32_t initialCount);
    ~CLKLayoutLayerOutside() override = default;

    uint8_t m_edge[4] = {0, 0, 0, 0};
};
