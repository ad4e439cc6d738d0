#pragma once

#include "QUI/IQuiAutonomy.h"
#include "gui/layouts/composition/CLOAutonomy.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "autonomy" control over an autonomy widget: the wrapped subtree has an input map
// manager of its own.
class CQuiAutonomy final : public CQuiControlY
{
public:
    // The creator "CreateAutonomy"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiAutonomy(CLOAutonomy* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiAutonomy>
    {
    public:
        explicit Impl(CQuiAutonomy* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        // "body@autonomy" (any letter case) answers the wrapped control.
        IQXVObject* GetAttachment(const char* name) override;
        IGPMapManager* GetMapManager() override;

    private:
        CQuiAutonomy* m_owner;
    };

    ~CQuiAutonomy() override = default;

    Impl m_inner{this};
};
