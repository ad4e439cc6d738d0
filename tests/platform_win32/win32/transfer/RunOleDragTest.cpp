#include "platform_win32/win32/transfer/RunOleDrag.h"

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "GP/IGPDragSourceCallback.h"
#include "common/object/MakeRef.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "platform_win32/win32/transfer/CQXVDropTarget.h"
#include "platform_win32/win32/transfer/TransferDoubles.h"

#include <gtest/gtest.h>

namespace {

// Records how the drag ended.
class EndRecorder final : public IGPDragSourceCallback
{
public:
    void OnDropped(IBDDragData* data, uint32_t effect) override { ends.push_back({"dropped", data, effect}); }
    void OnCancelled(IBDDragData* data, uint32_t effect) override
    {
        ends.push_back({"cancelled", data, effect});
    }
    void GiveFeedback(IBDDragData*, uint32_t, CGPCursor*) override {}

    struct End
    {
        std::string how;
        IBDDragData* data;
        uint32_t effect;
    };
    std::vector<End> ends;
};

void SendMouse(DWORD flags, int x, int y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

// Dispatches the thread's messages until the condition holds or the limit passed. The
// limit only stops a hang: a drag case takes about 5 s on a loaded two-core machine under
// Wine, and 120 s is more than 20 times that.
template <typename Condition> bool PumpUntil(Condition condition)
{
    for (int waited = 0; waited < 120000; waited += 10) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        if (condition())
            return true;
        ::Sleep(10);
    }
    return false;
}

// Two visible pop-up windows side by side; B is a drop target whose owner answers copy.
class TwoWindowDragTest : public ::testing::Test
{
protected:
    TwoWindowDragTest()
    {
        EnsureOle();
        m_source = MakeWindow(40);
        m_sink = MakeWindow(300);
        m_owner.effect = DROPEFFECT_COPY;
        m_registered = m_target.Register(m_sink);
        ::SetForegroundWindow(m_source); // keys reach the thread that runs the drag
        m_data->AddText("moved", BDTextKind::Unicode);
    }
    ~TwoWindowDragTest() override
    {
        m_target.Revoke();
        ::DestroyWindow(m_sink);
        ::DestroyWindow(m_source);
    }

    // A plain class: static controls are transparent to the hit tests that find the
    // window under the pointer.
    static const wchar_t* WindowClass()
    {
        static const ATOM atom = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = ::DefWindowProcW;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"qxv drag test window";
            return ::RegisterClassW(&windowClass);
        }();
        return reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(atom));
    }

    static HWND MakeWindow(int left)
    {
        HWND window = ::CreateWindowExW(WS_EX_TOPMOST, WindowClass(), L"", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                        left, 40, 160, 160, nullptr, nullptr, nullptr, nullptr);
        ::UpdateWindow(window);
        return window;
    }

    // Presses the left button over A, then runs the drag while another thread moves the
    // pointer to B in steps and ends with finish.
    void Drag(void (*finish)())
    {
        SendMouse(0, 120, 120);
        SendMouse(MOUSEEVENTF_LEFTDOWN, 120, 120);
        // The drag goes on only while the system sees the button down.
        ASSERT_TRUE(PumpUntil([] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }));
        HANDLE ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread pointer([finish, ended] {
            ::Sleep(300);
            for (int x = 130; x <= 380; x += 25) {
                SendMouse(0, x, 120);
                ::Sleep(60);
            }
            ::Sleep(200);
            finish();
            // Should the finish go unseen, the release ends the drag all the same; the test
            // then fails on how it ended rather than hanging. Only a watchdog, as PumpUntil's
            // limit is.
            if (::WaitForSingleObject(ended, 120000) != WAIT_OBJECT_0)
                SendMouse(MOUSEEVENTF_LEFTUP, 380, 120);
        });
        RunOleDrag(m_data.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &m_callback, nullptr, nullptr);
        ::SetEvent(ended);
        pointer.join();
        ::CloseHandle(ended);
        SendMouse(MOUSEEVENTF_LEFTUP, 380, 120); // in case the drag ended without it
        PumpUntil([] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; });
    }

    std::vector<uint8_t> Phases() const
    {
        std::vector<uint8_t> phases;
        for (const DragRecorder::Heard& heard : m_owner.heard)
            if (phases.empty() || phases.back() != heard.phase)
                phases.push_back(heard.phase);
        return phases;
    }

    HWND m_source;
    HWND m_sink;
    NullWindow m_window;
    DragRecorder m_owner;
    CQXVDropTarget m_target{&m_window, &m_owner, nullptr, nullptr};
    bool m_registered;
    RefPtr<CLQBDDragData> m_data = MakeRef<CLQBDDragData>(0u);
    EndRecorder m_callback;
};

TEST_F(TwoWindowDragTest, DropOnTheOtherWindow)
{
    ASSERT_TRUE(m_registered);
    Drag([] { SendMouse(MOUSEEVENTF_LEFTUP, 380, 120); });
    EXPECT_EQ(Phases(),
              (std::vector<uint8_t>{GPDragRecord::kEnter, GPDragRecord::kOver, GPDragRecord::kDrop}));
    ASSERT_FALSE(m_owner.heard.empty());
    EXPECT_EQ(m_owner.heard.front().button, 1);
    EXPECT_EQ(m_owner.heard.back().texts, std::vector<std::string>{"moved"});
    EXPECT_EQ(m_owner.heard.back().point.x, 380 - 300 - 1); // client coordinates inside the border
    ASSERT_EQ(m_callback.ends.size(), 1u);
    EXPECT_EQ(m_callback.ends[0].how, "dropped");
    EXPECT_EQ(m_callback.ends[0].data, m_data.Get());
    EXPECT_EQ(m_callback.ends[0].effect, static_cast<uint32_t>(DROPEFFECT_COPY));
    // The data object and the drop source went with the drag: their references to the data
    // with them.
    m_data->AddRef();
    EXPECT_EQ(m_data->Release(), 1);
}

TEST_F(TwoWindowDragTest, EscapeCancels)
{
    ASSERT_TRUE(m_registered);
    Drag([] {
        SendKey(VK_ESCAPE, 0);
        SendKey(VK_ESCAPE, KEYEVENTF_KEYUP);
    });
    EXPECT_EQ(Phases(),
              (std::vector<uint8_t>{GPDragRecord::kEnter, GPDragRecord::kOver, GPDragRecord::kLeave}));
    ASSERT_EQ(m_callback.ends.size(), 1u);
    EXPECT_EQ(m_callback.ends[0].how, "cancelled");
}

} // namespace
