#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"

// The controls that stand alone (their outer object is a CQuiControlX). Getters answer 0 or
// false without widget.
class IQuiControlX : public IQuiControl
{
public:
    // The three hints do nothing.
    virtual void SetHorzHint(uintptr_t value) = 0;
    virtual void SetVertHint(uintptr_t value) = 0;
    virtual void SetHints(uintptr_t horizontal, uintptr_t vertical) = 0;
    virtual void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) = 0;
    virtual void SetMarginsHV(int8_t horizontal, int8_t vertical) = 0;
    // The visible part in percent below which the widget is not drawn; -1 inherits. Set:
    // below -1 gives 0, above 100 gives 100 (the setters take a wider number so that
    // anything above 127 clamps too).
    virtual int8_t GetHorzVisiblePercent() = 0;
    virtual void SetHorzVisiblePercent(int32_t percent) = 0;
    virtual int8_t GetVertVisiblePercent() = 0;
    virtual void SetVertVisiblePercent(int32_t percent) = 0;
    // 0 hidden .. 3 the default.
    virtual uint8_t GetVisibility() = 0;
    virtual void SetVisibility(uint8_t mode) = 0;
    virtual bool GetListed() = 0;
    virtual void SetListed(bool listed) = 0;
    virtual bool GetOptionA() = 0;
    virtual void SetOptionA(bool option) = 0;
    virtual bool GetOptionB() = 0;
    virtual void SetOptionB(bool option) = 0;
    virtual bool GetOptionC() = 0;
    virtual void SetOptionC(bool option) = 0;
    virtual void ReservedF() = 0;
    // A deferred redraw of the widget.
    virtual void Redraw() = 0;
    // Enters the control's layout widget into the hover registry or takes it out; nothing
    // when unchanged, and widgets that are not layouts ignore it.
    virtual void SetHoverTracking(bool tracking) = 0;

protected:
    ~IQuiControlX() = default;
};
