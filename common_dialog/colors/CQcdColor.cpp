#include "QCD/CQcdColor.h"

#include <memory>
#include <new>

#include "GP/IGPPopupSetting.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdColorDialog.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiPopupper.h"
#include "common_dialog/colors/ColorModel.h"
#include "common_dialog/colors/ColorPopuppers.h"
#include "common_dialog/colors/ColorWidgets.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

constexpr int32_t kQcdPaletteCell = 20;
// Below the anchor, from its left edge.
constexpr uint8_t kQcdPaletteSide = 6;

// The popup control takes only the toolkit's own docking popupper, which a drop-down makes
// and keeps: the palette takes a drop-down's (a reference of its own; the drop-down goes).
// Its anchor, the drop-down held without a reference, goes too: until the application
// anchors the palette at its button (IQXVGui::SetPopupAnchor) it opens below the window.
IQuiPopupper* MakeDockingPopupper(IQXVGui* gui, IQuiControl* body)
{
    RefPtr<IQuiControl> holder = RefPtr<IQuiControl>::Adopt(gui->CreateDropdown("", false));
    auto* dropdown = dynamic_cast<IQuiDropdown*>(holder.Get());
    RefPtr<IQuiPopupper> popupper(dropdown != nullptr ? dropdown->GetPopupper() : nullptr);
    if (!popupper)
        return nullptr;
    dropdown->SetBodyControl(body);
    if (IGPPopupSetting* placement = popupper->GetPopupSetting())
        placement->SetAnchorCallerRect(kQcdPaletteSide);
    return popupper.Leak();
}

// The palette's more-colours button and the colour dialog it opens: the dialog is made and
// centred with the palette, and lives as long as the library (the toolkit's popupper cannot
// own an object of this library).
class CQcdColorPopupperLink final : public QcdColorPopupperLink, public IQuiControlEvent
{
public:
    CQcdColorPopupperLink(IQuiPopupper* palette, uint32_t color)
        : m_palette(palette), m_dialog(new (std::nothrow) CQcdColorDialog(color))
    {
        if (m_dialog)
            m_dialog->CenterWindow();
    }

    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        if (!m_dialog)
            return false;
        if (m_palette != nullptr)
            m_palette->Close();
        m_dialog->CenterWindow();
        m_dialog->Popup(nullptr, nullptr);
        return true;
    }

private:
    IQuiPopupper* m_palette; // borrowed: the palette the link was made with
    std::unique_ptr<CQcdColorDialog> m_dialog;
};

// The cells in rows of columns, in row order. A column of row boxes: the table kind makes
// no cell through its interface, and a table without cells holds nothing and measures
// nothing, which left the palette its button alone.
RefPtr<IQuiControl> MakePalette(IQXVGui* gui, int rows, int columns)
{
    RefPtr<IQuiControl> made = QcdMakeBox(gui, "", 1, 0);
    int index = 0;
    for (int row = 0; row < rows; ++row) {
        RefPtr<IQuiControl> line = QcdMakeBox(gui, "", 0, 0);
        for (int column = 0; column < columns; ++column) {
            RefPtr<IQuiControl> cell = QcdMakeSwatch(gui, "", kQcdPaletteCell, kQcdPaletteCell);
            QcdSetMargins(cell.Get(), 1, 1, 1, 1);
            QcdSetSwatchColor(QcdSwatchFace(cell.Get()), QcdPaletteCellColor(index++));
            QcdAddItem(line.Get(), cell.Get());
        }
        QcdAddItem(made.Get(), line.Get());
    }
    return made;
}

} // namespace

CQcdColor& CQcdColor::operator=(const CQcdColor&) = default;

CQcdColor::~CQcdColor() = default;

IQuiPopup* CQcdColor::CreateButton(IQXVGui* gui, unsigned color, int borderWidth, unsigned borderColor)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> popup = RefPtr<IQuiControl>::Adopt(gui->CreatePopup(""));
    if (!popup)
        return nullptr;
    RefPtr<IQuiControl> border = QcdMakeStateBorder(gui, borderColor, static_cast<int8_t>(borderWidth));
    RefPtr<IQuiControl> swatch = QcdMakeSwatch(gui, "", 16, 16);
    QcdSetSwatchColor(QcdSwatchFace(swatch.Get()), color);
    QcdWrap(border.Get(), swatch.Get());
    QcdWrap(popup.Get(), border.Get());
    auto* answer = dynamic_cast<IQuiPopup*>(popup.Get());
    if (answer != nullptr)
        (void)popup.Leak();
    return answer;
}

IQuiPopupper* CQcdColor::CreatePopupper(IQXVGui* gui, int rows, int columns, unsigned*, CPopupperParam& param)
{
    if (gui == nullptr || rows < 0 || columns < 0)
        return nullptr;
    RefPtr<IQuiControl> box = QcdMakeBox(gui, "", 1, 3);
    QcdAddItem(box.Get(), MakePalette(gui, rows, columns).Get());
    // A plain button of the popup button's face: a popup control takes no window's popupper
    // and raises no click, so the dialog is opened from the button's click instead.
    RefPtr<IQuiControl> more =
        RefPtr<IQuiControl>::Adopt(CQcdButton::CreateButton(gui, nullptr, "ssssssss", 5));
    QcdSetHorz(QcdAddItem(box.Get(), more.Get()), kQcdFill);
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* frame = dynamic_cast<IQuiBorder*>(border.Get()))
        frame->SetOptions(1, 1, 1, 1);
    QcdWrap(border.Get(), box.Get());
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    QcdSetSwatchColor(background.Get(), 0xfffdfdfd);
    QcdWrap(background.Get(), border.Get());
    RefPtr<IQuiControl> mouser = RefPtr<IQuiControl>::Adopt(gui->CreateMouser(""));
    QcdWrap(mouser.Get(), background.Get());
    IQuiPopupper* popupper = MakeDockingPopupper(gui, mouser.Get());
    if (popupper == nullptr)
        return nullptr;
    popupper->SetDocking(true);
    if (IQuiArrangeSetting* arrange = popupper->GetArrangeSetting()) {
        arrange->SetHorzMode(kQcdSize, 0);
        arrange->SetVertMode(kQcdSize, 0);
    }
    auto link = std::unique_ptr<CQcdColorPopupperLink>(
        new (std::nothrow) CQcdColorPopupperLink(popupper, param.dialogColor));
    if (link && more) {
        more->AddEventHandler(link.get(), 0, 2, false);
        QcdKeepColorPopupperLink(std::move(link));
    }
    return popupper;
}
