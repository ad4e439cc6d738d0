/*
 * Checks four small Win32 helpers against tables of cases: which texts may be handed to the shell,
 * where a plugin's DLL path may lead, how a UTC time becomes a local one, and how a unique
 * identifier is written out. In the shell and plugin tables a null expected text stands for a
 * refusal, and a refusal must also leave the caller's output as it was. The tests share no state,
 * so their order does not matter.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform_win32/services/QXVPluginPath.h"
#include "platform_win32/services/QXVShellTarget.h"
#include "platform_win32/services/QXVTimeOfDay.h"
#include "platform_win32/services/QXVUniqueId.h"

namespace {

TEST(QXVShellTargetTest, PassesOnlyLinksAndDocuments)
{
    struct Case
    {
        const char* name;
        int kind;
        const char* text;
        const char* expected; // null: refused
    };
    // Kind 0 passes a text on as it stands; kind 1 puts mailto: in front unless it is already
    // there in either case; kind 2 is refused whatever the text. Program names are judged without
    // regard to case, and a trailing dot does not help, because Windows drops it when it opens the
    // file: "run.exe." would start run.exe. A colon inside a file name selects a stream of that
    // file, so the extension before it proves nothing.
    const Case cases[] = {
        {"web link", 0, "https://example.com/a?b", "https://example.com/a?b"},
        {"plain web link", 0, "HTTP://example.com", "HTTP://example.com"},
        {"mail link", 0, "mailto:a@b.c", "mailto:a@b.c"},
        {"document", 0, "C:\\docs\\report.pdf", "C:\\docs\\report.pdf"},
        {"file without extension", 0, "notes", "notes"},
        {"mail address", 1, "a@b.c", "mailto:a@b.c"},
        {"mail address with prefix in capitals", 1, "MAILTO:a@b.c", "MAILTO:a@b.c"},
        {"program", 0, "C:\\tools\\run.exe", nullptr},
        {"program in capitals", 0, "RUN.EXE", nullptr},
        {"program with trailing dot", 0, "run.exe.", nullptr},
        {"script", 0, "x.vbs", nullptr},
        {"shortcut", 0, "x.lnk", nullptr},
        {"stream of a file", 0, "doc.txt:hidden.exe", nullptr},
        {"file scheme", 0, "file:///C:/x.txt", nullptr},
        {"script scheme", 0, "javascript:alert(1)", nullptr},
        {"other scheme", 0, "ms-settings:display", nullptr},
        {"control character", 0, "https://a\n.com", nullptr},
        {"unknown kind", 2, "https://example.com", nullptr},
        {"empty", 0, "", nullptr},
        {"null", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker tells a refusal that leaves the output alone from one that clears or half
        // fills it.
        std::string target = "untouched";
        bool allowed = MakeShellTarget(c.kind, c.text, target);
        EXPECT_EQ(allowed, c.expected != nullptr);
        EXPECT_EQ(target, c.expected != nullptr ? c.expected : "untouched");
    }
}

TEST(QXVPluginPathTest, StaysUnderTheHomeFolder)
{
    struct Case
    {
        const char* name;
        const char* prefix;
        const char* plugin;
        const char* expected; // null: refused
    };
    // A path is the home folder, the prefix, the name and ".dll" joined as they stand, so the
    // slash that ends "/plugins/" survives while its single leading one goes. Separators belong in
    // the prefix only, and ".." is refused where it would climb to a parent; inside a name such as
    // "a..b" it is just two characters.
    const Case cases[] = {
        {"plain", "", "designer", "C:\\app\\designer.dll"},
        {"null prefix", nullptr, "designer", "C:\\app\\designer.dll"},
        {"folder prefix", "plugins\\", "designer", "C:\\app\\plugins\\designer.dll"},
        {"leading slash dropped", "/plugins/", "designer", "C:\\app\\plugins/designer.dll"},
        {"parent in name", "", "..\\x", nullptr},
        {"separator in name", "", "a/b", nullptr},
        {"absolute name", "", "C:\\x", nullptr},
        {"parent in prefix", "plugins\\..\\..\\", "x", nullptr},
        {"two leading separators", "\\\\server\\", "x", nullptr},
        {"drive prefix", "D:\\", "x", nullptr},
        {"empty name", "", "", nullptr},
        {"name with dots", "", "a..b", "C:\\app\\a..b.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "untouched";
        bool made = MakePluginPath("C:\\app\\", c.prefix, c.plugin, path);
        EXPECT_EQ(made, c.expected != nullptr);
        EXPECT_EQ(path, c.expected != nullptr ? c.expected : "untouched");
    }
    // Without a home folder there is nothing to stay under, so even a harmless name is refused.
    std::string path;
    EXPECT_FALSE(MakePluginPath(nullptr, "", "x", path));
}

TEST(QXVTimeOfDayTest, WrapsAndKeepsHalfHours)
{
    struct Case
    {
        const char* name;
        int utcHour, utcMinute, bias;
        int hour, minute;
    };
    // The bias follows the Windows convention, UTC minus local time in minutes, so it is
    // subtracted and the result wrapped into one day of 1440 minutes. Bias 300 at 01:00 gives 60 -
    // 300 = -240, which wraps to 1200, or 20:00; bias -60 at 23:30 gives 1410 + 60 = 1470, which
    // wraps to 30, or 00:30.
    const Case cases[] = {
        {"east of UTC", 1, 0, -480, 9, 0},
        {"west of UTC wraps back", 1, 0, 300, 20, 0},
        {"half-hour zone", 1, 0, -330, 6, 30},
        {"wraps forward past midnight", 23, 30, -60, 0, 30},
        {"UTC", 12, 5, 0, 12, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No valid hour or minute is -1, so an output that is never written fails the check.
        int32_t hour = -1, minute = -1;
        LocalTimeOfDay(c.utcHour, c.utcMinute, c.bias, &hour, &minute);
        EXPECT_EQ(hour, c.hour);
        EXPECT_EQ(minute, c.minute);
    }
}

TEST(QXVUniqueIdTest, FormatsEachForm)
{
    uint8_t uuid[16];
    // The first byte has two different digits, which makes the digit order visible: it comes out
    // as "F1", where high digit first would give "1F".
    for (int i = 0; i < 16; ++i)
        uuid[i] = static_cast<uint8_t>(i == 0 ? 0x1F : i);
    char buffer[40];
    ASSERT_EQ(FormatUniqueId(UniqueIdForm::Hex, uuid, 0, buffer, sizeof buffer), buffer);
    // The lengths follow from the 128 bits of the identifier, without padding: 4 bits a character
    // make 32, 6 bits make 22 (21.3 rounded up) and 5 bits make 26 (25.6 rounded up).
    EXPECT_EQ(std::strlen(buffer), 32u);
    EXPECT_EQ(std::string(buffer, 2), "F1"); // low nibble first
    ASSERT_NE(FormatUniqueId(UniqueIdForm::Base64, uuid, 0, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(std::strlen(buffer), 22u);
    ASSERT_NE(FormatUniqueId(UniqueIdForm::Base32, uuid, 0, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(std::strlen(buffer), 26u);

    // Without identifier bytes the number is written into a fallback text instead, and the form
    // still matters: Base32 gets a shorter ending than Hex.
    ASSERT_NE(FormatUniqueId(UniqueIdForm::Hex, nullptr, 42, buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "rand42@qxvsoft.com");
    ASSERT_NE(FormatUniqueId(UniqueIdForm::Base32, nullptr, 42, buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "rand42@qxvsoft");
}

TEST(QXVUniqueIdTest, SmallBuffersGetNothing)
{
    struct Case
    {
        const char* name;
        UniqueIdForm form;
        const uint8_t* uuid;
        uint32_t size;
    };
    const uint8_t uuid[16] = {};
    // The terminator needs a byte of its own, so 32 Hex digits do not fit in 32 bytes, nor 22
    // Base64 characters in 22. The fallback text for the number 7 has 17 characters and cannot go
    // into 10 bytes.
    const Case cases[] = {
        {"hex without room for the terminator", UniqueIdForm::Hex, uuid, 32},
        {"base64 without room for the terminator", UniqueIdForm::Base64, uuid, 22},
        {"base32 in a 22-byte buffer", UniqueIdForm::Base32, uuid, 22},
        {"fallback text too long", UniqueIdForm::Hex, nullptr, 10},
        {"no room at all", UniqueIdForm::Hex, uuid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The array is larger than any size passed in, so a write beyond the stated size lands on
        // a 'Z' and is noticed instead of damaging the stack.
        char buffer[40];
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(FormatUniqueId(c.form, c.uuid, 7, buffer, c.size), nullptr);
        // The whole array is compared, so a text cut short to fit counts as a failure too.
        for (char b : buffer)
            ASSERT_EQ(b, 'Z');
    }
}

} // namespace
