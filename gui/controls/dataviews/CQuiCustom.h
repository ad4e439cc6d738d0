#pragma once

#include "QUI/IQuiCustom.h"
#include "gui/layouts/composites/CLDDataObject.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "custom" control: a clickable "custom" data view over the application's data object.
class CQuiCustom final : public CQuiControlX
{
public:
    // The creator "CreateCustom"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiCustom(CLDDataObjectMouser* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiCustom>
    {
    public:
        explicit Impl(CQuiCustom* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainterManager* GetPainterManager() override;
        IBDDataObject* GetData() override;
        void SetData(IBDDataObject* data) override;
        CLDDataObjectClickHandler* GetClickHandler() override;
        void SetClickHandler(CLDDataObjectClickHandler* handler) override;

    private:
        CQuiCustom* m_owner;
    };

    ~CQuiCustom() override = default;

    CLDDataObject* View();

    Impl m_inner{this};
};
