#pragma once

#include "QUI/IQuiSeparator.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQSeparator;

// The "separator" control over a separator widget.
class CQuiSeparator final : public CQuiControlX
{
public:
    // The creator "CreateSeparator": horizontal, both lengths 0; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the separator (borrowed), which then owns the control.
    explicit CQuiSeparator(CLQSeparator* separator);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiSeparator>
    {
    public:
        explicit Impl(CQuiSeparator* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        uint8_t GetLength(bool horizontal) override;
        void SetLength(bool horizontal, uint8_t length) override;

    private:
        CQuiSeparator* m_owner;
    };

    ~CQuiSeparator() override = default;

    CLQSeparator* Separator() const;

    Impl m_inner{this};
};
