#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/root/CLKLayoutRooter.h"

class CQXVWindowImpl;

// A real platform window showing a window root's tree on white paper, for widgets that draw
// no background of their own: the owner fills the area white, then arranges and draws the
// root, as the window's activity does. Shown without activation at (60,60) and pumped until
// painted; the destructor closes the root and destroys the window. Only the paint message
// lays the paper: a widget's own redraw clears its rectangle and draws the tree alone, so
// a tree that redraws itself needs an opaque background widget of its own.
class PaperWindow
{
public:
    PaperWindow(CLKLayoutRooter* root, int32_t width, int32_t height);
    ~PaperWindow();
    PaperWindow(const PaperWindow&) = delete;
    PaperWindow& operator=(const PaperWindow&) = delete;

    // The client area's pixels.
    std::vector<uint32_t> Capture() const;
    // The whole client area painted again through the window's paint message.
    void Repaint() const;

private:
    RefPtr<CLKLayoutRooter> m_root;
    RecordingOwner m_owner;
    CGPBrush m_paper{0xFFFFFFFF};
    CQXVWindowImpl* m_window = nullptr;
    int32_t m_width;
    int32_t m_height;
};
