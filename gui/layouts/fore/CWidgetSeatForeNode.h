#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

// Bits of a fore seat's flag word; byte 1 is the anchor, byte 2 the user byte.
inline constexpr uint32_t kForeTopGroup = 1u << 0;
inline constexpr uint32_t kForeExclusive = 1u << 1;
inline constexpr uint32_t kForeShown = 1u << 2;
inline constexpr uint32_t kForeActive = 1u << 3;
inline constexpr uint32_t kForeOwnsDivider = 1u << 4;
inline constexpr uint32_t kForeMinimized = 1u << 5;
inline constexpr uint32_t kForeMaxHorz = 1u << 6;
inline constexpr uint32_t kForeMaxVert = 1u << 7;
inline constexpr uint32_t kForeDivider = 1u << 24;
inline constexpr uint32_t kForeAnchored = 1u << 25;
inline constexpr uint32_t kForeAnchorFill = 1u << 26;
inline constexpr uint32_t kForePositioned = 1u << 27;
inline constexpr uint32_t kForePlaceDirty = 1u << 28;
inline constexpr uint32_t kForeNoActivate = 1u << 29;

// The state-notification code a fore seat's widget is told on (de)activation, and the
// codes it is told when it leaves or enters the maximized state on both axes.
inline constexpr uint32_t kForeNoticeActive = 5;
inline constexpr uint32_t kForeNoticeRestored = 13;
inline constexpr uint32_t kForeNoticeMaximized = 14;

// The seat of a floating child of the fore layout (or, with the divider bit, a group
// boundary without a widget): the window-like state of the child (shown, active,
// minimized, maximized per axis), where it stands (a position, a rectangle or an anchor)
// and the icon that stands for it in the layout's minimized bar. The layout changes the
// state; the seat answers it to the passes, the drawing and the state records. Holds one
// reference to the icon widget and to the icon's seat in the bar. Counted;
// user-interface thread only.
class CWidgetSeatForeNode : public CWidgetSeatListNode
{
public:
    CWidgetSeatForeNode(IGPWidget2* owner, uint32_t count) : CWidgetSeatListNode(owner, count) {}

    // IGPWidgetSeatBase
    // With part 8 (the enabled byte) asked, the seat answers its own active bit there.
    void NotifyParent(uint32_t code, WidgetStateRecord* state, void* detail, uintptr_t value) override;
    // The measured size grows by the right and bottom insets.
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The child's passes see the enabled byte only while the seat is active.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // The layouter sizes and aligns only a seat maximized on an axis or anchored; every
    // other seat keeps the rectangle the layout recorded for it.
    CSeatArrangeInfo* GetArrangeInfo() override;
    // The base's step, then the seat leaves the layout's active list and its icon the bar.
    void ClearChild() override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uint32_t GetForeFlags() const { return m_foreFlags; }
    bool HasForeFlag(uint32_t bit) const { return (m_foreFlags & bit) != 0; }
    void SetForeFlag(uint32_t bit, bool on) { m_foreFlags = on ? (m_foreFlags | bit) : (m_foreFlags & ~bit); }
    uint8_t GetAnchor() const { return static_cast<uint8_t>(m_foreFlags >> 8); }
    void SetAnchorByte(uint8_t anchor)
    {
        m_foreFlags = (m_foreFlags & ~0x0000FF00u) | (uint32_t{anchor} << 8);
    }
    uint8_t GetUserByte() const { return static_cast<uint8_t>(m_foreFlags >> 16); }
    void SetUserByte(uint8_t value) { m_foreFlags = (m_foreFlags & ~0x00FF0000u) | (uint32_t{value} << 16); }
    // Left, top, right, bottom.
    void SetInsets(const uint8_t insets[4]);
    const uint8_t* GetInsets() const { return m_insets; }
    IGPWidgetImpl* GetIconWidget() const { return m_iconWidget.Get(); }
    void SetIconWidget(IGPWidgetImpl* icon) { m_iconWidget = icon; }
    IGPWidgetSeatImpl* GetIconSeat() const { return m_iconSeat.Get(); }
    void SetIconSeat(IGPWidgetSeatImpl* seat) { m_iconSeat = seat; }
    CGPPoint& Position() { return m_position; }
    CGPRect& FloatRect() { return m_floatRect; }
    CGPRect& SavedRect() { return m_savedRect; }
    // The float rectangle; with a position set, an empty one becomes the position plus the
    // widget's measured size, any other is moved to the position.
    void GetFloatRect(CGPRect* out, ArrangeContext* context);

protected:
    CWidgetSeatForeNode(CWidgetSeatForeNode& source, IGPWidget2* owner);
    ~CWidgetSeatForeNode() override = default;

private:
    // Runs the base pass with the state's enabled bytes limited to the active bit.
    void RunActivePass(ArrangeContext* context, ArrangeContext* parent, bool vertical);

    // Anchor 7, exclusive.
    uint32_t m_foreFlags = kForeExclusive | (7u << 8);
    uint8_t m_insets[4] = {0, 0, 0, 0};
    RefPtr<IGPWidgetImpl> m_iconWidget;
    RefPtr<IGPWidgetSeatImpl> m_iconSeat;
    CGPPoint m_position;
    CGPRect m_floatRect;
    // Left and right saved by a horizontal maximize, top and bottom by a vertical one.
    CGPRect m_savedRect;
};
