/*
 * Runs an OpenGL rendering context on a window's own device context and offers plain, gradient and
 * bitmap fills to the owner. AttachWindow must succeed before Paint can do anything. Paint makes
 * the context current, resets the matrices, records the paint size and calls the owner, whose
 * fills convert window pixels with that size; the buffer swap then shows the result. The fills
 * therefore belong inside the notifier's paint call.
 */
#include "platform_win32/win32/surface/CQXVSurfaceOpenGL.h"

#include <GL/gl.h>

#include "GP/IGPBitmap.h"
#include "GP/IGPWindowNotifier.h"
#include "common/graphics/CGPRectList.h"
#include "platform_win32/win32/surface/GPPaintRecord.h"
#include "platform_win32/windows/QXVDeviceCoordinates.h"

#ifndef GL_BGRA_EXT
// Defined here only for headers that lack it.
#define GL_BGRA_EXT 0x80E1
#endif

namespace {

// Maps each byte to 0..1: 0x800000FF becomes red 1.0, green and blue 0, and alpha 128 / 255, about
// 0.5.
void SetColor(uint32_t color)
{
    ::glColor4f(static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                static_cast<float>((color >> 24) & 0xFF) / 255.0f);
}

} // namespace

CQXVSurfaceOpenGL::~CQXVSurfaceOpenGL()
{
    DetachWindow();
}

void CQXVSurfaceOpenGL::AttachWindow(HWND window)
{
    // Attaching again first gives up the earlier context and device context.
    DetachWindow();
    HDC dc = ::GetDC(window);
    if (dc == nullptr)
        return;
    // This is the class's own window handle; the base's private member of the same name is the
    // IGPWindow that GetWindow answers.
    m_window = window;
    SetDC(dc);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 32;
    format.iLayerType = PFD_MAIN_PLANE;
    // The descriptor is a wish: ChoosePixelFormat answers the nearest format. If any step fails
    // the device context is kept but m_context stays null, and Paint gives up early.
    int chosen = ::ChoosePixelFormat(dc, &format);
    if (chosen != 0 && ::SetPixelFormat(dc, chosen, &format))
        m_context = ::wglCreateContext(dc);
}

void CQXVSurfaceOpenGL::DetachWindow()
{
    // The rendering context goes before the device context it was made on, and m_window is cleared
    // last because ReleaseDC needs it. A second call finds both null and does nothing, so the
    // destructor may follow an explicit detach.
    if (m_context != nullptr) {
        ::wglMakeCurrent(nullptr, nullptr);
        ::wglDeleteContext(m_context);
        m_context = nullptr;
    }
    if (GetDC() != nullptr)
        ::ReleaseDC(m_window, GetDC());
    SetDC(nullptr);
    m_window = nullptr;
}

bool CQXVSurfaceOpenGL::Paint(const CGPRect& rect, HDC, IGPWindowNotifier* notifier,
                              const GPPaintRecord* record)
{
    m_paintRect = rect;
    if (m_context == nullptr || !::wglMakeCurrent(GetDC(), m_context))
        return false;
    ::glDisable(GL_DEPTH_TEST);
    ::glShadeModel(GL_SMOOTH);
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadIdentity();
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadIdentity();
    m_paintRect.MoveTo(0, 0);
    ::glViewport(0, 0, m_paintRect.Width(), m_paintRect.Height());
    // The paint value is this object's address as a CQXVSurfaceOpenGL; as the class has two bases,
    // a receiver must cast it back to exactly this type.
    if (notifier != nullptr)
        notifier->OnPaint(GetWindow(), reinterpret_cast<uintptr_t>(this),
                          record != nullptr ? record->monitor : CGPRect(), m_paintRect);
    ::SwapBuffers(::wglGetCurrentDC());
    return false;
}

void CQXVSurfaceOpenGL::DrawPixels(IGPBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->GetPixels() == nullptr)
        return;
    ::glDrawPixels(bitmap->GetWidth(), bitmap->GetHeight(), GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                   bitmap->GetPixels());
}

void CQXVSurfaceOpenGL::DrawBitmap2(IGPBitmap* bitmap, int, int, int, int, bool)
{
    DrawPixels(bitmap);
}

void CQXVSurfaceOpenGL::DrawBitmap1(IGPBitmap* bitmap, int, int, bool)
{
    DrawPixels(bitmap);
}

void CQXVSurfaceOpenGL::Vertex(int x, int y)
{
    ::glVertex2f(ToDeviceX(x, m_paintRect.Width()), ToDeviceY(y, m_paintRect.Height()));
}

void CQXVSurfaceOpenGL::FillRectColor(const CGPRect& rect, uint32_t color)
{
    if (m_paintRect.IsEmpty())
        return;
    SetColor(color);
    ::glBegin(GL_QUAD_STRIP);
    // A quad strip takes its corners in pairs, edge by edge: 10, 20, 30, 40 gives (10,20),
    // (30,20), then (10,40), (30,40). Going round the outline instead would twist the quad.
    Vertex(rect.left, rect.top);
    Vertex(rect.right, rect.top);
    Vertex(rect.left, rect.bottom);
    Vertex(rect.right, rect.bottom);
    ::glEnd();
}

void CQXVSurfaceOpenGL::FillRectListColor(const CGPRectList& rects, uint32_t color)
{
    for (const CGPRectList::Node* node = rects.GetHead(); node != nullptr; node = node->next)
        FillRectColor(node->rect, color);
}

void CQXVSurfaceOpenGL::FillRectGradient(const CGPRect& rect, uint32_t color1, uint32_t color2,
                                         bool horizontal)
{
    if (m_paintRect.IsEmpty())
        return;
    ::glBegin(GL_QUAD_STRIP);
    // The first pair of corners carries color1 and the second color2; the smooth shading set in
    // Paint blends between them. Horizontal pairs are the left and right edges, otherwise the top
    // and bottom ones.
    SetColor(color1);
    Vertex(rect.left, rect.top);
    if (horizontal)
        Vertex(rect.left, rect.bottom);
    else
        Vertex(rect.right, rect.top);
    SetColor(color2);
    if (horizontal)
        Vertex(rect.right, rect.top);
    else
        Vertex(rect.left, rect.bottom);
    Vertex(rect.right, rect.bottom);
    ::glEnd();
}

void CQXVSurfaceOpenGL::DrawPixelsAt(IGPBitmap* bitmap, const CGPRect& rect)
{
    if (bitmap == nullptr || m_paintRect.IsEmpty())
        return;
    ::glRasterPos2f(ToDeviceX(rect.left, m_paintRect.Width()), ToDeviceY(rect.bottom, m_paintRect.Height()));
    DrawPixels(bitmap);
}
