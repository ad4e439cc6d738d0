#pragma once

#include <cstdint>
#include <new>

#include "QUI/IQuiSpin.h"
#include "QUI/IQuiSpinner.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQSpin;

// The "spin" control over a spin box (see IQuiSpin); the outer object is the box's
// listener (IQuiSpinner) from its making to the box's end, and holds the value, the step,
// the bounds and the edit it made (one reference), into which it writes the value.
class CQuiSpin final : public CQuiControlX, public IQuiSpinner
{
public:
    // The creator "CreateSpin": a spin box without content; with a true first argument the
    // content is an edit of the library's text engine (MakeSpinWithEdit).
    static IQuiControl* Create(IBDValueList* arguments);
    // A spin whose content is the edit (borrowed, referenced by the control; null for
    // none): the value is written into it as "%d". Null when memory runs out.
    static IQuiControl* MakeWithEdit(IGPWidgetImpl* edit);

    IQuiControl* GetInner() override { return &m_inner; }

    // The value, for the library's own callers; the interfaces carry it in the edit.
    int32_t GetSpinValue() const { return m_value; }
    // Keeps the value as given, unclamped (a form may give the bounds after it), and writes
    // it into the edit.
    void SetSpinValue(int32_t value);
    // The kind's table ("value", "min", "max", "step"), then the shared control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

    // IGPSpinner: the value moves by the step, saturating at the 32-bit limits; then the
    // text update (note [spin value] in CQuiSpin.cpp).
    void StepDown() override;
    void StepUp() override;
    // IQuiSpinner
    int32_t GetStep() override { return m_step; }
    void SetStep(int32_t step) override { m_step = step < 1 ? 1 : step; }
    int32_t GetMin() override { return m_min; }
    void SetMin(int32_t minimum) override { m_min = minimum; }
    int32_t GetMax() override { return m_max; }
    void SetMax(int32_t maximum) override { m_max = maximum; }

protected:
    // The control leaves the box's listeners before it goes.
    void OnDestroyNow() override;

private:
    class Impl final : public CQuiControlXInner<IQuiSpin>
    {
    public:
        explicit Impl(CQuiSpin* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IQuiSpinner* GetSpinner() override { return m_owner; }
        void AddSpinner(IGPSpinner* spinner) override;
        void RemoveSpinner(IGPSpinner* spinner) override;
        IGPWidgetSeat* GetButtonsSeat() override;
        IGPWidgetSeat* GetFirstButtonSeat() override;
        IGPWidgetSeat* GetLastButtonSeat() override;
        IQuiControl* GetFirstButton() override { return m_owner->ButtonControl(true); }
        IQuiControl* GetLastButton() override { return m_owner->ButtonControl(false); }
        uint8_t GetButtonsDirection() override;
        void SetButtonsDirection(uint8_t direction) override;
        IGPWidgetSeat* GetContentSeat() override;
        IQuiControl* GetContent() override;
        void SetContent(IQuiControl* content) override;
        uint8_t GetLayoutMode() override;
        void SetLayoutMode(int8_t mode) override;

        // The widget's properties, then each of the kind's that a new spin lacks.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiSpin* m_owner;
    };

    // Attaches the control to the spin box (borrowed), which then owns the control, and
    // joins its listeners.
    CQuiSpin(CLQSpin* widget, IGPWidgetImpl* edit);
    ~CQuiSpin() override = default;

    CLQSpin* Spin();
    IQuiControl* ButtonControl(bool first);
    // Clamps the value to the bounds and writes it into the edit; nothing without one.
    void UpdateText();
    void WriteText();

    static constexpr int32_t kFreshStep = 1;
    static constexpr int32_t kFreshMin = -2147483647;
    static constexpr int32_t kFreshMax = 2147483647;

    int32_t m_step = kFreshStep;
    int32_t m_value = 0;
    int32_t m_min = kFreshMin;
    int32_t m_max = kFreshMax;
    RefPtr<IGPWidgetImpl> m_edit;
    Impl m_inner{this};
};

// A spin whose content is a new single-line edit over the engine, with margins 1 on each
// side; null when memory runs out.
template <typename Engine> IQuiControl* MakeSpinWithEdit()
{
    auto edit = RefPtr<CLQEdit<Engine>>::Adopt(new (std::nothrow) CLQEdit<Engine>(nullptr, 1));
    if (!edit)
        return nullptr;
    edit->SetMargins(1, 1, 1, 1);
    return CQuiSpin::MakeWithEdit(edit.Get());
}
