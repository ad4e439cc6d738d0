#pragma once

#include "QUI/IQuiNameSpace.h"
#include "gui/layouts/composition/CLONameSpace.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "namespace" control over a name-space widget: a scope of ids and names.
class CQuiNameSpace final : public CQuiControlY
{
public:
    // The creator "CreateNameSpace": mode 0 (ids); the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiNameSpace(CLONameSpace* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiNameSpace>
    {
    public:
        explicit Impl(CQuiNameSpace* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        uint8_t GetMode() override;
        void SetMode(uint8_t mode) override;

    private:
        CQuiNameSpace* m_owner;
    };

    ~CQuiNameSpace() override = default;

    CLONameSpace* NameSpace() { return dynamic_cast<CLONameSpace*>(GetWidget()); }

    Impl m_inner{this};
};
