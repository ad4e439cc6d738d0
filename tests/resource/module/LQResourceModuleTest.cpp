/*
 * Checks the creation of files of a given size and the platform services that answer when no
 * manager is current. File creation goes through the shared platform's file system, so the test
 * sets that pointer and clears it again.
 */
#include "resource/module/LQResourceModule.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "common/runtime/LQPlatformHolder.h"
#include "resource/support/TestFileSystem.h"

TEST(LQResourceModuleTest, CreateFileWithSizeEndsOnAZeroByte)
{
    TestFileSystem files;
    SharedResourcePlatform().files = &files;
    struct Case
    {
        const char* name;
        int64_t size;
        size_t expected;
    };
    // All sizes use one path, so the drop from 1024 to 1 also shows that old contents do not
    // remain. Size 0 still gives one byte.
    const Case cases[] = {{"1024", 1024, 1024}, {"one", 1, 1}, {"zero", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateFileWithSize("C:/app/made.bin", c.size));
        std::ifstream in(files.Map("C:/app/made.bin"), std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), c.expected);
        EXPECT_EQ(bytes.back(), '\0');
    }
    EXPECT_FALSE(CreateFileWithSize("D:/elsewhere/made.bin", 10)) << "a file that cannot be opened";
    EXPECT_FALSE(CreateFileWithSize(nullptr, 10));
    SharedResourcePlatform().files = nullptr;
    EXPECT_FALSE(CreateFileWithSize("C:/app/made.bin", 10)) << "no file system";
}

TEST(LQResourceModuleTest, PlatformServicesWithoutAManager)
{
    SharedResourcePlatform();
    EXPECT_EQ(GetPlatformDpi(true), 96);
    EXPECT_EQ(GetPlatformAssembler(), nullptr);
    SetGPResource(nullptr);
    EXPECT_EQ(GetResourceRobot("xml"), nullptr);
}
