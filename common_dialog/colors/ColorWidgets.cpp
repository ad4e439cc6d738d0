/*
 * Builds and updates the small controls of a colour picker: positioners with a marker picture, and
 * colour swatches, plain or inside a bordered button. The makers return an owned reference, null
 * without a gui, and a control of an unexpected type comes back without its setup. A swatch is a
 * box around a named background; QcdSwatchFace gets from the box to that background, which
 * QcdSetSwatchColor then paints.
 */
#include "common_dialog/colors/ColorWidgets.h"

#include <climits>

#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiPositioner.h"
#include "common_dialog/kit/QcdKit.h"

RefPtr<IQuiControl> QcdMakePositioner(IQXVGui* gui, const char* name, int32_t id, IQuiControl* content,
                                      const char* markerImage)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> made = RefPtr<IQuiControl>::Adopt(gui->CreatePositioner(name));
    auto* positioner = dynamic_cast<IQuiPositioner*>(made.Get());
    if (positioner == nullptr)
        return made;
    positioner->SetID(id);
    if (content != nullptr)
        positioner->SetControl(content);
    RefPtr<IGPBitmap> image = QcdLoadBitmap(gui, markerImage, false);
    positioner->SetPositionedControl(QcdMakePicture(gui, "", image.Get()).Get());
    return made;
}

void QcdPlaceMarker(IQuiControl* control, int32_t x, int32_t y, bool moveX)
{
    auto* positioner = dynamic_cast<IQuiPositioner*>(control);
    if (positioner == nullptr)
        return;
    // With moveX false the x argument is ignored and the marker keeps its column, so only y
    // changes. A stored x of INT32_MAX is not used as a position but replaced by 0.
    if (!moveX) {
        int32_t oldX = 0;
        positioner->GetOffset(&oldX, nullptr);
        x = oldX == INT32_MAX ? 0 : oldX;
    }
    positioner->SetOffset(x, y);
    // Setting the offset asks for no arrangement; seating the marker again does.
    RefPtr<IQuiControl> marker(positioner->GetPositionedControl());
    // The local reference holds the marker while the positioner lets go of it; without that it
    // could be destroyed before it is seated again.
    if (marker) {
        positioner->SetPositionedControl(nullptr);
        positioner->SetPositionedControl(marker.Get());
    }
    if (auto* drawn = dynamic_cast<IQuiControlX*>(control))
        drawn->Redraw();
}

RefPtr<IQuiControl> QcdMakeSwatch(IQXVGui* gui, const char* name, int32_t width, int32_t height)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> box = QcdMakeBox(gui, "", 0, 0);
    // The name goes to the background, not to the returned box, so the name identifies the part
    // that takes the colour.
    RefPtr<IQuiControl> face = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(name));
    QcdFixSize(QcdAddItem(box.Get(), face.Get()), width, height);
    return box;
}

IQuiControl* QcdSwatchFace(IQuiControl* box)
{
    // Relies on the face being the box's first item, as QcdMakeSwatch adds it; anything that is
    // not a box gives null.
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    return items != nullptr ? items->GetSeatControl(items->GetSeatAt(0)) : nullptr;
}

void QcdFixSize(IGPWidgetSeat* seat, int32_t width, int32_t height)
{
    // A seat of a widget measures what the widget measures, whatever its fixed value, and an
    // empty background measures nothing: the parent box would measure 0 and hand the swatch
    // no room. The "size" mode adds the value to that nothing, so the seat measures the size.
    QcdSetHorz(seat, kQcdSize, width);
    QcdSetVert(seat, kQcdSize, height);
}

RefPtr<IQuiControl> QcdMakeStateBorder(IQXVGui* gui, uint32_t normal, int8_t insets)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> made = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    auto* border = dynamic_cast<IQuiBorder*>(made.Get());
    if (border == nullptr)
        return made;
    border->SetOptions(insets, insets, insets, insets);
    border->SetEdges(1, 1, 1, 1);
    IGPStyleFactory* factory = gui->GetStyleFactory();
    RefPtr<IGPMostBrushStyle> style =
        factory != nullptr ? RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle()) : nullptr;
    // Without a style the border still gets its normal colour, but it does not change when hovered
    // or pushed.
    if (!style) {
        QcdSetBorderColor(border, normal);
        return made;
    }
    // The first brush index selects the state: 0 normal, 1 over, 2 pushed. Both values of flagA
    // get the same colours, so that flag makes no visible difference.
    for (int flagA = 0; flagA < 2; ++flagA) {
        QcdSetPlain(style->GetBrush(0, flagA, 0), normal);
        QcdSetPlain(style->GetBrush(1, flagA, 0), kQcdSwatchOver);
        QcdSetPlain(style->GetBrush(2, flagA, 0), kQcdSwatchPushed);
    }
    QcdSetPlain(style->GetEnableBrush(0, 0), normal);
    QcdSetBorderStyle(border, style.Get());
    return made;
}

RefPtr<IQuiControl> QcdMakeSwatchButton(IQXVGui* gui, const char* name, int32_t width, int32_t height,
                                        uint32_t borderColor)
{
    if (gui == nullptr)
        return {};
    // Nested from the outside in: button, border, box, face. The name reaches only the face; the
    // button itself is unnamed.
    RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(gui->CreateButton(""));
    RefPtr<IQuiControl> border = QcdMakeStateBorder(gui, borderColor, 1);
    QcdWrap(border.Get(), QcdMakeSwatch(gui, name, width, height).Get());
    QcdWrap(button.Get(), border.Get());
    return button;
}

void QcdSetSwatchColor(IQuiControl* swatch, uint32_t color)
{
    // Expects the face, not the box around it; null or a control that is no background is ignored.
    auto* background = dynamic_cast<IQuiBackground*>(swatch);
    if (background == nullptr)
        return;
    QcdSetBackgroundColor(background, color);
    background->Redraw();
}
