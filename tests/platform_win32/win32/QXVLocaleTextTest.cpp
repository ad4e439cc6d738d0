/*
 * Checks the conversion of text between UTF-8 and the code page of a named locale, in both
 * directions, and the lookup of that code page. A converter answers text that the caller frees
 * with FreeAndNull, or null for an unknown locale or a null argument.
 */
#include "platform_win32/win32/QXVLocaleText.h"

#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/text/LQText.h"

namespace {

TEST(QXVLocaleTextTest, ConvertsWithTheLocalesCodePage)
{
    // Three bytes a character in UTF-8 become two in code page 936, so 6 bytes turn into 4.
    const char* chinese = "\xe4\xb8\xad\xe6\x96\x87"; // two characters
    char* local = Utf8ToLocaleText(chinese, "chs");
    ASSERT_NE(local, nullptr);
    EXPECT_STREQ(local, "\xd6\xd0\xce\xc4");
    char* back = LocaleTextToUtf8(local, "chs");
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, chinese);
    FreeAndNull(local);
    FreeAndNull(back);
}

TEST(QXVLocaleTextTest, LeavesTheCLocaleAlone)
{
    std::string before = std::setlocale(LC_ALL, nullptr);
    char* text = Utf8ToLocaleText("abc", "chs");
    EXPECT_STREQ(text, "abc");
    FreeAndNull(text);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}

TEST(QXVLocaleTextTest, RefusesUnknownLocalesAndNulls)
{
    EXPECT_EQ(Utf8ToLocaleText("abc", "nosuch"), nullptr);
    EXPECT_EQ(Utf8ToLocaleText(nullptr, "chs"), nullptr);
    EXPECT_EQ(LocaleTextToUtf8("abc", nullptr), nullptr);
    struct Case
    {
        const char* name;
        int codePage;
    };
    // Names match without regard to case; a dot and digits give the number itself, and anything
    // else here gives -1.
    const Case cases[] = {{"chs", 936}, {"CHS", 936}, {".1251", 1251}, {".x", -1}, {".", -1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocaleCodePage(c.name), c.codePage);
    }
}

} // namespace
