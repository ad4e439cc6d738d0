/*
 * Writes a short RTF file to a temporary folder, loads it through the resource DLL with the
 * platform DLL's object set, and walks the resulting elements. The document holds text, a hex
 * picture and a hex embedded object, and the test compares the text, the picture count and the two
 * data files written on loading. Cleanup deletes the files before their folders, because
 * RemoveDirectoryW only removes empty ones.
 */
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "GP/IGPDocument.h"
#include "GP/IGPResource.h"
#include "QXV/QXVResourceExports.h"

namespace {

template <typename Function> Function FindRtfTestExport(HMODULE library, const char* name)
{
    // The result is null when the library has no such export, so it is asserted before use.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// GetTempPathW ends its path with a backslash, so the name is appended directly. The process id
// keeps runs that overlap in separate folders.
std::string RtfTestTempFolder()
{
    wchar_t wide[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, wide);
    std::string folder;
    for (DWORD index = 0; index < length; ++index)
        folder += static_cast<char>(wide[index]); // Wine's temporary folder is ASCII
    return folder + "qxv-rtf-" + std::to_string(::GetCurrentProcessId());
}

// The temporary folder's paths are ASCII under Wine.
std::wstring WideRtfTestPath(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
}

// A file that cannot be opened reads as an empty string, so a missing data file shows up as a
// failed comparison.
std::string ReadRtfTestFile(const std::string& path)
{
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, count);
        std::fclose(file);
    }
    return bytes;
}

// A document read through the real platform's file system writes its picture and its
// object beside itself, in the folder it makes.
TEST(RtfThroughPlatformTest, WritesDataFilesBesideTheDocument)
{
    HMODULE platformLibrary = ::LoadLibraryW(L"QXVPlatformWin32.dll");
    ASSERT_NE(platformLibrary, nullptr);
    HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
    ASSERT_NE(library, nullptr);
    auto getPlatform = FindRtfTestExport<GetQXVPlatformWin32Function>(platformLibrary, kGetQXVPlatformWin32);
    auto instance = FindRtfTestExport<GPResourceInstanceFunction>(library, kGPResourceInstance);
    ASSERT_TRUE(getPlatform != nullptr && instance != nullptr);
    IGPResource* manager = instance();
    ASSERT_NE(manager, nullptr);
    ICOPlatform* platform = getPlatform();
    ASSERT_NE(platform, nullptr);
    manager->SetPlatform(platform, nullptr);

    const std::string folder = RtfTestTempFolder();
    // A folder left by an earlier run under the same process id is accepted.
    ASSERT_TRUE(::CreateDirectoryW(WideRtfTestPath(folder).c_str(), nullptr) ||
                ::GetLastError() == ERROR_ALREADY_EXISTS);
    const std::string path = folder + "\\a.rtf";
    // Line breaks fall inside both hex runs and must be skipped: 41424344 and 45 join to ABCDE. In
    // the object, six little-endian 32-bit words come first; the last, 03000000, is 3, the length
    // of the bytes 78797a, which are xyz.
    const std::string text = "{\\rtf1 before{\\pict\\wmetafile8\\picw100\\pichgoal1440 41424344\r\n45}"
                             "{\\object\\objemb{\\*\\objdata 01050000\r\n02000000\r\n00000000\r\n00000000\r\n"
                             "00000000\r\n03000000\r\n78797a\r\n}}after}";
    // Binary mode keeps each \r\n as written, and closing the file flushes it before the manager
    // opens it.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);

    IGPDocument* document = manager->LoadDocument(path.c_str());
    ASSERT_NE(document, nullptr);
    std::string runs;
    int pictures = 0;
    // MoveFirst positions the walk, and GetCurrent is read only after IsEnd has answered false.
    for (document->MoveFirst(); !document->IsEnd(); document->MoveNext()) {
        const tagGPDocElement* element = document->GetCurrent();
        if (element->m_type == kGPDocText)
            runs += reinterpret_cast<const char*>(element->m_value);
        pictures += element->m_type == kGPDocPicture ? 1 : 0;
    }
    document->Release();
    // The source has no paragraph control between the two words, yet one line break is expected
    // there.
    EXPECT_EQ(runs, "before\r\nafter");
    // Only the picture counts here, although the object also gets a data file.
    EXPECT_EQ(pictures, 1);
    // The data folder is the document's full name with dir appended, a.rtfdir. Picture and object
    // share one numbering in document order, so the picture is 0 and the object 1.
    EXPECT_EQ(ReadRtfTestFile(path + "dir/0"), "ABCDE");
    EXPECT_EQ(ReadRtfTestFile(path + "dir/1"), "xyz");

    ::DeleteFileW(WideRtfTestPath(path + "dir/0").c_str());
    ::DeleteFileW(WideRtfTestPath(path + "dir/1").c_str());
    ::RemoveDirectoryW(WideRtfTestPath(path + "dir").c_str());
    ::DeleteFileW(WideRtfTestPath(path).c_str());
    ::RemoveDirectoryW(WideRtfTestPath(folder).c_str());
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_TRUE(::FreeLibrary(platformLibrary));
}

} // namespace
