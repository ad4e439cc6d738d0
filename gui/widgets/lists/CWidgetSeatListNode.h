#pragma once

#include <climits>
#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Bits of a list node's own part of the seat flag word.
inline constexpr uint16_t kListNodeCounted = 1u << 8;
inline constexpr uint16_t kListNodeOverflow = 1u << 9;
inline constexpr uint16_t kListNodeAccumulate = 0x3000;
inline constexpr uint16_t kListNodeCollapsedH = 1u << 14;
inline constexpr uint16_t kListNodeCollapsedV = 1u << 15;

// The fold-marker code a node with an overflowing widget answers.
inline constexpr uint32_t kFoldMarkerOverflow = 4;

// What SplitToFit works within: the pass' context, the limit and the seat's start on the
// axis, and whether the axis is vertical (the measured width and height are then exchanged).
struct SeatFitRecord
{
    ArrangeContext* context = nullptr;
    int32_t limit = 0;
    int32_t start = 0;
    bool vertical = false;
};

// A seat in the circular list of a layout that keeps a varying number of children. The ring
// runs through a sentinel node that the list owns, recognised by its rectangle's left being
// the largest integer. Links are not counted: the list holds one reference to each node. A
// node made alone links to itself. Counted; user-interface thread only.
class CWidgetSeatListNode : public IGPWidgetSeatImpl
{
public:
    // sentinel: the node is a list's sentinel.
    CWidgetSeatListNode(IGPWidget2* owner, uint32_t count, bool sentinel = false);

    // IQXVObject
    const char* GetObjectId(char*, uint32_t, uint32_t) override { return "s.list"; }

    // IGPWidgetPlacer
    bool IsFoldMarker(uint32_t kind) override;
    // Hidden by the pass' own overflow step or by the owner's bulk hide.
    bool IsHidden(bool horizontal) override;

    // IGPWidgetSeatBase
    void ClearChild() override;
    int32_t GetPosition() override;
    bool IsCollapsed(uint8_t axis) override;
    uint8_t GetAccumulateMode() override;
    bool IsCounted() override { return (GetNodeBits() & kListNodeCounted) != 0; }
    void SetCounted(bool counted) override { PutNodeBit(kListNodeCounted, counted); }
    void SetOverflow(bool overflow) override;
    void SetAccumulateMode(uint8_t mode) override;
    void SetCollapsed(uint8_t axis, bool collapsed) override;
    // The stored rectangle itself: node kinds may answer GetOwnRect moved elsewhere. Final,
    // so that walks along the links read no node's class.
    bool IsSentinel() final { return GetStoredRect().left == INT_MAX; }
    IGPWidgetSeatImpl* FindSentinel() override;
    void PlaceEllipsisAt(IGPWidgetSeatImpl* anchor, bool horizontal, int32_t extent, bool after) override;
    void ResetEllipsis() override;
    void AfterDraw(WidgetDrawContext* context) override;
    void RemoveContinuations() override;
    bool SplitToFit(SeatFitRecord* record, int32_t* width, int32_t* height) override;
    // See note [cut parts] in CWidgetSeatListNode.cpp.
    void SetCutPart(uint8_t axis, int32_t start, int32_t length, int32_t total,
                    IGPWidgetSeatImpl* other) override;
    void SetEllipsisSeat(IGPWidgetSeatImpl* seat) override;
    // The seat base's operations inside the break-point frame (see note [break-point frame]
    // in ListNodeBreakFrame.cpp).
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    IGPWidgetSeatImpl* GetPrevSeat(bool self) override;
    IGPWidgetSeatImpl* GetNextSeat(bool self) override;
    IGPWidgetSeatImpl* GetSeatOrder(bool horizontal) override;

    // Sets the display state of every node from first (the node after it when it is the
    // sentinel) up to and including last, stopping at the sentinel.
    static void SetDisplayRange(CWidgetSeatListNode* first, uint8_t display, CWidgetSeatListNode* last);

    // The links; never null.
    CWidgetSeatListNode* Prev() const { return m_prev; }
    CWidgetSeatListNode* Next() const { return m_next; }
    bool IsLinked() const { return m_next != this; }
    // The sentinel of the ring the node is linked into (a sentinel answers itself); null
    // for a lone node and in a ring without a sentinel. Kept by the links, so that a list
    // knows its own nodes without walking to an end.
    CWidgetSeatListNode* GetRingSentinel() const { return m_ring; }
    // The owner's bulk hide, kept apart from the hidden flag that each pass' overflow step
    // sets and clears again, so that no arrangement shows what the owner hid.
    bool IsHiddenInBulk(bool horizontal) const { return (m_bulkHidden & BulkBit(horizontal)) != 0; }
    void SetHiddenInBulk(bool horizontal, bool hidden);
    // Whether the node is hit within its stored rectangle only: HitTest, GetRect, GetOwnRect
    // and GetRectThrough are the plain seat's, so that a hit walk may pass over the node on
    // its rectangle (see CListHitFilter). Node kinds that override any of them say otherwise
    // in their constructors (HitsOutsideStoredRect).
    bool HitsInStoredRect() const { return m_hitsInStoredRect; }
    // Links this lone node in front of the position; takes no reference.
    void LinkBefore(CWidgetSeatListNode* position);
    // Takes the node out of its ring; it links to itself again. Takes no reference.
    void Unlink();

protected:
    // The clone step: the template's settings, linked to itself.
    CWidgetSeatListNode(CWidgetSeatListNode& source, IGPWidget2* owner);
    ~CWidgetSeatListNode() override = default;

    void PutNodeBit(uint16_t bit, bool on);
    void HitsOutsideStoredRect() { m_hitsInStoredRect = false; }
    // The owner as the widget base, null without one.
    IGPWidgetImpl* OwnerImpl();

private:
    static uint8_t BulkBit(bool horizontal) { return horizontal ? 1 : 2; }

    CWidgetSeatListNode* m_prev = this;
    CWidgetSeatListNode* m_next = this;
    CWidgetSeatListNode* m_ring = nullptr; // see GetRingSentinel
    uint8_t m_bulkHidden = 0;              // BulkBit per axis, see IsHiddenInBulk
    bool m_hitsInStoredRect = true;        // in the padding after the byte above
};

// The seat that stands for items that do not fit and keeps room for an ellipsis mark: bit 0
// of its flags is the side (set: it follows the items, its extent counts negative), bit 1
// the axis (set: horizontal), bits 2-31 the extent.
class CWidgetSeatEllipsis final : public CWidgetSeatListNode
{
public:
    CWidgetSeatEllipsis(IGPWidget2* owner, uint32_t count) : CWidgetSeatListNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    bool IsEllipsisSeat() override { return true; }
    void SetEllipsisFlags(bool horizontal, bool side, int32_t extent) override;
    int32_t GetEllipsisExtent(bool horizontal, bool side) override;
    // Asks the draw context's ellipsis callback of its axis for the room after and before,
    // and moves the clip's far edge (after) or near edge to the context origin plus it.
    void ReserveEllipsis(WidgetDrawContext* context, bool after) override;
    uint32_t GetEllipsisFlags() const { return m_ellipsisFlags; }

private:
    CWidgetSeatEllipsis(CWidgetSeatEllipsis& source, IGPWidget2* owner);
    ~CWidgetSeatEllipsis() override = default;

    uint32_t m_ellipsisFlags = 0;
};

// The seat that shows the rest of a widget that broke across a row or column: it answers
// the widget, size settings and alignment of the node it continues (its previous node) and
// keeps the split state the widget produced (one reference).
class CWidgetSeatListNodeContinue final : public CWidgetSeatListNode
{
public:
    // state: the split state, adopted.
    CWidgetSeatListNodeContinue(IGPWidget2* owner, uint32_t count, IQXVObject* state);

    // Null, the base's and 1 while the node is not linked.
    IGPWidgetImpl* GetWidget() override;
    CSeatArrangeInfo* GetArrangeInfo() override;
    uint8_t GetAlign(bool horizontal) override;
    bool IsBreakPoint() override { return true; }
    IQXVObject* GetBreakState() override { return m_state.Get(); }
    void ClearChild() override { IGPWidgetSeatImpl::ClearChild(); }
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

private:
    CWidgetSeatListNodeContinue(CWidgetSeatListNodeContinue& source, IGPWidget2* owner);
    ~CWidgetSeatListNodeContinue() override = default;

    RefPtr<IQXVObject> m_state;
};
