#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"
#include "GP/IGPPopupSetting.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"

// Where a popup goes relative to its anchor, and after how many seconds it closes by
// itself. Embedded in every popupper; the public popupper also makes one alone. The
// placement is described in note [popup placement] in IGPPopupSettingImpl.cpp.
class IGPPopupSettingImpl : public IGPPopupSetting
{
public:
    // Anchor kinds.
    static constexpr uint8_t kAnchorWidget = 0;
    static constexpr uint8_t kAnchorRect = 1;
    static constexpr uint8_t kAnchorPoint = 2;
    static constexpr uint8_t kAnchorSeat = 3;
    static constexpr uint8_t kAnchorCallerRect = 4;
    static constexpr uint8_t kAnchorArea = 5;
    static constexpr uint8_t kAnchorNone = 7; // the caller's point
    static constexpr uint16_t kDelayMask = 0x7fff;
    static constexpr uint16_t kDelayFlag = 0x8000;

    IGPPopupSettingImpl();
    // Copies the vertical flag, side, kind, delay word and anchor (a widget or seat anchor
    // gets a reference of its own; a rectangle or point is copied).
    IGPPopupSettingImpl(const IGPPopupSettingImpl& other);
    IGPPopupSettingImpl& operator=(const IGPPopupSettingImpl& other);
    virtual ~IGPPopupSettingImpl();

    // 1: the popup opens above or below its anchor; 0: to its left or right.
    uint8_t GetVertical() const override { return m_vertical; }
    void SetVertical(uint8_t vertical) override { m_vertical = vertical; }
    // Each anchor setter first lets the previous anchor go. Side: its low four bits.
    // The widget and the seat (borrowed) get a reference; null leaves no anchor object. A
    // widget that contains the popup's owner (see SetAnchorWidgetWeak) is held without one:
    // it holds the owner, which holds the popup, and a reference would keep all three.
    void SetAnchorWidget(IGPWidget2* widget, uint8_t side) override;
    void SetAnchorRect(const CGPRect* rect, uint8_t side) override;
    // Keeps the side.
    void SetAnchorPoint(const CGPPoint* point) override;
    void SetAnchorCallerRect(uint8_t side) override;
    void SetAnchorArea(uint8_t side) override;
    void SetAnchorSeat(IGPWidgetSeatBase* seat, uint8_t side);
    // SetAnchorWidget without a reference, kept so by every copy: for a popup that belongs
    // to the widget it points at and goes with it (a widget and its own popupper would
    // otherwise hold each other). The widget becomes the popup's owner, which later anchors
    // do not change.
    void SetAnchorWidgetWeak(IGPWidget2* widget, uint8_t side);
    bool IsAnchorWeak() const { return m_weakWidget != nullptr; }
    // The owner went: the owner and an anchor held without a reference go (the anchor stays
    // a widget anchor, without a widget).
    void ForgetOwner();
    // Seconds before the popup closes by itself, 0 for never.
    uint16_t GetDelay() const override { return m_delay & kDelayMask; }
    // A value with bit 15 set stores 0; the flag is kept. Answers 0x7fff.
    uint16_t SetDelay(uint16_t seconds) override;
    bool GetDelayFlag() const override { return (m_delay & kDelayFlag) != 0; }
    // Answers the delay before the call.
    uint16_t SetDelayFlag(bool flag) override;
    bool GetCloseFlag() const override { return (m_placement & 0x80) != 0; }
    void SetCloseFlag(bool close)
    {
        m_placement = static_cast<uint8_t>(close ? m_placement | 0x80 : m_placement & 0x7f);
    }

    uint8_t GetSide() const { return m_placement & 0x0f; }
    uint8_t GetAnchorKind() const { return (m_placement >> 4) & 0x07; }
    // The whole setting word: vertical flag in the low byte, side and kind in the second,
    // the delay word in the high half.
    uint32_t GetWord() const;
    // The whole setting word as GetWord gives it; the anchor object goes (a widget, seat,
    // rectangle or point anchor has nothing left to point at).
    void SetWord(uint32_t word);
    // An anchor held without a reference that no longer contains the owner (taken out of
    // it, and maybe gone) answers the owner instead.
    IGPWidgetImpl* GetAnchorWidget() const;
    IGPWidgetSeatBase* GetAnchorSeat() const { return m_seat.Get(); }
    const CGPRect* GetAnchorRect() const { return m_rect.get(); }
    const CGPPoint* GetAnchorPoint() const { return m_point.get(); }

    // The popup's top-left point for its anchor on the side, kept inside the area with the
    // size shrunk to the room left; see note [popup placement]. callerRect may be null.
    void Place(const CGPRect& area, const CGPRect* callerRect, int32_t* width, int32_t* height,
               CGPPoint* point) const;

private:
    // Frees or releases the anchor and sets the kind (and the side unless keepSide).
    void ResetAnchor(uint8_t kind, uint8_t side, bool keepSide);
    // The anchor rectangle R; for point anchors it moves *point to the stored point.
    CGPRect AnchorRect(const CGPRect& area, const CGPRect* callerRect, CGPPoint* point) const;

    uint8_t m_vertical = 1;
    uint8_t m_placement = 0x79; // side 9 (bits 0-3), kind 7 (bits 4-6), close flag (bit 7)
    uint16_t m_delay = 0;       // seconds (bits 0-14), the delay flag (bit 15)
    // The anchor of the kind: exactly one is set for kinds 0-3 (a widget or seat anchor
    // may be null), none for the others.
    RefPtr<IGPWidgetImpl> m_widget;
    IGPWidgetImpl* m_weakWidget = nullptr; // a kind-0 anchor held without a reference
    IGPWidgetImpl* m_owner = nullptr;      // not counted: the widget the popup belongs to
    std::unique_ptr<CGPRect> m_rect;
    std::unique_ptr<CGPPoint> m_point;
    RefPtr<IGPWidgetSeatBase> m_seat;
};
