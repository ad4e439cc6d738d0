#pragma once

#include "QUI/IQuiBullet.h"
#include "gui/layouts/bullets/CLQBullet.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "bullet" control over a bullet widget.
class CQuiBullet final : public CQuiControlX
{
public:
    // The creator "CreateBullet"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing bullet widget (borrowed), which then owns it.
    explicit CQuiBullet(CLQBullet* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiBulletImpl final : public CQuiControlXInner<IQuiBullet>
    {
    public:
        explicit CQuiBulletImpl(CQuiBullet* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        int32_t GetStartIndex() override;
        void SetStartIndex(int32_t index) override;
        uint8_t GetType() override;
        void SetType(uint8_t type) override;
        IQXVObject* GetMarker() override;
        void SetMarker(IQXVObject* marker) override;

    private:
        CQuiBullet* m_owner;
    };

    ~CQuiBullet() override = default;

    CLQBullet* Bullet() { return dynamic_cast<CLQBullet*>(GetWidget()); }

    CQuiBulletImpl m_inner{this};
};
