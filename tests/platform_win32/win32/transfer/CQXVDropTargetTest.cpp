/*
 * Calls the drop target's OLE methods directly on a real window and checks what the window's owner
 * hears. Each call passes through m_target to a DragRecorder, which notes the record and answers
 * with m_owner.effect; that answer comes back through the effect pointer. DragEnter has to come
 * before DragOver and DragLeave, because those two receive no data object and work with the data
 * kept from the enter.
 */
#include "platform_win32/win32/transfer/CQXVDropTarget.h"

#include <vector>

#include "common/object/MakeRef.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "platform_win32/win32/transfer/CQXVDataObject.h"
#include "platform_win32/win32/transfer/DragDataTransfer.h"
#include "platform_win32/win32/transfer/TransferDoubles.h"

#include <gtest/gtest.h>

namespace {

// A popup window whose client area starts at (100, 120) on the screen.
class DropTargetTest : public ::testing::Test
{
protected:
    DropTargetTest()
    {
        // Registering a drop target needs OLE initialised on this thread, so this comes before any
        // test can call Register.
        EnsureOle();
        m_handle = ::CreateWindowExW(0, L"STATIC", L"target", WS_POPUP, 100, 120, 200, 100, nullptr, nullptr,
                                     nullptr, nullptr);
        RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
        data->AddText("dragged", BDTextKind::Unicode);
        m_object = MakeDataObject(data.Get(), nullptr);
    }
    ~DropTargetTest() override
    {
        // Revoking needs a live window, so it precedes DestroyWindow. The target is a plain member
        // that counts no references, so a registration left behind would point at a destroyed
        // object.
        m_target.Revoke();
        ::DestroyWindow(m_handle);
    }

    HWND m_handle;
    NullWindow m_window;
    DragRecorder m_owner;
    // Declared after m_window and m_owner, whose addresses it takes, so it is destroyed before
    // them.
    CQXVDropTarget m_target{&m_window, &m_owner, nullptr, nullptr};
    RefPtr<CQXVDataObject> m_object;
};

TEST_F(DropTargetTest, PhasesReachTheOwnerInClientCoordinates)
{
    ASSERT_TRUE(m_target.Register(m_handle));
    m_owner.effect = DROPEFFECT_COPY;
    // A value no effect has, so the check below passes only if DragEnter writes its answer here.
    DWORD effect = 0xDEADBEEF;
    // Points arrive in screen coordinates: (110, 125) less the client origin (100, 120) gives the
    // (10, 5) of the first expected row.
    EXPECT_EQ(m_target.DragEnter(m_object.Get(), MK_LBUTTON | MK_SHIFT, {110, 125}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    m_owner.effect = DROPEFFECT_MOVE;
    EXPECT_EQ(m_target.DragOver(MK_LBUTTON | MK_CONTROL, {111, 126}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(m_target.DragOver(MK_RBUTTON | MK_ALT, {112, 127}, &effect), S_OK);
    EXPECT_EQ(m_target.Drop(m_object.Get(), MK_MBUTTON, {113, 128}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));

    struct Row
    {
        uint8_t phase;
        uint8_t button;
        uint16_t modifiers;
        int x;
        int y;
    };
    // Buttons come out as 1 for left, 2 for middle and 3 for right. Modifiers are translated too:
    // MK_SHIFT becomes 0x20, MK_CONTROL 0x40 and MK_ALT 0x10.
    const Row expected[] = {
        {0, 1, 0x20, 10, 5},
        {1, 1, 0x40, 11, 6},
        {1, 3, 0x10, 12, 7},
        {3, 2, 0, 13, 8},
    };
    // An assertion that stops the test, since the loop indexes heard by the length of expected.
    ASSERT_EQ(m_owner.heard.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const DragRecorder::Heard& heard = m_owner.heard[i];
        EXPECT_EQ(heard.phase, expected[i].phase);
        EXPECT_EQ(heard.button, expected[i].button);
        EXPECT_EQ(heard.modifiers, expected[i].modifiers);
        EXPECT_EQ(heard.point.x, expected[i].x);
        EXPECT_EQ(heard.point.y, expected[i].y);
        EXPECT_EQ(heard.texts, std::vector<std::string>{"dragged"});
    }
    // Enter and over share the kept data; the drop reads the dropped object anew.
    EXPECT_EQ(m_owner.heard[0].data, m_owner.heard[1].data);
    EXPECT_EQ(m_owner.heard[0].data, m_target.GetKeptData());
    EXPECT_NE(m_owner.heard[3].data, m_target.GetKeptData());
}

TEST_F(DropTargetTest, LeaveTellsNoButtonAndKeepsTheData)
{
    ASSERT_TRUE(m_target.Register(m_handle));
    DWORD effect = 0;
    ASSERT_EQ(m_target.DragEnter(m_object.Get(), MK_LBUTTON, {150, 150}, &effect), S_OK);
    IBDDragData* kept = m_target.GetKeptData();
    EXPECT_EQ(m_target.DragLeave(), S_OK);
    ASSERT_EQ(m_owner.heard.size(), 2u);
    EXPECT_EQ(m_owner.heard[1].phase, GPDragRecord::kLeave);
    EXPECT_EQ(m_owner.heard[1].button, 0);
    EXPECT_EQ(m_owner.heard[1].data, kept);
    // DragLeave is given no point, so the expected one is worked out from the system cursor, less
    // the window's origin. It holds as long as the pointer stays still between the two reads.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    EXPECT_EQ(m_owner.heard[1].point.x, cursor.x - 100);
    EXPECT_EQ(m_owner.heard[1].point.y, cursor.y - 120);
    EXPECT_EQ(m_target.GetKeptData(), kept);
}

TEST_F(DropTargetTest, RegistersOnceAndRevokes)
{
    ASSERT_TRUE(m_target.Register(m_handle));
    EXPECT_TRUE(m_target.IsRegistered());
    EXPECT_FALSE(m_target.Register(m_handle));
    CQXVDropTarget other{&m_window, &m_owner, nullptr, nullptr};
    // The failed attempt must leave other unregistered and usable: its Register succeeds below
    // once m_target has let go of the window.
    EXPECT_FALSE(other.Register(m_handle)); // the system keeps one target per window
    m_target.Revoke();
    EXPECT_FALSE(m_target.IsRegistered());
    EXPECT_TRUE(other.Register(m_handle));
    other.Revoke();
    EXPECT_FALSE(m_target.Register(nullptr));
}

TEST_F(DropTargetTest, CountsNothingAndAnswersItsInterfaces)
{
    ExpectInterfaces(&m_target, static_cast<IDropTarget*>(&m_target),
                     {{"unknown", &IID_IUnknown, S_OK},
                      {"drop target", &IID_IDropTarget, S_OK},
                      {"data object", &IID_IDataObject, E_NOINTERFACE}},
                     false);
    // Both calls answer a constant 1, so callers cannot end the target's life by releasing it; its
    // owner decides that.
    EXPECT_EQ(m_target.AddRef(), 1u);
    EXPECT_EQ(m_target.Release(), 1u);
}

} // namespace
