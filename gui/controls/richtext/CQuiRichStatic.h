#pragma once

#include "QUI/IQuiRichStatic.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQRichStatic.h"
#include "gui/toolkit/bases/CQuiRichTextBase.h"

using CLQRichStaticText = CLQRichStatic<CLQWidgetTexter>;

// The "rich_static" control over a rich static widget, which is both its widget and its
// text widget. It registers no names of its own.
class CQuiRichStatic final : public CQuiRichTextBase
{
public:
    // The creator "CreateRichStatic": (text-parsing object), optional.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiRichStatic(CLQRichStaticText* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    IGPWidgetImpl* GetTextWidget() override { return StaticWidget(); }
    CExTexter* GetTexter() override;

private:
    class CQuiRichStaticImpl final : public CQuiRichTextBaseInner<IQuiRichStatic>
    {
    public:
        explicit CQuiRichStaticImpl(CQuiRichStatic* outer) : CQuiRichTextBaseInner(outer), m_owner(outer) {}

        IGPPainterStatic* GetStaticPainter() override;

    private:
        CQuiRichStatic* m_owner;
    };

    ~CQuiRichStatic() override = default;

    CLQRichStaticText* StaticWidget() const;

    CQuiRichStaticImpl m_inner{this};
};
