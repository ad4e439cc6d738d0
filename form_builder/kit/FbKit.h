#pragma once

#include <cstdint>
#include <string>

#include "common/object/RefPtr.h"

class CQuiSelectionChooser;
class IGPBitmap;
class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;
class IQuiControlEvent;

// Helpers the designer's builders share. Every helper takes null for any argument and then
// does nothing or answers null.

// Seat size modes and alignments as the seats number them.
inline constexpr uint8_t kFbFixed = 1;
inline constexpr uint8_t kFbFill = 7;
inline constexpr uint8_t kFbFillToPreferred = 10;
inline constexpr uint8_t kFbFillBeyondPreferred = 12;
inline constexpr uint8_t kFbAlignStart = 1;
inline constexpr uint8_t kFbAlignCentre = 2;
inline constexpr uint8_t kFbAlignEnd = 3;

// ASCII comparison without regard to case; false when either is null.
bool FbSameName(const char* name, const char* expected);
// "" for null.
inline const char* FbText(const char* text)
{
    return text != nullptr ? text : "";
}

// The bitmap of the name from the toolkit's resource manager, with a reference for the caller.
RefPtr<IGPBitmap> FbLoadBitmap(IQXVGui* gui, const char* name);
// A picture showing the bitmap (none: empty).
RefPtr<IQuiControl> FbMakePicture(IQXVGui* gui, const char* name, IGPBitmap* bitmap);
// A new box of the direction (0 horizontal, 1 vertical) and interval.
RefPtr<IQuiControl> FbMakeBox(IQXVGui* gui, const char* name, uint8_t direction, int16_t interval);
// A text control's own font: size in points, bold, text colour 0xAARRGGBB (0: the
// engine's default colour).
struct FbFont
{
    uint8_t size;
    bool bold;
    uint32_t color;
};
inline constexpr FbFont kFbPlainFont{9, false, 0};

// A static (created with 38, 0) showing the text in the font.
RefPtr<IQuiControl> FbMakeStatic(IQXVGui* gui, const char* name, const char* text,
                                 const FbFont& font = kFbPlainFont);
// An edit showing the text in the font.
RefPtr<IQuiControl> FbMakeEdit(IQXVGui* gui, const char* name, const char* text, const FbFont& font);
// The text control's font; its text is laid out again in it. Other controls: nothing.
void FbSetFont(IQuiControl* control, const FbFont& font);
void FbSetText(IQuiControl* control, const char* text);
// The control's value as text; "" when it has none.
std::string FbGetText(IQuiControl* control);
// A background of one plain colour, inset on each side. A colour without alpha (0) sets no
// brush: the background only places its control, and paints nothing over what lies below.
RefPtr<IQuiControl> FbMakeBackground(IQXVGui* gui, uint32_t color, int8_t left, int8_t top, int8_t right,
                                     int8_t bottom);

// A scroll frame (mode 7) with the dialogs' decorated scroll bars and a light grey corner, as
// the designer's trees sit in.
RefPtr<IQuiControl> FbMakeTreeScrollFrame(IQXVGui* gui);
// Gives a tree the designer's look (margins, row colour), the handler for its events and a new
// single-selection chooser, which the caller keeps; null when the control is no tree.
RefPtr<CQuiSelectionChooser> FbSetUpTree(IQXVGui* gui, IQuiControl* tree, IQuiControlEvent* handler);
// A row's expander steps the tree or list that holds the row, and its binding keeps a
// reference to it: while the row is there each keeps the other alive. The owner unbinds the
// expanders of the rows still there when it goes. Nothing for a control that is no changer.
void FbUnbindExpander(IQuiControl* expander, IQuiControl* target);

// Adds the control to the box kinds; answers its seat.
IGPWidgetSeat* FbAddItem(IQuiControl* box, IQuiControl* control);
IGPWidgetSeat* FbAddToolbarItem(IQuiControl* toolbar, IQuiControl* control);
// The wrapper (a buddy or a one-control wrapper) wraps the control; answers its seat there.
IGPWidgetSeat* FbWrap(IQuiControl* wrapper, IQuiControl* control);
// The splitter's first or second pane shows the control; answers its seat.
IGPWidgetSeat* FbSetSplitterItem(IQuiControl* splitter, bool first, IQuiControl* control);

void FbSetHorz(IGPWidgetSeat* seat, uint8_t mode, int32_t value = 0);
void FbSetVert(IGPWidgetSeat* seat, uint8_t mode, int32_t value = 0);
void FbAlign(IGPWidgetSeat* seat, bool horizontal, uint8_t alignment);
// The seat's visibility: 0 shown, 1 hidden keeping its place, 2 hidden.
void FbSetVisibility(IGPWidgetSeat* seat, uint8_t visibility);
uint8_t FbGetVisibility(IGPWidgetSeat* seat);
void FbSetMargins(IQuiControl* control, int8_t left, int8_t top, int8_t right, int8_t bottom);

class IGPBrushStyle;
class IGPMostBrushStyle;

// A border of the edges whose painter takes the style (none: its own brush).
RefPtr<IQuiControl> FbMakeBorder(IQXVGui* gui, int16_t horizontal, int16_t vertical, IGPBrushStyle* style);
// The background's painter takes the style.
void FbSetBackgroundStyle(IQuiControl* background, IGPBrushStyle* style);
// A mouse brush style of plain colours for the states 0, 1 and 2 and the disabled variant.
RefPtr<IGPBrushStyle> FbMakeMouseStyle(IQXVGui* gui, uint32_t normal, uint32_t over, uint32_t pressed,
                                       uint32_t disabled);
// A most brush style; rows are set with FbSetMostBrush.
RefPtr<IGPMostBrushStyle> FbMakeMostStyle(IQXVGui* gui);
// The brush of the mouse state and selection of a most style, a gradient from one colour to
// the other (equal colours: plain).
void FbSetMostBrush(IGPMostBrushStyle* style, int mouse, int selected, uint32_t from, uint32_t to);
