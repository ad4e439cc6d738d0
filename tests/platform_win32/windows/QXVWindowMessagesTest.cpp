/*
 * Checks the pure helpers of the window code: unpacking message arguments, combining key states
 * into modifier bits, and mapping pixels to device coordinates.
 */
#include "platform_win32/windows/QXVWindowMessages.h"

#include <gtest/gtest.h>

#include "platform_win32/windows/QXVDeviceCoordinates.h"
#include "platform_win32/windows/QXVKeyCodes.h"

namespace {

TEST(QXVWindowMessagesTest, DecodesShowAndRelayoutArguments)
{
    struct Case
    {
        const char* name;
        uintptr_t wParam;
        bool modal;
        int command;
    };
    // The low byte is the command and bit 8 the modal flag. 0x201 has bit 9 set but not bit 8, so
    // it is modeless; 0x10105 has bit 8 set and gives command 5.
    constexpr Case kCases[] = {
        {"modal normal", 0x101, true, 1},
        {"modeless maximised", 0x003, false, 3},
        {"other high bits", 0x201, false, 1},
        {"modal flag with more bits", 0x10105, false, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ShowRequest request = DecodeShowRequest(c.wParam);
        EXPECT_EQ(request.modal, c.modal);
        EXPECT_EQ(request.command, c.command);
    }
    EXPECT_TRUE(DecodeLayoutPause(1));
    EXPECT_FALSE(DecodeLayoutPause(0));
    // A value of 2 shows that not every nonzero argument means a pause.
    EXPECT_FALSE(DecodeLayoutPause(2));
}

TEST(QXVWindowMessagesTest, KeyModifiersCombine)
{
    struct Case
    {
        const char* name;
        KeyState state;
        uint32_t expected;
    };
    // The states stand in the order context bit, alt, shift, ctrl. The first two share 0x10, so
    // all four together give 0x70.
    constexpr Case kCases[] = {
        {"none", {false, false, false, false}, 0},       {"context bit", {true, false, false, false}, 0x10},
        {"alt held", {false, true, false, false}, 0x10}, {"shift", {false, false, true, false}, 0x20},
        {"ctrl", {false, false, false, true}, 0x40},     {"all", {true, true, true, true}, 0x70},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyModifiers(c.state), c.expected);
    }
}

// X grows to the right, 50 / 200 * 2 - 1 = -0.5, while Y is flipped so that the top is 1: 1 - 25 /
// 100 * 2 = 0.5.
TEST(QXVWindowMessagesTest, DeviceCoordinatesSpanMinusOneToOne)
{
    EXPECT_FLOAT_EQ(ToDeviceX(0, 200), -1.0f);
    EXPECT_FLOAT_EQ(ToDeviceX(200, 200), 1.0f);
    EXPECT_FLOAT_EQ(ToDeviceX(50, 200), -0.5f);
    EXPECT_FLOAT_EQ(ToDeviceY(0, 100), 1.0f);
    EXPECT_FLOAT_EQ(ToDeviceY(100, 100), -1.0f);
    EXPECT_FLOAT_EQ(ToDeviceY(25, 100), 0.5f);
}

} // namespace
