/*
 * Draws a string once on a GDI memory surface and turns the box of pixels that differ from white
 * into text rows.
 */
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include "gui/controls/win32/WordInOneRun.h"

#include <algorithm>

namespace {

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 60;
constexpr uint32_t kWhite = 0x00FFFFFFu;

} // namespace

std::vector<std::string> InkOfTextInOneRun(const char* text, const CGPFont& font)
{
    GdiMemorySurface surface(kPictureWidth, kPictureHeight);
    surface.Fill(kWhite);
    surface.Front().OutputText(10, kPictureHeight / 2, text, &font);
    const CGPRect ink = surface.BoundsNot(kWhite);
    std::vector<std::string> box;
    for (int y = ink.top; y < ink.bottom; ++y) {
        std::string row;
        // The top byte is masked off first, so whatever it holds cannot turn white ground into
        // ink.
        for (int x = ink.left; x < ink.right; ++x)
            row += (surface.Pixel(x, y) & 0x00FFFFFFu) == kWhite ? '.' : '#';
        box.push_back(row);
    }
    return box;
}
