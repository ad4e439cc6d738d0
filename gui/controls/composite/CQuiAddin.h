#pragma once

#include "QUI/IQuiAddin.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/addin/CLQAddin.h"

// The "addin" control over an addin widget: a native child window at the control's place.
class CQuiAddin final : public CQuiControl
{
public:
    // The creator "CreateAddin": the first argument read as a bool is the auto-create flag
    // (false without one).
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiAddin(CLQAddin* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiAddin>
    {
    public:
        explicit Impl(CQuiAddin* outer) : CQuiControlInner(outer), m_owner(outer) {}

        void* GetAddinWindow() override;
        void SetAddinWindow(void* window) override;
        bool GetAutoCreate() override;
        void SetAutoCreate(bool autoCreate) override;
        void* GetCreateParam() override;
        void SetCreateParam(void* parameter) override;

    private:
        CQuiAddin* m_owner;
    };

    ~CQuiAddin() override = default;

    CLQAddin* Addin() { return dynamic_cast<CLQAddin*>(GetWidget()); }

    Impl m_inner{this};
};
