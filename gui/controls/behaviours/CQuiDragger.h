#pragma once

#include "QUI/IQuiDragger.h"
#include "common/object/RefPtr.h"
#include "gui/controls/behaviours/CQuiCallbackDraggerImpl.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "dragger" control over a dragger widget; its adapter hands the widget's drag calls
// to the application's callback while one is set.
class CQuiDragger final : public CQuiControlY
{
public:
    // The creator "CreateDragger": the first argument read as a byte is the drag type (0
    // when absent): 5 a selection dragger, 6 an advance dragger, any other a plain dragger
    // of that type.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing dragger widget (borrowed), which then owns the
    // control. Makes nothing else.
    explicit CQuiDragger(CLQDragger* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiDragger>
    {
    public:
        explicit Impl(CQuiDragger* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        IQuiDraggerCallback* GetCallback() override;
        void SetCallback(IQuiDraggerCallback* callback) override;
        bool IsDragTypeEnabled(uint8_t type) override;
        void EnableDragType(uint8_t type, bool enable) override;
        bool GetDeltaFromOrigin() override;
        void SetDeltaFromOrigin(bool fromOrigin) override;
        bool GetKeepCursor(bool pressed) override;
        void SetKeepCursor(bool pressed, bool keep) override;

        // The adapter, made on first use; null when memory runs out.
        CQuiCallbackDraggerImpl* Adapter();

    private:
        CQuiDragger* m_owner;
        RefPtr<CQuiCallbackDraggerImpl> m_adapter;
    };

    ~CQuiDragger() override = default;

    CLQDragger* Dragger() { return dynamic_cast<CLQDragger*>(GetWidget()); }

    Impl m_inner{this};
};
