/*
 * Checks how SplitPath cuts a path into a folder and a file name. Both come back as separately
 * allocated strings that the caller must free, and the folder can be given spare room so that
 * another name can be appended in place.
 */
#include "common/text/LQPath.h"

#include <gtest/gtest.h>

#include "common/text/LQText.h"

namespace {

// Owns the two strings of one SplitPath call and frees them at the end of the scope, also when an
// ASSERT leaves the test early. Each case makes a new one, because nothing frees the old strings
// before another call.
struct Split
{
    char* folder = nullptr;
    char* name = nullptr;
    ~Split()
    {
        FreeAndNull(folder);
        FreeAndNull(name);
    }
};

TEST(SplitPathTest, CutsAtTheLastSeparatorAfterTheFirstCharacter)
{
    struct Case
    {
        const char* name;
        const char* path;
        PathSeparator separator;
        const char* folder;
        const char* file; // null: no name
    };
    // Without a usable separator the whole path becomes the folder and the name stays null. A
    // trailing separator does cut, so there the name is empty instead. In "/x/y" the slash at
    // index 0 is passed over and the one at index 2 cuts.
    const Case cases[] = {
        {"backslash kept", "C:\\db\\forms.qxvdb", PathSeparator::Keep, "C:\\db\\", "forms.qxvdb"},
        {"backslash dropped", "C:\\db\\forms.qxvdb", PathSeparator::Drop, "C:\\db", "forms.qxvdb"},
        {"slash", "a/b\\c/d.txt", PathSeparator::Keep, "a/b\\c/", "d.txt"},
        {"trailing separator", "C:\\db\\", PathSeparator::Drop, "C:\\db", ""},
        {"no separator", "forms.qxvdb", PathSeparator::Keep, "forms.qxvdb", nullptr},
        {"only a leading separator", "\\forms", PathSeparator::Keep, "\\forms", nullptr},
        {"leading and inner", "/x/y", PathSeparator::Drop, "/x", "y"},
        {"empty", "", PathSeparator::Keep, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Split split;
        ASSERT_TRUE(SplitPath(c.path, &split.folder, &split.name, 0, c.separator));
        EXPECT_STREQ(split.folder, c.folder);
        EXPECT_STREQ(split.name, c.file);
    }
}

TEST(SplitPathTest, TheFolderHasZeroedRoomToAppend)
{
    Split split;
    // The folder "C:\\db\\" has 6 characters and the path 17, so the block must hold 17 + 1024 + 1
    // bytes. Leaving out the name must not change that.
    ASSERT_TRUE(SplitPath("C:\\db\\forms.qxvdb", &split.folder, nullptr, 1024, PathSeparator::Keep));
    // Room for the whole path and the extra bytes, all zero past the cut.
    for (int i = 6; i < 17 + 1024 + 1; ++i)
        ASSERT_EQ(split.folder[i], '\0') << i;
    StrCat("TForm.tab", split.folder);
    EXPECT_STREQ(split.folder, "C:\\db\\TForm.tab");
}

TEST(SplitPathTest, EitherOutMayBeLeftOut)
{
    Split split;
    ASSERT_TRUE(SplitPath("a\\b", nullptr, &split.name, 0, PathSeparator::Keep));
    EXPECT_STREQ(split.name, "b");
    ASSERT_TRUE(SplitPath("a\\b", nullptr, nullptr, 0, PathSeparator::Keep));
}

TEST(SplitPathTest, RefusesNullPathAndNegativeRoom)
{
    // Both outs start at this local character, so a null afterwards can only come from SplitPath.
    // Plain pointers are used instead of Split, whose destructor would try to free it.
    char sentinel = 'x';
    const char* paths[] = {nullptr, "a\\b"};
    const int extras[] = {0, -1};
    // Pass 0 pairs the null path with room 0, pass 1 a good path with room -1, so each refusal has
    // a single cause.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        char* folder = &sentinel;
        char* name = &sentinel;
        EXPECT_FALSE(SplitPath(paths[i], &folder, &name, extras[i], PathSeparator::Keep));
        EXPECT_EQ(folder, nullptr);
        EXPECT_EQ(name, nullptr);
    }
}

} // namespace
