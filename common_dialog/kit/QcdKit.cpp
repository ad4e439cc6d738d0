/*
 * Small wrappers through which the dialog code builds and dresses toolkit controls: they format
 * names, load bitmaps, make pictures, boxes and statics, and set brushes, seats, margins and text.
 * The functions keep no state between calls, and what they make is handed back as a counted
 * RefPtr, null when there is no gui. Many setters take a general interface, cast it to the one
 * that has the setting and pass silently over an object of another kind. Since a cast from null
 * gives null too, calls can be nested: the seat from QcdAddItem or QcdWrap goes straight into
 * QcdSetHorz, QcdSetVert or QcdAlign.
 */
#include "common_dialog/kit/QcdKit.h"

#include <cstdarg>
#include <cstdio>

#include "BD/IBDValue.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterBorder.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiStatic.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/values/CLQValue.h"

bool QcdFormat(char* buffer, size_t size, const char* format, ...)
{
    // A size of 0 has no room even for the terminator, so nothing is written here, unlike a failed
    // format below, which empties the buffer.
    if (buffer == nullptr || size == 0)
        return false;
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    // vsnprintf answers the length the whole text needs, without its terminator. With a size of 8,
    // a text of 7 characters fits, while one of 8 gives 8 >= 8 and counts as cut.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

RefPtr<IGPBitmap> QcdLoadBitmap(IQXVGui* gui, const char* name, bool mustBeValid)
{
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    // An empty name is answered with null before the resource manager is asked, so mustBeValid has
    // no effect on it.
    if (resource == nullptr || name == nullptr || name[0] == '\0')
        return {};
    return RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(name, mustBeValid, nullptr));
}

void QcdKeyOut(IGPBitmap* bitmap, uint32_t keyColor)
{
    if (bitmap != nullptr)
        bitmap->SetTransparentColor(2, keyColor);
}

RefPtr<IQuiControl> QcdMakePicture(IQXVGui* gui, const char* name, IGPImage* image, int32_t width,
                                   int32_t height)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> picture = RefPtr<IQuiControl>::Adopt(gui->CreatePicture(QcdText(name)));
    auto* face = dynamic_cast<IQuiPicture*>(picture.Get());
    // Without an image the empty picture is still returned under its name, so that a caller can
    // find it and fill it later, as CQcdMenuBox does with its side and arrow pictures.
    if (face == nullptr || image == nullptr)
        return picture;
    // Zooming takes a bitmap, so an image of another kind goes on to SetImage below, whatever
    // width and height were asked for.
    auto* bitmap = dynamic_cast<IGPBitmap*>(image);
    // A zoomed copy is made by the resource manager; without one the image shows as it is.
    if (width > 0 && height > 0 && bitmap != nullptr && face->ZoomImage(bitmap, width, height) != nullptr)
        return picture;
    face->SetImage(image);
    return picture;
}

void QcdSetGradient(CGPBrush* brush, uint32_t from, uint32_t to)
{
    // QcdMostBrush answers null for a null style, and this check lets its result be passed in
    // directly.
    if (brush == nullptr)
        return;
    brush->SetKind(2);
    brush->SetGradientColor(from);
    brush->SetColor2(to);
    brush->SetGradientParam(1);
}

void QcdSetPlain(CGPBrush* brush, uint32_t color)
{
    if (brush == nullptr)
        return;
    brush->SetKind(1);
    brush->SetColor(color);
}

void QcdSetBackgroundStyle(IQuiBackground* background, IGPBrushStyle* style)
{
    // The decoration may have no painter or one of another kind; the style is then dropped and the
    // decoration keeps its look.
    auto* painter =
        background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
    if (painter != nullptr)
        painter->SetBrushStyle(style);
}

void QcdSetBorderStyle(IQuiBorder* border, IGPBrushStyle* style)
{
    auto* painter = border != nullptr ? dynamic_cast<IGPPainterBorder*>(border->GetPainter()) : nullptr;
    if (painter != nullptr)
        painter->SetBrushStyle(style);
}

void QcdSetBackgroundColor(IQuiBackground* background, uint32_t color)
{
    // This recolours the brush the painter already has instead of giving it a style, so a plain
    // colour needs no style object.
    auto* painter =
        background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
    if (painter != nullptr)
        QcdSetPlain(painter->GetNormalBrush(), color);
}

void QcdSetBorderColor(IQuiBorder* border, uint32_t color)
{
    auto* painter = border != nullptr ? dynamic_cast<IGPPainterBorder*>(border->GetPainter()) : nullptr;
    if (painter != nullptr)
        QcdSetPlain(painter->GetNormalBrush(), color);
}

CGPBrush* QcdMostBrush(IGPMostBrushStyle* style, int mouse, int flagA, int flagB)
{
    return style != nullptr ? style->GetBrush(mouse, flagA, flagB) : nullptr;
}

void QcdSetStandardNormal(IGPMostBrushStyle* style)
{
    // Both flag B brushes get the same colours, so with mouse state 0 and flag A off the gradient
    // does not depend on flag B.
    for (int flagB = 0; flagB < 2; ++flagB)
        QcdSetGradient(QcdMostBrush(style, 0, 0, flagB), kQcdNormalFrom, kQcdNormalTo);
}

void QcdSetStandardOver(IGPMostBrushStyle* style)
{
    // Mouse state 1 with flag A off; the brushes of state 0 stay as they were, so this can be
    // called before or after QcdSetStandardNormal.
    for (int flagB = 0; flagB < 2; ++flagB)
        QcdSetGradient(QcdMostBrush(style, 1, 0, flagB), kQcdOverFrom, kQcdOverTo);
}

void QcdSetStandardFlagA(IGPMostBrushStyle* style)
{
    // Four brushes are set: mouse states 0 and 1, each with flag B off and on. Those with flag A
    // off are left to the two functions above.
    for (int flagB = 0; flagB < 2; ++flagB) {
        QcdSetGradient(QcdMostBrush(style, 0, 1, flagB), kQcdFlagANormalFrom, kQcdFlagANormalTo);
        QcdSetGradient(QcdMostBrush(style, 1, 1, flagB), kQcdFlagAOverFrom, kQcdFlagAOverTo);
    }
}

void QcdSetHorz(IGPWidgetSeat* seat, uint8_t mode, int32_t value)
{
    // The value is passed on unchecked; a caller with limits applies them first, as QcdSizeColumn
    // does for column widths.
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetHorzMode(mode, value);
}

void QcdSetVert(IGPWidgetSeat* seat, uint8_t mode, int32_t value)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetVertMode(mode, value);
}

void QcdAlign(IGPWidgetSeat* seat, bool horizontal, uint8_t alignment)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetAlign(horizontal, alignment);
}

IGPWidgetSeat* QcdWrap(IQuiControl* wrapper, IQuiControl* control)
{
    if (wrapper == nullptr || control == nullptr)
        return nullptr;
    // The buddy interface is tried first, so a wrapper offering both takes the control as a buddy.
    // One offering neither leaves the control unwrapped and the answer is null.
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        buddy->SetControl(control);
    else if (auto* single = dynamic_cast<IQuiControlY*>(wrapper))
        single->SetControl(control);
    else
        return nullptr;
    // Read after SetControl, because callers size and align the control by the seat it has inside
    // the wrapper.
    return control->GetSeat();
}

IGPWidgetSeat* QcdAddItem(IQuiControl* box, IQuiControl* control)
{
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    return items != nullptr && control != nullptr ? items->AddItem(control, false) : nullptr;
}

RefPtr<IQuiControl> QcdMakeBox(IQXVGui* gui, const char* name, uint8_t direction, int16_t interval)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> box =
        RefPtr<IQuiControl>::Adopt(gui->CreateBox(QcdText(name), static_cast<int8_t>(direction)));
    // An object without the IQuiBox interface is still returned, but the interval is then not
    // applied.
    if (auto* items = dynamic_cast<IQuiBox*>(box.Get())) {
        items->SetDirection(direction);
        items->SetInterval(interval);
    }
    return box;
}

void QcdSetCommandId(IQuiControl* button, int32_t id)
{
    if (button != nullptr)
        button->SetID(id);
}

void QcdSetMargins(IQuiControl* control, int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (auto* standing = dynamic_cast<IQuiControlX*>(control))
        standing->SetMargins(left, top, right, bottom);
}

RefPtr<IQuiControl> QcdMakeStatic(IQXVGui* gui, const char* name, const char* text)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> label = RefPtr<IQuiControl>::Adopt(gui->CreateStatic(QcdText(name), 38, nullptr));
    QcdSetText(label.Get(), text);
    return label;
}

void QcdSetText(IQuiControl* control, const char* text)
{
    if (control == nullptr)
        return;
    // The text controls take their text as a string value.
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    // Null is stored as "", so passing null clears the text instead of leaving the old one.
    value->SetString(QcdText(text));
    control->SetValue(value.Get());
}

void QcdSetFont(IQuiControl* text, const QcdFontSpec& font)
{
    auto* shown = dynamic_cast<IQuiTextBase*>(text);
    CGPFont* target = shown != nullptr ? shown->GetFont() : nullptr;
    if (target == nullptr)
        return;
    // A spec of {9, false, 0} sets size 9, turns bold off and leaves the colour and face alone.
    if (font.size != 0)
        target->SetSize(font.size);
    // Bold has no value that means "keep", so it is written each time: a spec meant to change just
    // the colour must still carry the right bold.
    target->SetBold(font.bold);
    if (font.color != 0)
        target->SetTextColor(font.color);
    if (font.face != nullptr && font.face[0] != '\0')
        target->SetFace(font.face);
}

RefPtr<IQuiControl> QcdMakeStatic(IQXVGui* gui, const char* name, const char* text, const QcdFontSpec& font)
{
    // The null text makes an empty label, and the real text goes in last, once the font is set.
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, name, nullptr);
    QcdSetFont(label.Get(), font);
    QcdSetText(label.Get(), text);
    return label;
}

void QcdSetParagraphOption(IQuiControl* text, bool paragraph, int32_t value)
{
    if (auto* shown = dynamic_cast<IQuiTextX*>(text))
        shown->SetAlign(paragraph, value);
}

void QcdSetHighlightColor(IQuiControl* text, uint32_t color)
{
    // The highlight is reached through IQuiStatic, while QcdSetFont goes through IQuiTextBase, so
    // a text control of another kind can take a font and still ignore this colour.
    if (auto* shown = dynamic_cast<IQuiStatic*>(text))
        shown->SetHighlightColor(color);
}
