/*
 * Drives the resource DLL through its exports from loading to unloading, with string lookup in
 * between. It writes a language file to disk, points the manager at that tree, and checks path
 * resolution, text conversion and the result for a missing key. It then checks that a created
 * manager is separate from the shared one, and that the shutdown exports can run before both
 * libraries are freed.
 */
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "QXV/QXVResourceExports.h"
#include "resource/support/ResourceTestData.h"

namespace {

template <typename Function> Function FindResourceExport(HMODULE library, const char* name)
{
    // GetProcAddress yields null for an unknown name, which is why the test asserts all five
    // pointers before using them.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// The real platform's file system: the manager resolves and reads a string file in code
// page 936 under a temporary root, as an application's host would set it up.
TEST(QXVResourceLibraryTest, LoadsAStringFileThroughThePlatform)
{
    HMODULE platformLibrary = ::LoadLibraryW(L"QXVPlatformWin32.dll");
    ASSERT_NE(platformLibrary, nullptr);
    HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
    ASSERT_NE(library, nullptr);
    auto getPlatform = FindResourceExport<GetQXVPlatformWin32Function>(platformLibrary, kGetQXVPlatformWin32);
    auto instance = FindResourceExport<GPResourceInstanceFunction>(library, kGPResourceInstance);
    auto create = FindResourceExport<CreateGPResourceFunction>(library, kCreateGPResource);
    auto release = FindResourceExport<FreeGPResourceFunction>(library, kFreeGPResource);
    auto detach = FindResourceExport<QXVResourceProcessDetachFunction>(library, kQXVResourceProcessDetach);
    ASSERT_TRUE(getPlatform != nullptr && instance != nullptr && create != nullptr && release != nullptr &&
                detach != nullptr);

    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qxv-resource-library";
    std::filesystem::create_directories(root / "Resource" / "Strings" / "lang" / "zh");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager reads it. Binary mode leaves its bytes and line ends unchanged.
    std::ofstream(root / "Resource" / "Strings" / "lang" / "zh" / "strings.txt", std::ios::binary)
        << std::string(k_strings_gbk);

    IGPResource* manager = instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(instance(), manager);
    manager->SetPlatform(getPlatform(), nullptr);
    // Forward slashes and a closing slash, in UTF-8; the resolved path is later searched for the
    // same slash style.
    const std::u8string rootText = root.generic_u8string() + u8"/";
    manager->SetRootFolder(reinterpret_cast<const char*>(rootText.c_str()), nullptr);
    manager->SetLanguage("zh");
    char buffer[kGPResourcePathBuffer] = {};
    const std::string resolved = manager->ResolveStringPath("strings.txt", buffer);
    EXPECT_NE(resolved.find("Resource/Strings/lang/zh/strings.txt"), std::string::npos) << resolved;
    // The expected bytes are UTF-8 although the file is in code page 936, so loading converts
    // them. The value itself contains an equals sign, which must survive parsing.
    EXPECT_STREQ(manager->LoadString("strings.txt", "title", true), "\xe6\xa0\x87\xe9\xa2\x98=\xe4\xba\x8c");
    EXPECT_STREQ(manager->LoadString("strings.txt", "multi", true), "\xe4\xb8\x80\r\n\xe4\xba\x8c");
    // A missing key gives an empty string, not null: EXPECT_STREQ would fail on null.
    EXPECT_STREQ(manager->LoadString("strings.txt", "missing", false), "");

    IGPResource* other = create();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, manager);
    // A result of 0 shows that the caller held the only reference to the created manager.
    EXPECT_EQ(other->Release(), 0);
    release();
    detach();
    // The second call checks that detaching again does no harm while the library is still loaded.
    detach();
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_TRUE(::FreeLibrary(platformLibrary));
    // The error_code overload does not throw, so a failed cleanup cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

} // namespace
