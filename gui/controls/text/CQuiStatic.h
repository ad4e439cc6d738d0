#pragma once

#include <cstdint>

#include "QUI/IQuiStatic.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/toolkit/bases/CQuiTextBase.h"

using CLQStaticText = CLQStatic<CLQWidgetTexter>;

// The "static" control over a static text widget, which is both its widget and its text
// widget. Its own table ("static") holds the text and multi-line names.
class CQuiStatic final : public CQuiTextBase
{
public:
    // The creator "CreateStatic": (prefix character, text-parsing object), each optional.
    static IQuiControl* Create(IBDValueList* arguments);
    // A static with the prefix character, for kinds that make their texts themselves.
    static IQuiStatic* CreateWithPrefix(char prefix);

    // Fronts the widget (referenced by the control).
    explicit CQuiStatic(CLQStaticText* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    IGPWidgetImpl* GetTextWidget() override;
    CExTexter* GetTexter() override;
    CGPStyleSheet* GetTextStyleSheet() override;
    void OnDefaultContent() override;

    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class CQuiStaticImpl final : public CQuiTextBaseInner<IQuiStatic>
    {
    public:
        explicit CQuiStaticImpl(CQuiStatic* outer) : CQuiTextBaseInner(outer), m_owner(outer) {}

        // The control's properties (the widget writes "text"), then "multi_line" (0 or 1).
        void SaveProperties(IBDPropBag* properties) override;

        IGPPainterStatic* GetStaticPainter() override;
        void SetHighlightColor(uint32_t color) override;

    private:
        CQuiStatic* m_owner;
    };

    ~CQuiStatic() override = default;

    CLQStaticText* StaticWidget() const;

    CQuiStaticImpl m_inner{this};
    RefPtr<IQuiConfiger> m_table;
};
