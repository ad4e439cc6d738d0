/*
 * Checks what CreateSurfaceBackend makes for each surface kind and how the software buffer and
 * OpenGL back ends behave once painted. The buffer test paints into a window's DC first, then
 * draws, flushes and reads the screen pixels back. The OpenGL tests set a draw callback on a
 * native window and call Paint; the window's paint handler clears the frame, runs the callback and
 * copies the result into a pixel vector. The callback runs only inside that handler, so a changed
 * drawing needs another Paint call before its pixels can be read.
 */
#include "platform_win32/win32/surface/SurfaceBackends.h"

#include <windows.h>

#include <GL/gl.h>

#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "GP/IGPSurfacePieces.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "platform_win32/win32/support/WindowDouble.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDIPlus.h"
#include "platform_win32/win32/surface/CQXVSurfaceOpenGL.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"
#include "resource/images/CLQImageData.h"

namespace {

TEST(SurfaceBackendsTest, EachKindMakesItsBackEnd)
{
    // Each back end is made with a null window and dies with its statement, so construction and
    // destruction have to work without a native window.
    EXPECT_NE(dynamic_cast<CQXVSurfaceGDIPlus*>(CreateSurfaceBackend(kSurfaceBuffer, nullptr).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CQXVSurfaceOpenGL*>(CreateSurfaceBackend(kSurfaceOpenGL, nullptr).get()), nullptr);
    EXPECT_NE(CreateSurfaceBackend(kSurfaceAuto, nullptr), nullptr) << "auto makes the GDI back end";
    // An unknown kind gives null, unlike the auto kind, which falls back to a real back end.
    EXPECT_EQ(CreateSurfaceBackend(9, nullptr), nullptr);
}

// The software buffer draws nothing itself; its pieces reach the screen on a flush.
TEST(SurfaceBackendsTest, BufferKindShowsPiecesButNoFigures)
{
    TestWindow shown(30, 30);
    WindowDouble live(shown.Get());
    CQXVSurfaceGDIPlus backEnd(&live);
    NotifierDouble notifier;
    {
        WindowDC dc(shown.Get());
        backEnd.Paint(CGPRect(0, 0, 20, 20), dc.Get(), &notifier, nullptr);
    }
    // Blue paper gives the next reading its meaning: a flush that copied nothing would leave
    // 0xFF0000 at (5, 5) instead of 0.
    shown.Fill(RGB(0, 0, 255));
    CGPBrush red(0xFF0000FF);
    backEnd.FillRect(0, 0, 20, 20, &red);
    CGPRect all(0, 0, 20, 20);
    backEnd.Flush(&all, true);
    EXPECT_EQ(shown.PixelAt(5, 5), 0u) << "the cleared buffer shows, not the red fill";
    // The piece spans 2 to 10 on both axes, so it covers the probe at (5, 5) and leaves the one at
    // (15, 15) on untouched buffer.
    CGPRect piece(2, 2, 10, 10);
    backEnd.GetPieces()->OverwritePiece(&piece, 0xFF00FF00);
    backEnd.Flush(&all, true);
    EXPECT_EQ(shown.PixelAt(5, 5), 0x00FF00u) << "the piece shows";
    EXPECT_EQ(shown.PixelAt(15, 15) & 0xFFFFFF, 0u) << "the rest of the buffer";
}

// A native window of the OpenGL kind; the test draws from the owner's paint call, where
// the back end's context is current, and reads the back buffer before the swap.
struct OpenGLWindow
{
    // Declared before the window because MakeWindow takes its address while the members are being
    // initialised.
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceOpenGL);
    std::function<void(CQXVSurfaceOpenGL&)> draw;
    std::vector<uint32_t> pixels;
    int width = 64;
    int height = 48;

    // The paint handler captures this, so the object has to stay at one address for as long as the
    // window can paint.
    OpenGLWindow()
    {
        owner.onPaint = [this](IGPWindow*, uintptr_t value, const CGPRect&) {
            auto* backEnd = reinterpret_cast<CQXVSurfaceOpenGL*>(value);
            ::glClearColor(0, 0, 0, 1);
            ::glClear(GL_COLOR_BUFFER_BIT);
            if (draw)
                draw(*backEnd);
            ::glFinish();
            // One 32-bit entry per pixel matches GL_RGBA with unsigned bytes; four-byte pixels
            // also keep the rows free of padding at OpenGL's default pack alignment.
            pixels.assign(static_cast<size_t>(width * height), 0);
            ::glReadBuffer(GL_BACK);
            ::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        };
        tagQuiCreateParam record;
        record.kind = tagQuiCreateParam::kPopup;
        record.width = width;
        record.height = height;
        window->Create(&record, nullptr);
    }
    ~OpenGLWindow()
    {
        ::DestroyWindow(window->GetHwnd());
        CQXVWindowManager::Get()->ReleaseWindow(window);
    }
    // Paints once; the pixels come bottom row first, red in bits 0-7.
    void Paint()
    {
        // SendMessageW returns only after the window has handled the message, so the vector is
        // filled when Paint returns.
        WindowDC dc(window->GetHwnd());
        ::SendMessageW(window->GetHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), 0);
    }
    // Takes y from the top and flips it to match the stored rows, dropping alpha: At(5, 5) in the
    // 64 x 48 window reads row 42, index 42 * 64 + 5 = 2693.
    uint32_t At(int x, int y) const
    {
        return pixels[static_cast<size_t>((height - 1 - y) * width + x)] & 0xFFFFFF;
    }
};

TEST(SurfaceBackendsTest, OpenGLFillsTheQuadOfTheRectangle)
{
    OpenGLWindow gl;
    gl.draw = [](CQXVSurfaceOpenGL& backEnd) { backEnd.FillRectColor(CGPRect(10, 10, 30, 20), 0xFF0000FF); };
    gl.Paint();
    ASSERT_FALSE(gl.pixels.empty()) << "no OpenGL paint";
    EXPECT_EQ(gl.At(15, 15), 0x0000FFu);
    EXPECT_EQ(gl.At(5, 5), 0u);
    // Same rows as the filled probe but right of the edge at 30, so a quad stretched sideways
    // would fail here.
    EXPECT_EQ(gl.At(35, 15), 0u);
}

TEST(SurfaceBackendsTest, OpenGLBitmapsIgnoreTheirPositionAndPaintAnswersFalse)
{
    OpenGLWindow gl;
    auto image = MakeRef<CLQImageData>(8, 8, 0xFF00FF00);
    // Captured by reference, so the second Paint asks for the bitmap at 50 without a new callback.
    int x = 5;
    gl.draw = [&](CQXVSurfaceOpenGL& backEnd) { backEnd.DrawBitmap1(image.Get(), x, x, false); };
    gl.Paint();
    std::vector<uint32_t> first = gl.pixels;
    x = 50;
    gl.Paint();
    EXPECT_EQ(gl.pixels, first);
    // Without this count, two blank frames would also compare equal and pass.
    EXPECT_NE(std::count(first.begin(), first.end(), 0xFF00FF00u), 0) << "the bitmap was drawn";

    NotifierDouble notifier;
    CQXVSurfaceOpenGL detached(nullptr);
    EXPECT_FALSE(detached.Paint(CGPRect(0, 0, 10, 10), nullptr, &notifier, nullptr));
}

TEST(SurfaceBackendsTest, OpenGLDrawsNothingForAnEmptyPaintRectangle)
{
    OpenGLWindow gl;
    gl.draw = [](CQXVSurfaceOpenGL& backEnd) {
        CGPRect empty;
        backEnd.Paint(empty, nullptr, nullptr, nullptr); // makes the paint rectangle empty
        // The fill asks for the whole window, so a black probe shows that the empty paint
        // rectangle suppressed it.
        backEnd.FillRectColor(CGPRect(0, 0, 64, 48), 0xFFFFFFFF);
    };
    gl.Paint();
    ASSERT_FALSE(gl.pixels.empty());
    EXPECT_EQ(gl.At(10, 10), 0u);
}

} // namespace
