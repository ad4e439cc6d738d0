#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "form_builder/win32/FormBuilderTestHost.h"

class IQXVData;

// What the designer's window tests share: the host they run the designer in, its store, and
// where and how a user's steps press. No export leads from a window handle to its controls,
// so the steps press where the pages put things, in client coordinates of the 1280 x 1024
// window the display gives, and find rows by colour.

// In a namespace of its own: a test file's helper of the same name taking a window handle
// would otherwise meet these through the handle's global type, and the call would be ambiguous.
namespace designer_steps {

// Colours as captured: red in bits 16-23.
inline constexpr uint32_t kRowFillColour = 0xefefef;
inline constexpr uint32_t kFolderYellow = 0xf5c542;
// The static tool's icon, as the control tree's row draws it.
inline constexpr uint32_t kStaticIconBlue = 0x3879d2;
// The rulers' ticks, numbers and base lines, in the surface border's colour.
inline constexpr uint32_t kRulerBlue = 0x5687d2;
// The left pane, and the band above its rows.
inline constexpr int kLeftPaneWidth = 243;
inline constexpr int kBelowPaneBand = 96;
// The panes' scroll bars (image set 1) are as wide as their pictures; their thumbs' fill.
inline constexpr int kPaneBarWidth = 15;
inline constexpr uint32_t kPaneThumbFill = 0xc2c2c2;
// The window's frame right of and below what its client area draws.
inline constexpr int kWindowFrameLeft = 1274;
inline constexpr int kWindowFrameTop = 1018;
// The folder tree's rows: left of the pane's vertical bar, above its horizontal bar at the
// window's foot.
inline constexpr int kLeftTreeRight = kLeftPaneWidth - kPaneBarWidth;
inline constexpr int kLeftTreeBottom = kWindowFrameTop - kPaneBarWidth;
// The form page's checks at its foot, which show the palette and the property grid, and its
// "Save as" button in its header.
inline constexpr POINT kToolboxCheck{280, 1003};
inline constexpr POINT kPropertyCheck{468, 1003};
inline constexpr POINT kSaveAsButton{475, 77};
// The palette's "static" tool, the third of the first group, open at start.
inline constexpr POINT kStaticTool{26, 144};
// The control tree's body root, and the empty space below its two roots.
inline constexpr POINT kBodyRoot{280, 128};
inline constexpr POINT kBelowRoots{300, 200};
// The property grid's value column ends where its vertical bar begins, the bar standing at
// the window's right edge.
inline constexpr int kGridValuesRight = kWindowFrameLeft - kPaneBarWidth;
// Its left edge, the pane being as wide as the longest size mode caption needs.
inline constexpr int kGridValuesLeft = 1122;
// The property grid's cells: the name's value right of its text, the width field's arrow,
// which opens its list, and the values' texts left of the size fields' arrows.
inline constexpr POINT kNameValue{kGridValuesRight - 12, 234};
inline constexpr POINT kWidthArrow{kGridValuesRight - 6, 145};
inline constexpr RECT kGridValues{kGridValuesLeft, 125, kGridValuesRight - 12, 230};
// "Fill" is the seventh of the 17 modes in the width's open list.
inline constexpr int kFillIndex = 6;
inline constexpr int kModeCount = 17;
// Where the file dialog shows its parts, in its client area: the "Documents" node of its
// folder tree, the file name's field and its first button (Save or Open).
inline constexpr POINT kDialogDocuments{95, 96};
inline constexpr POINT kDialogFileName{440, 460};
inline constexpr POINT kDialogOk{606, 460};

// The one host of the test program.
FormBuilderTestHost& Host();
// The data library beside the program, on the host's platform and resources; null when it
// did not load.
IQXVData* DataFactory();
// Writes the entries into the root's store as the designer defines it: (id, parent, name, type).
void StoreEntries(const std::vector<std::vector<std::string>>& entries);
// A fresh root whose store holds the folder "Alpha" and then the form "Gamma" at the top level,
// their ids made of the letter; answers the path of the form's files without their suffix,
// empty when the store could not be written.
std::wstring FreshRootWithAForm(char letter);

// Polls until the condition holds; false when the limit passed first. The limit only stops a
// hang: a dialog opens or closes within a few seconds on a loaded two-core machine under Wine,
// and 120 s is more than 20 times that.
bool PollUntil(const std::function<bool()>& condition);
// Another visible top-level window of this process than the main one; null when none shows.
HWND FindOtherWindow(HWND main);
// The same, once it shows.
HWND WaitForOtherWindow(HWND main);
// The designer's open drop-down list, a window of its own, in the main window's client
// coordinates; empty when none shows.
RECT OpenListRect(HWND main);

// Presses the first point of the folder tree's rows (below the pane's band, left of its bar)
// that shows the colour, with the pointer away from the rows first; false when none does.
// The window is captured under the name, after a repaint; without a name it is read as it
// shows, as a run that checks what the window presents needs.
bool ClickRowShowing(HWND window, const char* captureName, uint32_t colour);
// Chooses the first row in the plain row fill: the form, when the folder is chosen at start.
bool ClickPlainRow(HWND window, const char* captureName);
// The folder's row chosen, which leaves the form page and saves the form: its picture (a
// press on its title edits the title).
bool ClickFolderRow(HWND window, const char* captureName);

// The screen over the window's client area as it shows, without asking the window to draw
// again, saved under the name: an open list is a window of its own, which the window's own
// drawing does not hold, and what a step left undrawn shows as it is.
std::vector<uint32_t> CaptureScreenOf(HWND window, const char* name, int width, int height);
// Opens the list by its arrow and chooses the item at the position among the count; false
// when no list opened.
bool ChooseListItem(HWND window, POINT arrow, int item, int count);
// Opens a size mode list by its arrow and chooses the mode at the position.
inline bool ChooseMode(HWND window, POINT arrow, int item)
{
    return ChooseListItem(window, arrow, item, kModeCount);
}
// Posts the key's press and release; the window takes them in order with what follows.
void PostKey(HWND window, WPARAM key, LPARAM scanBits);
void PressReturn(HWND window);
// The field under the point takes the focus and the text in place of what it held, and
// Return commits it.
void ReplaceFieldText(HWND window, POINT field, const char* text);

// The file's bytes; empty when it cannot be read.
std::vector<char> FileBytes(const std::wstring& path);
// How many pixels of the area have the colour, as CountColour counts them.
int CountIn(const std::vector<uint32_t>& pixels, int width, const RECT& area, uint32_t colour);
// Whether the pixel is of text drawn dark on a light ground.
bool IsDark(uint32_t pixel);
// The area's pixels of text drawn dark on a light ground.
int CountDark(const std::vector<uint32_t>& pixels, int width, const RECT& area);

} // namespace designer_steps
