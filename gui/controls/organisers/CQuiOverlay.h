#pragma once

#include "QUI/IQuiOverlay.h"
#include "gui/layouts/overlay/CLOOverlay.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "overlay" control over an overlay widget: content from another control tree or from
// a plug-in library is merged into it.
class CQuiOverlay final : public CQuiControl
{
public:
    // The creator "CreateOverlay": the first value, read as a control, gives the content
    // widget (none when missing).
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiOverlay(CLOOverlay* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiOverlay>
    {
    public:
        explicit Impl(CQuiOverlay* outer) : CQuiControlInner(outer), m_owner(outer) {}

        IQuiControl* GetContent() override;
        void LoadPluginPart(const QuiPluginPart* part, bool merge) override;
        void LoadPlugin(const char* folder, const char* pluginName, const char* partName,
                        const char* argument, bool merge) override;
        void Merge(IQuiControl* control, bool byId) override;

    private:
        CQuiOverlay* m_owner;
    };

    ~CQuiOverlay() override = default;

    CLOOverlay* Overlay() { return dynamic_cast<CLOOverlay*>(GetWidget()); }

    Impl m_inner{this};
};
