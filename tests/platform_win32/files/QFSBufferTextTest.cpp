/*
 * Checks that text copied into a fixed buffer arrives whole with its terminator or else leaves an
 * empty string, and that no byte beyond the stated size changes.
 */
#include "platform_win32/files/QFSBufferText.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(QFSBufferTextTest, CopiesWholeOrNothing)
{
    struct Case
    {
        const char* name;
        const char* text;
        uint32_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"fits", "C:\\a", 5, "C:\\a"},
        {"room to spare", "C:\\a", 16, "C:\\a"},
        {"no room for the terminator", "C:\\a", 4, ""},
        {"one byte", "C:\\a", 1, ""},
        {"empty text", "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        // A fill of 'x' makes stray writes visible. The sizes in the table stay within 16, the
        // real length of this buffer.
        std::memset(buffer, 'x', sizeof buffer);
        CopyWholeText(c.text, buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected);
        // Nothing is written past the size given.
        for (uint32_t i = c.size; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], 'x') << "byte " << i;
    }
}

TEST(QFSBufferTextTest, NoBufferNoWrite)
{
    CopyWholeText("text", nullptr, 10);
    char buffer[1] = {'x'};
    CopyWholeText("text", buffer, 0);
    EXPECT_EQ(buffer[0], 'x');
}

} // namespace
