#pragma once

#include <cstdint>

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiMenu.h"
#include "common/object/RefPtr.h"
#include "gui/controls/behaviours/CQuiCallbackDraggerImpl.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class IGPPopupperProvider;

// Inserts a text item (the caption in a static text of some text engine) into the menu:
// the row, -1 when nothing was added.
using MenuTextInserter = int32_t (*)(CLQMenu* menu, uint32_t id, int32_t row, const char* caption,
                                     IGPWidgetImpl* icon, IGPPopupperProvider* popupper);

// The "menu" control over a menu widget, with the selection chooser that records the
// highlighted row and the adapter that hands the items' drags to the application's
// callback.
class CQuiMenu final : public CQuiControlX
{
public:
    // The creator "CreateMenu"; the arguments are ignored. Text items are static texts of
    // the library's own engine.
    static IQuiControl* Create(IBDValueList* arguments);
    // A menu whose text items are static texts of the engine.
    template <typename Engine> static IQuiControl* CreateOver(IBDValueList*)
    {
        return CreateWith(&InsertTextOver<Engine>);
    }

    CQuiMenu(CLQMenu* widget, MenuTextInserter textInserter);

    IQuiControl* GetInner() override { return &m_inner; }
    int32_t GetTypeNumber() override { return 3; }

private:
    class CQuiMenuImpl final : public CQuiControlXInner<IQuiMenu>
    {
    public:
        explicit CQuiMenuImpl(CQuiMenu* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainterMenu* GetMenuPainter() override;
        IGPPainterManager* GetPainterManager() override;
        int32_t GetItemCount() override;
        IGPWidgetSeat* GetIconColumn() override;
        IQuiControl* GetIconColumnControl() override;
        void SetIconColumnControl(IQuiControl* control) override;
        IGPWidgetSeat* GetExtraColumn() override;
        IQuiControl* GetExtraColumnControl() override;
        void SetExtraColumnControl(IQuiControl* control) override;
        CQuiSelectionChooser* GetSelectionChooser() override;
        void SetSelectionChooser(CQuiSelectionChooser* chooser) override;
        int32_t AddItem(int32_t id, IQuiControl* content, IQuiControl* icon, IQuiPopupper* popupper) override;
        int32_t AddTextItem(int32_t id, const char* caption, IQuiControl* icon,
                            IQuiPopupper* popupper) override;
        int32_t InsertItem(int32_t id, int32_t row, IQuiControl* content, IQuiControl* icon,
                           IQuiPopupper* popupper) override;
        int32_t InsertTextItem(int32_t id, int32_t row, const char* caption, IQuiControl* icon,
                               IQuiPopupper* popupper) override;
        int32_t AddSeparator() override;
        int32_t InsertSeparator(int32_t row) override;
        void SetItem(int32_t row, IQuiControl* content, IQuiControl* icon, IQuiPopupper* popupper) override;
        void SetItemId(int32_t row, int32_t id) override;
        void SetItemIcon(int32_t row, IQuiControl* icon) override;
        void SetItemExtra(int32_t row, IQuiControl* extra) override;
        void SetItemPopupper(int32_t row, IQuiPopupper* popupper, uint32_t value) override;
        void SelectItem(int32_t row) override;
        void UnselectItem(int32_t row) override;
        void RemoveItem(int32_t row) override;
        void Clear() override;
        IQuiControl* GetSeparatorControl() override;
        IQuiControl* GetArrowControl() override;
        IQuiControl* GetItemArrowControl(int32_t row) override;
        void SetItemArrow(int32_t row, IQuiControl* arrow) override;
        IQuiDraggerCallback* GetDragCallback() override;
        void SetDragCallback(IQuiDraggerCallback* callback) override;
        void SetOpenOnClick(bool on) override;
        void SetCloseOnLeave(bool on) override;

    private:
        CQuiMenu* m_owner;
    };

    template <typename Engine>
    static int32_t InsertTextOver(CLQMenu* menu, uint32_t id, int32_t row, const char* caption,
                                  IGPWidgetImpl* icon, IGPPopupperProvider* popupper)
    {
        return menu->InsertTextItem<Engine>(id, row, caption, icon, popupper);
    }
    static IQuiControl* CreateWith(MenuTextInserter textInserter);

    ~CQuiMenu() override = default;

    // The chooser and the drag adapter the widget borrows go back before the control does.
    void OnDestroyNow() override;

    CLQMenu* Menu() { return dynamic_cast<CLQMenu*>(GetWidget()); }
    // The control's widget as a cell of the menu: null for null and for the menu itself or
    // one of its ancestors, which would make the menu a ring.
    IGPWidgetImpl* CellWidgetOf(IQuiControl* control);

    MenuTextInserter m_textInserter;
    RefPtr<CQuiSelectionChooser> m_chooser;
    RefPtr<CQuiCallbackDraggerImpl> m_dragger;
    CQuiMenuImpl m_inner{this};
};
