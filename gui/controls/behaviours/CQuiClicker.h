#pragma once

#include "QUI/IQuiClickAreaProvider.h"
#include "QUI/IQuiClicker.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQClicker.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The clicker widget of the public control: it raises the click on the release only, with
// the area object of the control's provider, and ends the capture after it (see note
// [clicker release] in CQuiClicker.cpp). Holds its provider with a reference.
class CQuiClickerWidget final : public CLQClicker
{
public:
    CQuiClickerWidget() : CLQClicker(static_cast<IGPWidgetImpl*>(nullptr), 1) {}

    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;

    IQuiClickAreaProvider* GetAreaProvider() const { return m_provider.Get(); }
    void SetAreaProvider(IQuiClickAreaProvider* provider) { m_provider = provider; }

private:
    ~CQuiClickerWidget() override = default;

    RefPtr<IQuiClickAreaProvider> m_provider;
};

// The "clicker" control.
class CQuiClicker final : public CQuiControlY
{
public:
    // The creator "CreateClicker"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiClicker(CQuiClickerWidget* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiClicker>
    {
    public:
        explicit Impl(CQuiClicker* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiClickAreaProvider* GetAreaProvider() override;
        void SetAreaProvider(IQuiClickAreaProvider* provider) override;

    private:
        CQuiClicker* m_owner;
    };

    ~CQuiClicker() override = default;

    CQuiClickerWidget* ClickerWidget() { return dynamic_cast<CQuiClickerWidget*>(GetWidget()); }

    Impl m_inner{this};
};
