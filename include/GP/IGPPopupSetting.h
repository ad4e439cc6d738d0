#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Where a popup goes relative to its anchor, and after how many seconds it closes by itself.
// Applications reach it across libraries to set an anchor. The order of the operations is
// part of the contract between separately built libraries.
class IGPPopupSetting
{
public:
    // 1: the popup opens above or below its anchor; 0: to its left or right.
    virtual uint8_t GetVertical() const = 0;
    virtual void SetVertical(uint8_t vertical) = 0;
    // Each anchor setter first lets the previous anchor go. Side: its low four bits. The
    // widget (borrowed) gets a reference, unless it holds the widget the popup belongs to,
    // which would then hold itself; null leaves no anchor object.
    virtual void SetAnchorWidget(IGPWidget2* widget, uint8_t side) = 0;
    virtual void SetAnchorRect(const CGPRect* rect, uint8_t side) = 0;
    // Keeps the side.
    virtual void SetAnchorPoint(const CGPPoint* point) = 0;
    virtual void SetAnchorCallerRect(uint8_t side) = 0;
    virtual void SetAnchorArea(uint8_t side) = 0;
    // Seconds before the popup closes by itself, 0 for never.
    virtual uint16_t GetDelay() const = 0;
    // A value with bit 15 set stores 0; the flag is kept. Answers 0x7fff.
    virtual uint16_t SetDelay(uint16_t seconds) = 0;
    virtual bool GetDelayFlag() const = 0;
    // Answers the delay before the call.
    virtual uint16_t SetDelayFlag(bool flag) = 0;
    virtual bool GetCloseFlag() const = 0;

protected:
    ~IGPPopupSetting() = default;
};
