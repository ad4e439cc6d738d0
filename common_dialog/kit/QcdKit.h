#pragma once

#include <cstddef>
#include <cstdint>

#include "common/object/RefPtr.h"

class CGPBrush;
class IGPBitmap;
class IGPBrushStyle;
class IGPImage;
class IGPMostBrushStyle;
class IGPResource;
class IGPWidgetSeat;
class IQXVGui;
class IQuiBackground;
class IQuiBorder;
class IQuiBuddy;
class IQuiControl;

// Helpers the library's factories share: bounded name formatting, images from the
// toolkit's resource manager, brushes and seat settings. Every helper takes null for any
// argument and then does nothing or answers null.

// Seat size modes and alignments as the seats number them.
inline constexpr uint8_t kQcdFixed = 1;
inline constexpr uint8_t kQcdFill = 7;
inline constexpr uint8_t kQcdSize = 8;
inline constexpr uint8_t kQcdFillLtSize = 10;
inline constexpr uint8_t kQcdFillGtSize = 12;
inline constexpr uint8_t kQcdAlignStart = 1;
inline constexpr uint8_t kQcdAlignCentre = 2;
inline constexpr uint8_t kQcdAlignEnd = 3;

// The library's standard gradients.
inline constexpr uint32_t kQcdNormalFrom = 0xfffce1cb;
inline constexpr uint32_t kQcdNormalTo = 0xffe0a57d;
inline constexpr uint32_t kQcdOverFrom = 0xffdcffff;
inline constexpr uint32_t kQcdOverTo = 0xff5bc0f7;
inline constexpr uint32_t kQcdFlagANormalFrom = 0xff94e6fb;
inline constexpr uint32_t kQcdFlagANormalTo = 0xff1595ee;
inline constexpr uint32_t kQcdFlagAOverFrom = 0xff087fe8;
inline constexpr uint32_t kQcdFlagAOverTo = 0xff7cdaf7;

// snprintf into the buffer; false (and the buffer emptied) when the result does not fit,
// so that a cut name is never looked up.
bool QcdFormat(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// "" for null.
inline const char* QcdText(const char* text)
{
    return text != nullptr ? text : "";
}

// The bitmap of the name from the toolkit's resource manager, with a reference for the
// caller; with keyColor, that colour made transparent where it touches the edges.
RefPtr<IGPBitmap> QcdLoadBitmap(IQXVGui* gui, const char* name, bool mustBeValid);
void QcdKeyOut(IGPBitmap* bitmap, uint32_t keyColor);
// A picture showing the image (none: empty); width and height above 0 show it zoomed.
RefPtr<IQuiControl> QcdMakePicture(IQXVGui* gui, const char* name, IGPImage* image, int32_t width = 0,
                                   int32_t height = 0);

// Kind 2, gradient parameter 1, from the first colour to the second; kind 1 for a plain one.
void QcdSetGradient(CGPBrush* brush, uint32_t from, uint32_t to);
void QcdSetPlain(CGPBrush* brush, uint32_t color);
// The decoration's painter takes the style (counted).
void QcdSetBackgroundStyle(IQuiBackground* background, IGPBrushStyle* style);
void QcdSetBorderStyle(IQuiBorder* border, IGPBrushStyle* style);
// The decoration's own brush, plain.
void QcdSetBackgroundColor(IQuiBackground* background, uint32_t color);
void QcdSetBorderColor(IQuiBorder* border, uint32_t color);
// The standard gradient set's rows in a most brush style, for flag B off and on.
void QcdSetStandardNormal(IGPMostBrushStyle* style);
void QcdSetStandardOver(IGPMostBrushStyle* style);
void QcdSetStandardFlagA(IGPMostBrushStyle* style);
// The brush of the mouse state with flags A and B as the most style numbers them.
CGPBrush* QcdMostBrush(IGPMostBrushStyle* style, int mouse, int flagA, int flagB);

void QcdSetHorz(IGPWidgetSeat* seat, uint8_t mode, int32_t value = 0);
void QcdSetVert(IGPWidgetSeat* seat, uint8_t mode, int32_t value = 0);
void QcdAlign(IGPWidgetSeat* seat, bool horizontal, uint8_t alignment);
// The wrapper (a buddy or a one-control wrapper) wraps the control; answers the control's
// seat inside it.
IGPWidgetSeat* QcdWrap(IQuiControl* wrapper, IQuiControl* control);
// Gives the button the command id, which its clicks carry to the window that turns them into
// its command.
void QcdSetCommandId(IQuiControl* button, int32_t id);
// Adds the control to the box (a box control); answers its seat.
IGPWidgetSeat* QcdAddItem(IQuiControl* box, IQuiControl* control);
// A new box of the direction (0 horizontal, 1 vertical) and interval.
RefPtr<IQuiControl> QcdMakeBox(IQXVGui* gui, const char* name, uint8_t direction, int16_t interval);
void QcdSetMargins(IQuiControl* control, int8_t left, int8_t top, int8_t right, int8_t bottom);
// A static (created with 38, 0) showing the text.
RefPtr<IQuiControl> QcdMakeStatic(IQXVGui* gui, const char* name, const char* text);
void QcdSetText(IQuiControl* control, const char* text);
// A text's default font: the size, colour and face each kept as the toolkit's when 0 or
// null (a colour of 0 would draw nothing).
struct QcdFontSpec
{
    uint8_t size;
    bool bold;
    uint32_t color;
    const char* face = nullptr;
};
void QcdSetFont(IQuiControl* text, const QcdFontSpec& font);
// A static in the font, then given the text, so that it measures in that font.
RefPtr<IQuiControl> QcdMakeStatic(IQXVGui* gui, const char* name, const char* text, const QcdFontSpec& font);
// The paragraph option: with paragraph, the nibble after the two alignment nibbles of the
// first paragraph header (a text without one has none to take it), else the low nibble of
// the text's option word. Set it after the text.
void QcdSetParagraphOption(IQuiControl* text, bool paragraph, int32_t value);
// The static's highlight colour.
void QcdSetHighlightColor(IQuiControl* text, uint32_t color);
