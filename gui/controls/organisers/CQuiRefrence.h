#pragma once

#include "QUI/IQuiRefrence.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "refrence" control over a reference widget (or its clone variant): stands for a widget
// from elsewhere, such as a part of a plug-in library.
class CQuiRefrence final : public CQuiControlY
{
public:
    // The creator "CreateRefrence": the first value read as a bool, true for the clone
    // variant.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiRefrence(IGPWidgetImpl* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiRefrence>
    {
    public:
        explicit Impl(CQuiRefrence* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        void LoadPluginPart(const QuiPluginPart* part) override;
        void LoadPlugin(const char* folder, const char* pluginName, const char* partName,
                        const char* argument) override;

    private:
        CQuiRefrence* m_owner;
    };

    ~CQuiRefrence() override = default;

    Impl m_inner{this};
};
