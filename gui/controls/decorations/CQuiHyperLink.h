#pragma once

#include "QUI/IQuiHyperLink.h"
#include "gui/controls/common/WrapperItemTable.h"
#include "gui/layouts/decorations/CLWHyperLink.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "hyper_link" control over a hyperlink widget; its table holds the method "AddItem"
// and the properties "link" and "link_kind", which it saves.
class CQuiHyperLink final : public CQuiControlY
{
public:
    // The creator "CreateHyperLink": no link, not visited, kind 0; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing hyperlink widget (borrowed), which then owns it.
    explicit CQuiHyperLink(CLWHyperLink* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override
    {
        return m_table.CallMethod(this, name, arguments, result, extra);
    }
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

private:
    class Impl final : public CQuiControlYInner<IQuiHyperLink>
    {
    public:
        explicit Impl(CQuiHyperLink* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        uint8_t GetLinkKind() override;
        void SetLinkKind(uint8_t kind) override;
        const char* GetLink() override;
        void SetLinkText(const char* text) override;
        void SetLink(const char* text) override;
        bool IsVisited() override;
        void SetVisited(bool visited) override;
        IGPHyperLinkHandler* GetLinkHandler() override;
        void SetLinkHandler(IGPHyperLinkHandler* handler) override;

        // The widget's properties, then the link's text and kind where a new link has
        // others.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiHyperLink* m_owner;
    };

    ~CQuiHyperLink() override = default;

    CLWHyperLink* Link() { return dynamic_cast<CLWHyperLink*>(GetWidget()); }

    Impl m_inner{this};
    CWrapperItemTable m_table{"hyper_link"};
};
