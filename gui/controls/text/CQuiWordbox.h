#pragma once

#include "QUI/IQuiWordbox.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/text/wordbox/CLQWordbox.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "wordbox" control over a word box widget, plain or with a font of its own. Its
// calls by name are the control table's; its properties by name are its kind's ("text"),
// then the control table's.
class CQuiWordbox final : public CQuiControlX
{
public:
    // The creator "CreateWordbox": the first argument read as a bool (false when absent)
    // makes the with-font variant.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiWordbox(CLQWordbox* widget);

    IQuiControl* GetInner() override { return &m_inner; }

    // "wordbox", then the control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

private:
    class CQuiWordboxImpl final : public CQuiControlXInner<IQuiWordbox>
    {
    public:
        explicit CQuiWordboxImpl(CQuiWordbox* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        // The control's properties, then "text".
        void SaveProperties(IBDPropBag* properties) override;

        const char* GetText() override;
        void SetText(const char* text) override;
        CGPFont* GetFont() override;

    private:
        CQuiWordbox* m_owner;
    };

    ~CQuiWordbox() override = default;

    CLQWordbox* Wordbox() { return dynamic_cast<CLQWordbox*>(GetWidget()); }

    RefPtr<IQuiConfiger> m_kindTable;
    CQuiWordboxImpl m_inner{this};
};
