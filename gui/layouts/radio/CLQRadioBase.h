#pragma once

#include <cstdint>

#include "gui/layouts/behaviours/CLQActionButton.h"

class IGPWidget2Chooser;

// The kind of state a radio reports and takes: its state byte.
inline constexpr uint32_t kRadioStateKind = 1;

// An action button that belongs to a radio group (see note [radio] in CLQRadioBase.cpp):
// a click makes its seat the group chooser's selection, and a radio checked when it is
// arranged registers itself as the selection. Without a group anywhere above it acts as a
// plain action button. The state byte (the low byte of the count word) carries the radio
// state that notifications report and hand back.
//
// The group chooser is borrowed: whoever hands it in (the public control or a group
// widget) keeps it alive while the radio uses it. User-interface thread only.
class CLQRadioBase : public CLQActionButton
{
public:
    // inner: the look of the radio (referenced, may be null); no group.
    CLQRadioBase(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // A checked radio with a group has the chooser select its seat, then the button's pass.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // Kind 1 with a receiver: the receiver gets the state byte; other kinds change nothing.
    void ReportState(uint32_t kind, IBDValue* receiver) override;
    // Kind 1 with a sender: the state byte becomes the sender's byte.
    void AcceptState(uint32_t kind, IBDValue* sender) override;
    // The checked state (1 or 0): what a group chooser asks of its chosen seat.
    void GetBoundValue(IGPWidgetImpl*, uint32_t, int32_t* value) override
    {
        if (value != nullptr)
            *value = IsChecked() ? 1 : 0;
    }

    // CLQMouser
    // With a group: an enabled click selects the radio's seat; a disabled one does nothing
    // and raises no click. Without a group: the action button's click.
    bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;

    // The radio's own group, else the first group a radio above it answers; null for none.
    virtual IGPWidget2Chooser* GetRadioGroup();
    // False here; the looks that show a checked state answer it.
    virtual bool IsChecked() { return false; }
    void SetRadioGroup(IGPWidget2Chooser* group) { m_group = group; }
    uint8_t GetStateByte() const { return GetCountByte(); }
    void SetStateByte(uint8_t state) { SetCountByte(state); }
    using IGPWidgetImpl::GetCountWord;

protected:
    CLQRadioBase(CLQRadioBase& source, uint32_t initialCount);
    ~CLQRadioBase() override = default;

    // The group stored in this radio, whatever lies above.
    IGPWidget2Chooser* GetOwnGroup() const { return m_group; }

private:
    IGPWidget2Chooser* m_group = nullptr; // borrowed, null for none
};
