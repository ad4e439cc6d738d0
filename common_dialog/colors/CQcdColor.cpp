#include "QCD/CQcdColor.h"

#include <new>

#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdButton.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiPopupper.h"
#include "common_dialog/colors/CQcdColorPopupper.h"
#include "common_dialog/colors/ColorModel.h"
#include "common_dialog/colors/ColorWidgets.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

constexpr int32_t kQcdPaletteCell = 20;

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
    // A plain button of the popup button's face: a popup control takes a popupper, not the
    // dialog window's platform popupper, and raises no click, so the dialog is opened from
    // the button's click instead.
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
    if (!mouser)
        return nullptr;
    return new (std::nothrow) CQcdColorPopupper(mouser.Get(), more.Get(), param.dialogColor);
}
