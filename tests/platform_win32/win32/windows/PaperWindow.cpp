/*
 * Builds a popup window around a widget root whose paint callback draws the tree, and takes the
 * window down again in the destructor.
 */
#include "PaperWindow.h"

#include "GP/IGPSurface.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

PaperWindow::PaperWindow(CLKLayoutRooter* root, int32_t width, int32_t height)
    : m_root(root), m_width(width), m_height(height)
{
    // The callback reaches the root and the brush through this, so the object must stay at one
    // address while the window can paint.
    m_owner.onPaint = [this](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        surface->FillRect(area.left, area.top, area.right, area.bottom, &m_paper);
        m_root->Arrange(surface, &area);
        m_root->Draw(surface, &area);
    };
    m_window = MakeWindow(&m_owner, kSurfaceGdi);
    tagQuiCreateParam create;
    create.kind = tagQuiCreateParam::kPopup;
    create.left = 60;
    create.top = 60;
    create.width = width;
    create.height = height;
    m_window->Create(&create, nullptr);
    m_root->SetGPWindow(m_window);
    ::ShowWindow(m_window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_window->GetHwnd());
    PumpFor(150);
}

PaperWindow::~PaperWindow()
{
    // The root closes while its window still exists, and the release comes last because the handle
    // is read from m_window.
    m_root->Close();
    ::DestroyWindow(m_window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(m_window);
}

// Uses the size given to the constructor, not the current client rectangle.
std::vector<uint32_t> PaperWindow::Capture() const
{
    return CaptureClient(m_window->GetHwnd(), m_width, m_height);
}

void PaperWindow::Repaint() const
{
    ::InvalidateRect(m_window->GetHwnd(), nullptr, TRUE);
    ::UpdateWindow(m_window->GetHwnd());
    PumpFor(50);
}
