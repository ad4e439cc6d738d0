#include "QCD/CQcdFont.h"

#include <cstdio>

#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScroller.h"
#include "QUI/IQuiSupplyRoom.h"
#include "common_dialog/fonts/CFontControlSupplier.h"
#include "common_dialog/fonts/CFontEnumerator.h"
#include "common_dialog/kit/QcdKit.h"

const char* const CQcdFont::CONTROL_NAME_FONTFACE = "fontface";
const char* const CQcdFont::CONTROL_NAME_FONTSIZE = "fontsize";

namespace {

// The face list's drop-down: the smaller of the monitor's height and 390. Its scroller
// measures nothing, so a drop-down of its content's height would open a few pixels high.
constexpr uint8_t kQcdFaceDropHeightMode = 11;
constexpr int32_t kQcdFaceDropHeight = 390;
constexpr uint8_t kQcdBelowAnchor = 6;
// Relative flag 0: the drop-down takes the border's width as it stands.
constexpr uint8_t kQcdAnchorWidth = 0;

constexpr int kQcdFontSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The combo with its arrow picture and the shown text; the drop-down as wide as asked.
RefPtr<IQuiControl> QcdMakeFontCombo(IQXVGui* gui, const CQcdFont::CQcdFontParam& param, const char* shown,
                                     int32_t dropWidth)
{
    RefPtr<IQuiControl> combo = RefPtr<IQuiControl>::Adopt(gui->CreateCombo(QcdText(param.comboName), false));
    auto* parts = dynamic_cast<IQuiCombo*>(combo.Get());
    if (parts == nullptr)
        return {};
    RefPtr<IGPBitmap> arrow = QcdLoadBitmap(gui, param.arrowImage, false);
    parts->SetButtonContentControl(QcdMakePicture(gui, "", arrow.Get()).Get());
    RefPtr<IQuiControl> text = QcdMakeStatic(gui, "", shown);
    QcdSetMargins(text.Get(), 3, 0, 0, 0);
    parts->SetTextControl(text.Get());
    if (IQuiControl* popupBody = parts->GetBorderControl())
        QcdSetHorz(popupBody->GetSeat(), kQcdFixed, dropWidth);
    return combo;
}

void QcdListen(IQuiControl* list, int id, IQuiControlEvent* handler)
{
    list->SetID(id);
    if (handler != nullptr)
        list->AddEventHandler(handler, 0, 2, false);
}

// The box in a border of the colour (buddy options 1, 1), the combo's drop-down anchored
// below the border at its width and its inner decoration in the same colour. The drop-down's
// top row lies on the border's bottom edge, and the pixel the popup adds right and below
// comes off its width again.
IQuiControl* QcdLabelBox(IQXVGui* gui, IQuiCombo* combo, unsigned color)
{
    RefPtr<IQuiControl> owned = RefPtr<IQuiControl>::Adopt(combo);
    if (gui == nullptr || combo == nullptr)
        return nullptr;
    // The drop button's control is named when first asked for: asked inside the border, its
    // name would park in a table that holds the border until the box joins a window.
    auto* dropdown = dynamic_cast<IQuiDropdown*>(combo->GetDropdownControl());
    IQuiControl* border = gui->CreateBorder("");
    auto* edges = dynamic_cast<IQuiBorder*>(border);
    if (edges != nullptr) {
        edges->SetOptions(1, 1, 1, 1);
        QcdSetBorderColor(edges, color);
    }
    QcdSetHorz(QcdWrap(border, combo), kQcdFill);
    if (dropdown != nullptr) {
        gui->SetPopupAnchor(dropdown->GetPopupSetting(), border, kQcdBelowAnchor);
        if (IQuiArrangeSetting* arrange = dropdown->GetArrangeSetting()) {
            arrange->SetRelativeTo(true, border, kQcdAnchorWidth);
            arrange->SetMargins(0, 1, -1, 0);
        }
    }
    QcdSetBorderColor(dynamic_cast<IQuiBorder*>(combo->GetBorderControl()), color);
    return border;
}

} // namespace

CQcdFont::CQcdFont(IQXVGui*) {}

CQcdFont& CQcdFont::operator=(const CQcdFont&)
{
    return *this;
}

CQcdFont::~CQcdFont() = default;

IQuiCombo* CQcdFont::CreateFontFaceBox(IQXVGui* gui, CQcdFontParam& param)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> combo = QcdMakeFontCombo(gui, param, "Tahoma", 180);
    auto* parts = dynamic_cast<IQuiCombo*>(combo.Get());
    if (parts == nullptr)
        return nullptr;

    RefPtr<IQuiControl> content = QcdMakeBox(gui, "", 0, 0);
    RefPtr<IQuiControl> scroller = RefPtr<IQuiControl>::Adopt(gui->CreateScroller(""));
    RefPtr<IQuiControl> bar = RefPtr<IQuiControl>::Adopt(gui->CreateScrollBar("", 1));
    IGPWidgetSeat* scrollerSeat = QcdAddItem(content.Get(), scroller.Get());
    QcdSetHorz(scrollerSeat, kQcdFill);
    QcdSetVert(scrollerSeat, kQcdFill);
    QcdSetVert(QcdAddItem(content.Get(), bar.Get()), kQcdFill);
    if (auto* driver = dynamic_cast<IQuiScroller*>(scroller.Get()))
        driver->AddScroller(false, bar.Get());
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(bar.Get()), 1);

    RefPtr<IQuiControl> room = RefPtr<IQuiControl>::Adopt(gui->CreateSupplyRoom("room"));
    QcdWrap(scroller.Get(), room.Get());
    RefPtr<IQuiControl> list = QcdMakeBox(gui, "", 1, 0);
    QcdWrap(room.Get(), list.Get());
    QcdListen(list.Get(), param.listId, param.eventHandler);
    RefPtr<CQuiSelectionChooser> chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(0));
    if (auto* items = dynamic_cast<IQuiBoxBase*>(list.Get()))
        items->SetChooser(chooser.Get());
    // A box keeps its chooser from its children's clicks until it is switched on (false is on).
    if (auto* options = dynamic_cast<IQuiBox*>(list.Get()))
        options->SetBoxOptionB(false);
    // The list's placeholders reach the room with no demand barrier to switch off: a
    // placeholder asks its parent's parent, and the list's parent is the room.
    if (auto* supplies = dynamic_cast<IQuiSupplyRoom*>(room.Get())) {
        RefPtr<CFontControlSupplier> supplier =
            RefPtr<CFontControlSupplier>::Adopt(new CFontControlSupplier(gui));
        supplies->SetSupplier(supplier.Get());
    }
    parts->SetListControl(content.Get());
    if (auto* dropdown = dynamic_cast<IQuiDropdown*>(parts->GetDropdownControl())) {
        if (IQuiArrangeSetting* arrange = dropdown->GetArrangeSetting())
            arrange->SetVertMode(kQcdFaceDropHeightMode, kQcdFaceDropHeight);
    }
    CFontEnumerator enumerator(gui, list.Get());
    if (ICOPlatform* platform = gui->GetPlatform())
        platform->EnumerateFonts(&enumerator);
    combo->AddRef();
    return parts;
}

IQuiControl* CQcdFont::CreateFontFaceBox(IQXVGui* gui, CQcdFontParam& param, unsigned color)
{
    return QcdLabelBox(gui, CreateFontFaceBox(gui, param), color);
}

IQuiCombo* CQcdFont::CreateFontSizeBox(IQXVGui* gui, CQcdFontParam& param)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> combo = QcdMakeFontCombo(gui, param, "9", 30);
    auto* parts = dynamic_cast<IQuiCombo*>(combo.Get());
    IQuiControl* listControl = parts != nullptr ? parts->GetListControl() : nullptr;
    auto* list = dynamic_cast<IQuiList*>(listControl);
    if (list == nullptr)
        return nullptr;
    QcdListen(listControl, param.listId, param.eventHandler);
    RefPtr<CQuiSelectionChooser> chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(0));
    list->SetChooser(chooser.Get());
    // A list starts without columns; a control set at the column count heads a new one,
    // here an empty box that shows nothing.
    (void)list->SetColumnControl(0, QcdMakeBox(gui, "", 0, 0).Get());
    if (IGPWidgetSeat* column = list->GetColumnSeat(0)) {
        QcdSetHorz(column, kQcdFill);
        QcdAlign(column, true, kQcdAlignStart);
    }
    int32_t index = 0;
    for (int size : kQcdFontSizes) {
        char text[8];
        QcdFormat(text, sizeof text, "%d", size);
        RefPtr<IQuiControl> label = QcdMakeStatic(gui, CONTROL_NAME_FONTSIZE, text, {9, false, 0});
        RefPtr<IQuiControl> face = RefPtr<IQuiControl>::Adopt(QcdMakeFontItemFace(gui, label.Get()));
        if (list->AppendRow() == nullptr)
            break;
        if (list->SetCellControl(index, 0, face.Get()))
            QcdSetHorz(list->GetCellSeat(index, 0), kQcdFill);
        ++index;
    }
    combo->AddRef();
    return parts;
}

IQuiControl* CQcdFont::CreateFontSizeBox(IQXVGui* gui, CQcdFontParam& param, unsigned color)
{
    return QcdLabelBox(gui, CreateFontSizeBox(gui, param), color);
}
