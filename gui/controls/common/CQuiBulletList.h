/*
 * Joins a bullet-list widget to two ways of calling it: the inner object serves the typed
 * interface, and the item table serves calls by name. Both belong to the control and end with it.
 */
#pragma once

#include "QUI/IQuiBulletList.h"
#include "gui/controls/common/WrapperItemTable.h"
#include "gui/layouts/bullets/CLQBulletList.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "bullet_list" control over a bullet-list widget; its table holds "AddItem".
class CQuiBulletList final : public CQuiControlY
{
public:
    // The creator "CreateBulletList"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing bullet-list widget (borrowed), which then owns it.
    explicit CQuiBulletList(CLQBulletList* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override
    {
        return m_table.CallMethod(this, name, arguments, result, extra);
    }

private:
    class CQuiBulletListImpl final : public CQuiControlYInner<IQuiBulletList>
    {
    public:
        explicit CQuiBulletListImpl(CQuiBulletList* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        int32_t GetStart() override;
        void SetStart(int32_t start) override;
        bool GetOption() override;
        void SetOption(bool option) override;
        uint8_t GetType() override;
        void SetType(uint8_t type) override;
        IQXVObject* GetMarker() override;
        void SetMarker(IQXVObject* marker) override;

    private:
        // A plain back pointer is enough, since this object is a member of the control it points
        // to.
        CQuiBulletList* m_owner;
    };

    // Private, so outside code can neither make the control a local variable nor delete it through
    // this type.
    ~CQuiBulletList() override = default;

    // Null when the widget is missing or of another class; the inner object's methods test for it.
    CLQBulletList* List() { return dynamic_cast<CLQBulletList*>(GetWidget()); }

    // Both members are ready before the constructor's body runs, so AttachWidget is called on a
    // control whose inner object and table already exist.
    CQuiBulletListImpl m_inner{this};
    CWrapperItemTable m_table{"bullet_list"};
};
