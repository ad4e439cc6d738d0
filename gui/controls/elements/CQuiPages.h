#pragma once

#include "QUI/IQuiPages.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutPages;

// The "pages" control over a pages layout: the content control cut into pages.
class CQuiPages final : public CQuiControlX
{
public:
    // The creator "CreatePages"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiPages(CLKLayoutPages* pages);

    IQuiControl* GetInner() override { return &m_inner; }

    // "pages", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

private:
    class Impl final : public CQuiControlXInner<IQuiPages>
    {
    public:
        explicit Impl(CQuiPages* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        // The control's properties, then the direction, intervals, alignments and scale under the table's
        // names.
        void SaveProperties(IBDPropBag* properties) override;

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        IQuiControl* GetControl() override;
        void SetControl(IQuiControl* control) override;
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        int16_t GetHorzInterval() override;
        void SetHorzInterval(int16_t interval) override;
        int16_t GetVertInterval() override;
        void SetVertInterval(int16_t interval) override;
        uint8_t GetPagesAlign(bool horizontal) override;
        void SetPagesAlign(bool horizontal, uint8_t align) override;
        int8_t GetScalePercent() override;
        void SetScalePercent(int32_t percent) override;

    private:
        CQuiPages* m_owner;
    };

    ~CQuiPages() override = default;

    CLKLayoutPages* Pages() const;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
