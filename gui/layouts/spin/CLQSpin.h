#pragma once

#include <cstdint>
#include <vector>

#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"

class IGPSpinner;

// The layout modes of a spin: 0-3 the side of the buttons (the box's rearrangement
// sides), 4 the field between the buttons.
inline constexpr uint8_t kSpinFieldBetween = 4;

// The spin box: a horizontal box of the field widget and a vertical box of two buttons
// with an empty seat between them. A click on the top button tells every listener to step
// up, on the bottom one to step down; see note [spin steps] in CLQSpin.cpp. Counted as the
// widget base; user-interface thread only.
class CLQSpin : public CLKLayoutBox
{
public:
    // A button of the spin: its click tells the spin's listeners.
    class CLQSpinButton : public CLQButton
    {
    public:
        CLQSpinButton(CLQSpin* spin, uint32_t initialCount);

        // A copy that belongs to no spin.
        IQXVObject* Clone(uint32_t word) override;
        // Steps when the parents report enable state 1; never handled, so the click
        // event follows.
        bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;

        // Forgets the spin (it is going).
        void Detach() { m_spin = nullptr; }

    protected:
        CLQSpinButton(CLQSpinButton& source, uint32_t initialCount);
        ~CLQSpinButton() override = default;

    private:
        CLQSpin* m_spin; // not counted: the spin holds the button
    };

    // field: seated in the spin's first seat (may be null: the seat stays empty).
    CLQSpin(IGPWidgetImpl* field, uint32_t initialCount);

    // A new spin around a clone of the field, in the same mode, without listeners.
    IQXVObject* Clone(uint32_t word) override;

    // Newest first; a listener added twice is told twice. Null is not added.
    void AddListener(IGPSpinner* listener);
    // The listener's first entry leaves the list; nothing when it is not in it.
    void RemoveListener(IGPSpinner* listener);
    // Tells every listener in list order once; see note [spin steps].
    void Step(bool up);

    // The spin's seat that does not hold the buttons (in mode 4 the buttons' middle seat)
    // and its widget.
    IGPWidgetSeatImpl* GetFieldSeat();
    IGPWidgetImpl* GetFieldWidget();
    void SetFieldWidget(IGPWidgetImpl* widget);
    IGPWidgetSeatImpl* GetUpSeat();
    IGPWidgetImpl* GetUpButton();
    IGPWidgetSeatImpl* GetDownSeat();
    IGPWidgetImpl* GetDownButton();
    CLKLayoutBox* GetButtonBox() const { return m_buttons.Get(); }
    // Modes above 4 are refused.
    void SetLayoutMode(uint8_t mode);
    uint8_t GetLayoutMode() const { return m_mode; }

protected:
    ~CLQSpin() override;

private:
    void Build(IGPWidgetImpl* field);
    // The spin's seat that holds the button box; null without one.
    IGPWidgetSeatImpl* ButtonBoxSeat();

    uint8_t m_mode = 0;
    // Newest first; not owned.
    std::vector<IGPSpinner*> m_listeners;
    RefPtr<CLKLayoutBox> m_buttons;
    RefPtr<CLQSpinButton> m_up;
    RefPtr<CLQSpinButton> m_down;
};
