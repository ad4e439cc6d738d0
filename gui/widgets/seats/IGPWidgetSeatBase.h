#pragma once

#include <cstdint>
#include <memory>

#include "BD/ForwardBD.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeatAdvance.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBitField.h"

class CSeatArrangeInfo;
class CSeatsArrangeSetting;
struct SeatFitRecord;

// Bits of the seat flag byte (the low byte of the count word).
inline constexpr uint8_t kSeatChain = 0x01;
inline constexpr uint8_t kSeatGapPercentH = 0x02;
inline constexpr uint8_t kSeatGapPercentV = 0x04;
inline constexpr uint8_t kSeatGapNegativeH = 0x08;
inline constexpr uint8_t kSeatGapNegativeV = 0x10;
inline constexpr uint8_t kSeatDirectionSpacer = 0x20;
inline constexpr uint8_t kSeatKeepsOriginV = 0x40;
inline constexpr uint8_t kSeatKeepsOriginH = 0x80;

// Fields of the seat flag word; bits 0-15 are the seat node classes' own.
inline constexpr uint32_t kSeatIgnoreMargins = 1u << 16;
inline constexpr uint32_t kSeatPassMode = 0x00060000;
inline constexpr uint32_t kSeatPathMark = 1u << 19;
inline constexpr uint32_t kSeatFoldOpen = 1u << 20;
inline constexpr uint32_t kSeatPassAdjuster = 1u << 21;
inline constexpr uint32_t kSeatMustRunH = 1u << 22;
inline constexpr uint32_t kSeatMustRunV = 1u << 23;
inline constexpr uint32_t kSeatDisplay = 0x03000000;
inline constexpr uint32_t kSeatStateOverride = 0x0C000000;
inline constexpr uint32_t kSeatMark = 0x30000000;
inline constexpr uint32_t kSeatLayer = 0xC0000000;

// The state override the caret's and the emerger's seats set on themselves (clamped to 2,
// so the enabled byte is copied from the inherited one): they stand outside their owner's
// flow, so the state the flow would fill for them is not theirs.
inline constexpr uint8_t kSpecialSeatStateOverride = 7;

// Bits of the axis option word, horizontal in the lower bit of each pair.
inline constexpr uint16_t kSeatModeSharedH = 0x0001;
inline constexpr uint16_t kSeatAlignSharedH = 0x0004;
inline constexpr uint16_t kSeatOutOfFlowH = 0x0010;
inline constexpr uint16_t kSeatTagSharedH = 0x0040;
inline constexpr uint16_t kSeatOptionBH = 0x0100;
inline constexpr uint16_t kSeatHiddenH = 0x0400;
inline constexpr uint16_t kSeatAlignOverrideH = 0x3000;
inline constexpr uint16_t kSeatAlignOverrideV = 0xC000;

// Display and layer states.
inline constexpr uint8_t kDisplayHidden = 2;
inline constexpr uint8_t kLayerSelected = 2;

// The seat kind number answered by IsTypeOf.
inline constexpr int kSeatKind = 13;

// The common base of all seats: the place through which a layout holds one child. It
// carries what belongs to the place rather than to the child (size settings, alignment,
// gaps, scale, display, layer and mark states, the packed options) and holds no child
// itself: IGPWidgetSeatImpl adds the child, the owner and the rectangle, and this base
// answers the child-related operations with null. See note [seat settings] in
// IGPWidgetSeatBase.cpp for how the settings are read.
//
// Counted (the count word's low byte is the seat's flag byte); the last Release deletes the
// seat. Used on the user-interface thread only.
class IGPWidgetSeatBase : public CLQRefCountImpl<IGPWidgetSeatBase, CLQObjectImpl<IGPWidgetPlacer>>,
                          public IGPWidgetSeatAdvance
{
public:
    IGPWidgetSeatBase(const IGPWidgetSeatBase&) = delete;
    IGPWidgetSeatBase& operator=(const IGPWidgetSeatBase&) = delete;

    // IQXVObject
    // "sizechanged" adds the extra object, when it is an IGPWidgetEventer, to the seated
    // widget's subscribers at priority 2 without the always flag; "unsizechanged" removes it;
    // names without regard to case. Always 0; nothing without a seated widget.
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;
    bool IsTypeOf(int type) override { return type == kSeatKind; }
    IQXVObject* GetAttachment(const char* name) override;
    void SetAttachment(const char* name, IQXVObject* object) override;
    const char* GetObjectId(char*, uint32_t, uint32_t) override { return "s.seat"; }
    // The arrange records, bounds and alignments under the keys of note [seat keys] (in
    // IGPWidgetSeatBaseSaved.cpp).
    void SaveProperties(IBDPropBag* properties) override;
    // One key of note [seat keys] by name; other names are ignored. Keys of one record may
    // come in any order.
    void SetPropertyText(const char* name, const char* text) override;
    // The keys of note [seat keys] that a saved seat's bag holds, set by name in the order
    // that lets the wider keys win; a form of older writers restores its vertical record.
    void LoadSavedKeys(IBDPropBag* properties);
    // A one-item iterator over the seated widget (empty without one).
    IQXVObjectIterator* CreateChildIterator() override;

    // IGPWidgetPlacer
    void SetHorzMode(uint8_t mode, int32_t value) override;
    void SetVertMode(uint8_t mode, int32_t value) override;
    void SetMinSize(bool horizontal, int32_t value) override;
    void SetMaxSize(bool horizontal, int32_t value) override;
    uint8_t GetAlign(bool horizontal) override;
    void SetAlign(bool horizontal, uint8_t code) override;
    void SetCrossBytes(uint8_t horizontal, uint8_t vertical) override;
    uint8_t GetGapSetting(bool horizontal, bool* percent, bool* negative) override;
    void SetGapSetting(uint8_t axis, bool percent, bool negative, uint8_t gap) override;
    uint8_t GetDisplay() override;
    void SetDisplay(uint8_t display) override;
    uint8_t GetLayer() override;
    void SetLayer(uint8_t layer, bool tell, IGPWidgetSeatPath* path, uint8_t argument) override;
    uint8_t GetMark() override;
    void SetMark(uint8_t mark) override;
    bool IsFoldOpen() override { return (m_flags & kSeatFoldOpen) != 0; }
    // Opening or shutting shows or hides what the seat holds: a change marks the seat and
    // its owner changed (MarkArrangementChanged) without asking for an arrangement.
    void SetFoldOpen(bool open) override;
    bool GetPassAdjuster() override { return (m_flags & kSeatPassAdjuster) != 0; }
    void SetPassAdjuster(bool pass) override { SetFlagBit(kSeatPassAdjuster, pass); }
    bool GetIgnoreMargins() override { return (m_flags & kSeatIgnoreMargins) != 0; }
    void SetIgnoreMargins(bool ignore) override { SetFlagBit(kSeatIgnoreMargins, ignore); }
    uint8_t GetStateOverride() override;
    void SetStateOverride(uint8_t value) override;
    uint8_t GetPassMode() override;
    void SetPassMode(uint8_t mode) override;
    bool GetKeepsOrigin(bool horizontal) override;
    void SetKeepsOrigin(bool horizontal, bool keep) override;
    // Without a rectangle of its own the base writes the given rectangle, or an empty one.
    void GetRectByRequest(const CGPRect* rect, CGPRect* out) override;
    void GetRectInWindow(const CGPRect* rect, CGPRect* out) override;
    void GetRectInRoot(const CGPRect* rect, CGPRect* out) override;
    uint32_t GetWidgetId() override;
    uint8_t ClassifyInOwner(bool) override { return 0; }
    void AddTote(IQXVObject* object) override;
    void MarkDirty(bool mustRun) override;
    IQXVObject* ApplyToSelf(IQXVObject* (*function)(IQXVObject*)) override;
    IGPWidgetSeatAdvance* GetAdvance() override { return this; }
    uint8_t GetArrangeType(uint8_t axis) override;
    bool IsOutOfFlow(uint8_t axis) override { return TestOption(kSeatOutOfFlowH, axis != 0); }
    int32_t GetMinSize(uint8_t axis) override;
    int32_t GetMaxSize(uint8_t axis) override;
    int32_t GetArrangeSize(ArrangeContext* context, uint8_t axis) override;
    int32_t GetFixedSize(bool clampFlag, uint8_t axis, bool tellWidget) override;
    int32_t GetConsultSize(ArrangeContext* context, uint8_t axis) override;
    int32_t GetConsultMeasure(uint8_t axis) override;
    int32_t GetFixedValue(uint8_t axis) override;
    uint8_t GetCrossByte(bool second) override { return m_cross[second ? 1 : 0]; }
    bool IsHidden(bool horizontal) override { return TestOption(kSeatHiddenH, !horizontal); }
    void SetHidden(bool horizontal, bool hidden) override { PutOption(kSeatHiddenH, !horizontal, hidden); }
    bool IsShown(WidgetStateRecord* state) override;
    // See note [taking part] in IGPWidgetSeatBasePasses.cpp.
    bool TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count) override;
    bool TakesPart(uint8_t axis, ArrangeContext* context) override;
    bool IsFoldMarker(uint32_t kind) override;
    // See note [measuring a seat] in IGPWidgetSeatBasePasses.cpp.
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    int32_t GetGap(bool vertical, int32_t total, bool negativeAllowed) override;
    void GetGaps(int32_t widthTotal, int32_t heightTotal, uint8_t* flags, int32_t* gaps) override;
    int32_t GetMeasuredSize(ArrangeContext* context, bool vertical) override;
    int32_t GetExtent(ArrangeContext* context, bool vertical) override;
    void GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag) override;
    IGPWidgetSeatImpl* GetTie() override;
    int32_t GetMaxExtent(uint8_t axis) override;
    int32_t GetStoredSize(uint8_t axis) override;
    int32_t SetSize(uint8_t axis, int32_t value) override;
    int32_t GrowSize(uint8_t axis, int32_t amount) override;
    // The base has no child to refit: -3.
    int32_t Remeasure(uint8_t, int32_t, int32_t, int32_t) override { return -3; }
    void GetChildCachedSize(int32_t* width, int32_t* height) override;
    void SetChildCachedSize(int32_t width, int32_t height, bool flag) override;
    void PlaceOnAxis(bool vertical, int32_t start, ArrangeContext* context) override;
    // See note [the pass step] in IGPWidgetSeatBasePasses.cpp.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    bool ExternalMatchesAxis(uint8_t axis) override;
    bool HandOverToExternal(uint8_t axis, const CGPRect* rect, ArrangeContext* context) override;
    bool IsDirectionSpacer() override { return TestFlagByte(kSeatDirectionSpacer); }
    void SetDirectionSpacer(bool spacer) override { PutFlagByte(kSeatDirectionSpacer, spacer); }
    IGPWidgetSeatImpl* NewFixedSeat(bool vertical, int32_t size, uint32_t count) override;

    // IGPWidgetSeatAdvance
    void SetModes(uint8_t horizontal, uint8_t vertical) override;
    void SetConsult(bool horizontal, IQXVObject* widget, uint8_t comparison) override;
    void SetSubscribe(bool horizontal, IQXVObject* object) override;
    void SetModeShared(bool horizontal, bool shared) override
    {
        PutOption(kSeatModeSharedH, !horizontal, shared);
    }
    void SetOutOfFlow(bool horizontal, bool out) override { PutOption(kSeatOutOfFlowH, !horizontal, out); }
    uint16_t GetWord(bool horizontal) override;
    void SetWord(bool horizontal, uint16_t word) override;
    bool GetPercentSet(bool horizontal) override;
    void GetPercent(bool horizontal, uint8_t* fiveBits, uint16_t* value) override;
    void SetPercent(bool horizontal, uint8_t fiveBits, uint16_t value) override;
    SeatAxisRecord* ClearPercentSet(bool horizontal) override;
    bool GetBounded(bool horizontal, bool* second) override;
    void SetBounded(bool horizontal, bool first, bool second) override;
    uint8_t GetScaleMode(bool horizontal, uint8_t* extra) override;
    void SetScaleMode(bool horizontal, uint8_t mode, uint8_t extra) override;
    void SetAligns(uint8_t horizontal, uint8_t vertical) override;
    void SetAlignShared(bool horizontal, bool shared) override
    {
        PutOption(kSeatAlignSharedH, !horizontal, shared);
    }
    uint8_t GetTag(bool horizontal) override;
    void SetTag(bool horizontal, uint8_t tag) override;
    void SetTagShared(bool horizontal, bool shared) override
    {
        PutOption(kSeatTagSharedH, !horizontal, shared);
    }
    bool GetAxisOptionB(bool horizontal) override { return TestOption(kSeatOptionBH, !horizontal); }
    void SetAxisOptionB(bool horizontal, bool on) override { PutOption(kSeatOptionBH, !horizontal, on); }
    uint8_t GetAlignOverride(bool horizontal) override;
    void SetAlignOverride(bool horizontal, uint8_t value) override;
    void AddRelation(IQXVObject* object, uint32_t flags) override;
    void RemoveRelation(IQXVObject* object, uint32_t flags) override;
    IQXVObjectIterator* NewRelationIterator() override;
    uint8_t GetClipPolicy(bool horizontal) override;
    void SetClipPolicy(bool horizontal, uint8_t policy) override;
    IQXVObject* GetAxisObject(bool horizontal, uint8_t* comparison) override;

    // Pass operations, in slot order.
    // Fills the parts the code asks for (1 display, 4 selected, 0x20 mark) into the record
    // from this seat, applies the state override for part 8, and passes what is left of the
    // code to the owner. state may be null: nothing is filled then.
    virtual void NotifyParent(uint32_t code, WidgetStateRecord* state, void* detail, uintptr_t value);
    // The seated widget's OnStateChanged; code 8 with the flag and without a widget goes to
    // the registry's emerger manager.
    virtual void OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag);
    // The seated widget's quiet notification: a hover value changed from old to new; the
    // widget counts what it did into *counter (may be null).
    virtual void OnStateChangedQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter);
    // Whether the point hits the widget in the seat's place; see note [seat hit test] in
    // IGPWidgetSeatBaseInput.cpp. out (may be null) takes the seat's rectangle in window
    // coordinates on a hit.
    virtual bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out);
    // The key or text goes to the seated widget within the seat's state frame unless the
    // state reads display 2; the seat always answers false.
    virtual bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record);
    virtual bool OnText(const char* text, CWidgetKeyEvent* record);
    // The size settings without making them.
    virtual CSeatArrangeInfo* GetArrangeInfo() { return m_arrangeInfo.get(); }

protected:
    virtual ~IGPWidgetSeatBase();

public:
    // Null: the base holds no child and has no owner.
    virtual IGPWidgetImpl* GetWidget() { return nullptr; }
    virtual IGPWidget2* GetOwner() { return nullptr; }
    // The owner's shared settings for this seat, null without an owner or settings.
    virtual CSeatsArrangeSetting* GetSharedSetting();
    // True with *flag 1 in the base (flag may be null).
    virtual bool IsNotSubtree(IGPWidgetImpl* widget, uint8_t* flag);
    // Draws the seated widget unless the seat is hidden on an axis or in display state 2;
    // answers the widget's answer.
    virtual bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie);
    // Removes the seat from the registry's seat relations and seat ties.
    virtual void ClearChild();
    // Saves the context's rectangle into *saved and puts the seat's recorded spans into it.
    virtual void ComputeSeatRect(ArrangeContext* context, CGPRect* saved);
    // A request's step at the seat; nothing in the base.
    virtual void BubbleRequest(uint8_t, CWidgetRequest*) {}

    // Hooks of the seat node classes, with the base answers.
    virtual int32_t GetPosition() { return 0; }
    virtual void SetPosition(int32_t) {}
    virtual uint8_t GetDefaultAlign() { return 1; }
    // The window's enable value from the root seat up the owner chain; 0 outside a window.
    virtual uint32_t GetWindowEnableUp();
    virtual bool IsCollapsed(uint8_t) { return false; }
    virtual uint8_t GetAccumulateMode() { return 0; }

    // Non-virtual operations.
    // Puts the mode on one axis or both and tells a seated widget of every changed axis; the
    // axis must run its pass again.
    void SetAxisMode(uint8_t axis, uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison);
    // As SetHorzMode or SetVertMode, for the owner's layout while it arranges the seat: the
    // pass under way lays the mode out, so the owner is not asked to arrange again.
    void SetModeInPass(uint8_t axis, uint8_t mode, int32_t value);
    void SetBothModes(uint8_t mode, int32_t number);
    // Writes the layout's arrange type (three bits of the axis record's flag word, beside
    // its size mode) of the axis OTHER than the one named: axis 0 writes the vertical
    // record, any other the horizontal one. The size mode stays as it is.
    void SetArrangeType(uint8_t axis, uint8_t type);
    CSeatArrangeInfo* EnsureArrangeInfo();
    // Mode 15's comparison (clamped to 0-2) on the axis record, kept for a mode 15 set later.
    void SetConsultComparison(uint8_t axis, int32_t comparison);
    // The seat the axis consults in its own mode 15; null in any other mode, while the mode
    // is shared, or without one.
    IGPWidgetSeatBase* GetConsultedSeat(uint8_t axis);
    // GetConsultSize as it is when the consulted seat is the given length long.
    int32_t GetConsultSizeAt(uint8_t axis, int32_t length);
    SeatAxisRecord* EnsureAxisRecord(uint8_t axis);
    // Both axes' mode and value, alignment codes, minima and maxima of the template.
    void CopyGeometryFrom(IGPWidgetSeatBase* source);
    int32_t ClampToBounds(uint8_t axis, int32_t value);
    void ClampSizeToBounds(int32_t* width, int32_t* height);
    // Mode 4 scales the size by the value per ten thousand, mode 8 adds the value; the result
    // stays within the 32-bit range.
    void AdjustByMode(uint8_t axis, int32_t* size);
    uint8_t GetOwnAlign(bool horizontal);
    bool IsAlignShared(bool horizontal) { return TestOption(kSeatAlignSharedH, !horizontal); }
    bool IsModeShared(uint8_t axis) { return TestOption(kSeatModeSharedH, axis != 0); }
    // For an axis in mode 1: true and the clamped fixed size.
    bool GetFixedModeSize(uint8_t axis, int32_t* size);
    bool GetFixedModeSizes(int32_t* width, int32_t* height);
    // The widget the alert manager put in the seat's place, else the seated widget.
    IGPWidgetImpl* GetWidgetInPlace();
    // The body of HitTest for the given widget.
    bool HitTestWidget(IGPWidgetImpl* widget, const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out);
    // False while the state reads display 1 or 2; a seat of a pass mode draws only under
    // the pointer.
    bool IsVisibleInDraw(WidgetDrawContext* context);
    // The two pass must-run marks.
    void SetHorzMark(bool mustRun) { SetFlagBit(kSeatMustRunH, mustRun); }
    void SetVertMark(bool mustRun) { SetFlagBit(kSeatMustRunV, mustRun); }
    bool GetHorzMark() const { return (m_flags & kSeatMustRunH) != 0; }
    bool GetVertMark() const { return (m_flags & kSeatMustRunV) != 0; }
    void ResetScale(uint8_t axis) { m_scales[axis != 0 ? 1 : 0] = 100; }
    uint8_t GetScale(uint8_t axis) const { return m_scales[axis != 0 ? 1 : 0]; }
    void SetScale(uint8_t axis, uint8_t percent) { m_scales[axis != 0 ? 1 : 0] = percent; }
    // Fills the record from the seat and applies the state override; answers the enabled
    // byte it found, for RestoreStateForSeat.
    uint8_t FillStateForSeat(WidgetStateRecord* state, WidgetStateRecord* saved);
    void RestoreStateForSeat(WidgetStateRecord* state, const WidgetStateRecord* saved, uint8_t enabled);
    // The step after a child's pass: the saved accumulators go back, and what the child
    // left grows the seat's span (see note [the pass step]).
    void KeepPassAccumulators(ArrangeContext* context, const int32_t saved[3], bool vertical);
    bool GetChainFlag() { return TestFlagByte(kSeatChain); }
    void SetChainFlag(bool chain) { PutFlagByte(kSeatChain, chain); }
    bool GetPathMark() const { return (m_flags & kSeatPathMark) != 0; }
    void SetPathMark(bool mark) { SetFlagBit(kSeatPathMark, mark); }
    // Set on the seat of a scroller widget whose scrolled widget was put on the window's
    // re-request set. Every bit of the flag word and the option words has its meaning, and
    // a field of its own would grow every seat for a mark few take: the registry keeps it,
    // and forgets it when the seat ends. Clones do not take it, nor does a swap move it.
    void MarkScrolled(bool scrolled);
    bool IsScrolled() const;
    uint32_t GetFlagWord() const { return m_flags; }
    uint8_t GetFlagByte() const { return m_count.GetFlags(); }
    uint16_t GetAxisOptions() const { return m_axisOptions; }
    // The seat node classes' own bits 0-15 of the flag word.
    uint16_t GetNodeBits() const { return static_cast<uint16_t>(m_flags); }
    void SetNodeBits(uint16_t bits) { m_flags = (m_flags & 0xFFFF0000u) | bits; }

    // Operations of the list seat nodes, with the base answers: a seat outside a list is
    // counted, never overflows, collapses, breaks or stands for an ellipsis, and reserves
    // no room.
    virtual bool IsCounted() { return true; }
    virtual void SetCounted(bool) {}
    virtual void SetOverflow(bool) {}
    virtual void SetAccumulateMode(uint8_t) {}
    virtual void SetCollapsed(uint8_t, bool) {}
    virtual bool IsSentinel() { return false; }
    virtual IGPWidgetSeatImpl* FindSentinel() { return nullptr; }
    // (anchor or null, horizontal axis, extent, after the anchor)
    virtual void PlaceEllipsisAt(IGPWidgetSeatImpl*, bool, int32_t, bool) {}
    virtual void ResetEllipsis() {}
    virtual bool IsEllipsisSeat() { return false; }
    virtual void SetEllipsisFlags(bool, bool, int32_t) {}
    virtual int32_t GetEllipsisExtent(bool, bool) { return 0; }
    virtual void ReserveEllipsis(WidgetDrawContext*, bool) {}
    virtual void AfterDraw(WidgetDrawContext*) {}
    virtual bool IsBreakPoint() { return false; }
    virtual IQXVObject* GetBreakState() { return nullptr; }
    virtual void RemoveContinuations() {}
    virtual bool SplitToFit(SeatFitRecord*, int32_t*, int32_t*) { return false; }
    // (axis, b, length, total, other seat)
    virtual void SetCutPart(uint8_t, int32_t, int32_t, int32_t, IGPWidgetSeatImpl*) {}
    virtual void SetEllipsisSeat(IGPWidgetSeatImpl*) {}
    virtual bool HasNextInLayer() { return false; }

    // Hooks of the row routines, with the plain seat's answers: no stretch, no companion
    // seat, no side reserves, no margins, no anchors.
    virtual bool IsStretch() { return false; }
    // The seat placed in the gap before this one, borrowed; null without one.
    virtual IGPWidgetSeatImpl* GetCompanion() { return nullptr; }
    // The room the widget asks for at each side (left, top, right, bottom); answers whether
    // the reserves lie inside the measured size (else they add to it).
    virtual bool GetSideReserves(uint8_t reserves[4])
    {
        reserves[0] = reserves[1] = reserves[2] = reserves[3] = 0;
        return false;
    }
    virtual int32_t GetLeadingMargin(uint8_t) { return 0; }
    virtual int32_t GetTrailingMargin(uint8_t) { return 0; }
    // The panel anchor at the index (kind 0-5 and its value); false past the last one.
    virtual bool GetAnchor(int32_t, uint8_t*, uint16_t*) { return false; }
    // Hooks of the wrapping rich box: a seat that ends the line before it, and a seat that
    // stands as an obstacle the following seats flow around. The rich box marks a line end
    // with the direction-spacer bit of its child's seat (its seat option).
    virtual bool IsLineBreak() { return IsDirectionSpacer(); }
    virtual bool IsObstacle() { return false; }

    // Seats alive in the process, read by tests that check a window's release. Any thread:
    // loaders make seats off the user-interface thread.
    static int32_t GetLiveCount();

protected:
    // count: the references the maker holds.
    explicit IGPWidgetSeatBase(uint32_t count);
    // The clone step: count 1, flag byte 0, the template's flag word, bytes, options and a
    // copy of its size settings; no attachments.
    explicit IGPWidgetSeatBase(IGPWidgetSeatBase& source);

    // Exchanges every setting with the other seat: flag bytes, flag words, bytes, options
    // and size settings (each seat keeps its own count and attachments).
    void SwapSettingsWith(IGPWidgetSeatBase& other);
    // Writes a packed field of the flag word.
    void SetFlagField(uint32_t mask, uint32_t value);
    void SetFlagBit(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

private:
    // SetAxisMode without the owner's request; answers whether the axis' layout changed.
    bool PutAxisMode(uint8_t axis, uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison);
    friend CLQRefCountImpl<IGPWidgetSeatBase, CLQObjectImpl<IGPWidgetPlacer>>;

    // Inline: the pass steps test several per seat.
    bool TestOption(uint16_t horizontalBit, bool vertical) const
    {
        return (m_axisOptions & (vertical ? horizontalBit << 1 : horizontalBit)) != 0;
    }
    void PutOption(uint16_t horizontalBit, bool vertical, bool on);
    bool TestFlagByte(uint8_t bit) const { return CLQBitField::Test(m_count.GetFlags(), bit); }
    void PutFlagByte(uint8_t bit, bool on);
    // The axis record, made when asked; null without one.
    SeatAxisRecord* AxisRecord(uint8_t axis, bool create);
    // Changes the layer of this seat and of the related seats that share it; see
    // IGPWidgetPlacer::SetLayer.
    void ShareLayer(uint8_t layer, bool tell, IGPWidgetSeatPath* path, uint8_t argument);
    // ShareLayer's steps once the seat's own layer is set: the walk over the related seats,
    // then the layer request when asked and the widget's state change.
    void ShareWithRelated(uint8_t previous, uint8_t layer, bool tell, IGPWidgetSeatPath* path,
                          uint8_t argument);
    // Bubbles request 14 when asked, then tells the widget of the change.
    void TellLayer(uint8_t previous, uint8_t layer, bool tell, uint8_t argument);
    void SetBound(bool horizontal, int32_t value, bool maximum);
    // Every seat object is an IGPWidgetSeatImpl (the base is made only through it): the
    // recorders take seats as such.
    IGPWidgetSeatImpl* AsPlaced();
    void RunPassStep(ArrangeContext* context, ArrangeContext* parent, bool vertical);
    bool TakesPartRules(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count);
    // The steps of Draw; see note [seat drawing] in IGPWidgetSeatBaseDraw.cpp.
    bool DrawThroughTie(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context);
    CGPRect RectInOwner(WidgetDrawContext* context);
    void DeferFloating(const CGPRect* clip, WidgetDrawContext* context);
    bool DrawSeated(IGPWidgetImpl* widget, IGPSurface* surface, WidgetDrawContext* context);

    // Packed without holes: a list of ten thousand seats is walked more than once, and every
    // eight bytes a seat saves keep more of them in the cache.
    CLQRefCount m_count;
    uint32_t m_flags = 0x00C00000;
    uint8_t m_cross[2] = {0, 0};
    uint8_t m_gaps[2] = {0, 0};
    uint8_t m_scales[2] = {100, 100};
    uint16_t m_axisOptions = 0x000C;
    RefPtr<IBDPropBag> m_attachments;                // made on first use, names without case folding
    std::unique_ptr<CSeatArrangeInfo> m_arrangeInfo; // made on first use by a setter
};
