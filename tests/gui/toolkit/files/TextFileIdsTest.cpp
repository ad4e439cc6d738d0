/*
 * Checks how a text control loads and saves files named by a path id. SetUp gives the toolkit
 * object a real resource manager; the manager turns an id into a full path, and the control then
 * opens that path through the platform's file system, which notes every open in one list. The
 * tests compare the control's text, the bytes on disk and that list. Platform and list are static
 * and shared by the whole suite, while the folder, manager and text control are new for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QUI/IQXVGui.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
#include "gui/toolkit/bases/PlainFileSystem.h"
#include "gui/toolkit/bases/TestTextKinds.h"
#include "gui/toolkit/bases/TextFiles.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "resource/manager/IGPResourceImpl.h"

namespace {

// The program's one platform (the first one set stays): its files are the machine's.
class PlainPlatform final : public FakePlatform
{
public:
    PlainFileSystem files;
    // The folder made in SetUp and the paths expected below say plat/win32, so this name and those
    // have to change together.
    const char* GetName() override { return "win32"; }
    ICOFileSystem* GetFileSystem() override { return &files; }
};

PlainPlatform& TextFilePlatform()
{
    // Made on first use and kept until the program ends, so the pointer handed to the toolkit
    // object stays valid through the whole suite.
    static PlainPlatform platform;
    return platform;
}

// The text kinds' files by path id, through the toolkit's real resource manager rooted in a
// fresh temporary folder, removed with its files at the end.
class TextFileIdsTest : public WidgetTest
{
protected:
    static void SetUpTestSuite() { GetToolkitObject()->SetPlatform(&TextFilePlatform()); }
    static void TearDownTestSuite() { FreeToolkitObject(); }

    void SetUp() override
    {
        // Because the first platform set stays, one set earlier in the program would still be in
        // force here. The test then stops before it works on the wrong file system.
        ASSERT_EQ(GetToolkitObject()->GetPlatform(), &TextFilePlatform());
        root = MakeTemporaryFolder("textids");
        ASSERT_FALSE(root.empty());
        // No separator is added, so the root has to end in a slash already.
        documents = root + "Resource/Documents/";
        // Also makes the Resource and Documents folders above it. Put creates no folders, so they
        // must exist before a test writes its files.
        std::filesystem::create_directories(documents + "plat/win32");
        manager->SetPlatform(&TextFilePlatform(), nullptr);
        manager->SetRootFolder(root.c_str(), nullptr);
        GetToolkitObject()->SetResource(manager.Get());
        // Cleared last, so the list holds only what the test itself opens.
        files().opened.clear();
    }
    void TearDown() override
    {
        // The toolkit object lives on into the next test, so it must let go of this test's
        // manager. The fixture's own reference keeps the manager alive until the fixture is
        // destroyed.
        GetToolkitObject()->SetResource(nullptr);
        text->Release();
        std::error_code ignored;
        // The error code overload does not throw when the folder can't be removed.
        std::filesystem::remove_all(root, ignored);
        WidgetTest::TearDown();
    }

    static PlainFileSystem& files() { return TextFilePlatform().files; }
    static void Put(const std::string& path, const std::string& bytes)
    {
        // Binary mode keeps newlines and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the bytes are written out before the next call loads them.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened reads as an empty string, the same as an empty file.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Shown()
    {
        // Both casts are unchecked: they hold only because the control comes from
        // TestTextBaseKind::Create and its texter is a RecordingTexter.
        auto* kind = static_cast<TestTextBaseKind*>(OuterFromInterface(text));
        return static_cast<RecordingTexter*>(kind->GetTexter())->Text();
    }

    std::string root;
    std::string documents;
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
    // Created with the fixture, before SetUp has set a resource manager, so the manager must be
    // looked up when a file is loaded or saved. TearDown gives the reference back.
    IQuiTextBase* text = TestTextBaseKind::Create();
};

TEST_F(TextFileIdsTest, AnIdNamesTheFirstCandidateOfTheDocumentsFolder)
{
    struct Case
    {
        const char* what;
        std::string present; // the file written under the documents folder, "" none
        std::string shown;
    };
    // The order matters, since files stay between cases: in the second case notes.txt exists in
    // both folders, and the platform's copy must win.
    const Case cases[] = {
        {"the documents folder's own file", "notes.txt", "from notes.txt"},
        {"the platform's file comes first", "plat/win32/notes.txt", "from plat/win32/notes.txt"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Put(documents + test.present, "from " + test.present);
        // Puts a known text in place, so a load that does nothing can't pass on the text of the
        // previous case.
        ASSERT_EQ(text->SetText("before"), 0);
        text->LoadTextFile("notes.txt");
        EXPECT_EQ(Shown(), test.shown);
    }

    char path[kTextFilePathRoom];
    ASSERT_TRUE(ResolveTextFilePath(manager.Get(), "notes.txt", path));
    EXPECT_EQ(std::string(path), documents + "plat/win32/notes.txt");
}

TEST_F(TextFileIdsTest, AFileSavedByIdIsReadBackByTheSameId)
{
    text->SaveTextFile("saved.txt", IQuiTextBase::kEncodingUtf16LittleEndian, "ok");
    // The length is given because the text holds zero bytes: two letters of two bytes each make 4,
    // low byte first and with no byte order mark.
    EXPECT_EQ(Contents(documents + "saved.txt"), std::string("o\0k\0", 4));
    text->SaveTextFile("saved.txt", IQuiTextBase::kEncodingUtf8, "line one\nline two");
    EXPECT_EQ(Contents(documents + "saved.txt"), "line one\nline two");
    text->LoadTextFile("saved.txt");
    EXPECT_EQ(Shown(), "line one\nline two");
    // Three opens of one path: two saves and one load. The first save resolves to it although the
    // file does not exist yet.
    const std::string opened = documents + "saved.txt\n";
    EXPECT_EQ(files().opened, opened + opened + opened);
}

TEST_F(TextFileIdsTest, AnIdNamingAFileAsGivenIsUsedAsGiven)
{
    // Lies directly under the root, outside the documents folder, so it is found only if the id is
    // taken as a complete path.
    const std::string given = root + "elsewhere.txt";
    Put(given, "as given");
    text->LoadTextFile(given.c_str());
    EXPECT_EQ(Shown(), "as given");
    text->SaveTextFile(given.c_str(), IQuiTextBase::kEncodingUtf8, "written as given");
    EXPECT_EQ(Contents(given), "written as given");
}

TEST_F(TextFileIdsTest, AnIdThatResolvesToNothingUsableLeavesTextAndFilesAlone)
{
    ASSERT_EQ(text->SetText("kept"), 0);
    // An id of 10240 characters, which ResolveTextFilePath refuses below instead of cutting it
    // short.
    const std::string longId(10 * 1024, 'a');
    const char* ids[] = {longId.c_str(), nullptr};
    for (const char* id : ids) {
        text->LoadTextFile(id);
        text->SaveTextFile(id, IQuiTextBase::kEncodingUtf8, "x");
    }
    EXPECT_EQ(files().opened, "") << "no file is opened";

    text->LoadTextFile("missing.txt");
    text->SaveTextFile("no/such/folder.txt", IQuiTextBase::kEncodingUtf8, "x");
    // 77 stands for an encoding the control does not know. It must be refused before the file is
    // opened, as opening it for writing would already create it.
    text->SaveTextFile("refused.txt", 77, "x");
    EXPECT_EQ(Shown(), "kept");
    EXPECT_FALSE(std::filesystem::exists(documents + "no"));
    EXPECT_FALSE(std::filesystem::exists(documents + "refused.txt")) << "an unknown encoding opens nothing";

    GetToolkitObject()->SetResource(nullptr);
    // The file does exist, so only the absent manager explains why the text stays as it was.
    Put(documents + "notes.txt", "unread");
    text->LoadTextFile("notes.txt");
    EXPECT_EQ(Shown(), "kept") << "without a resource manager no id resolves";

    char path[kTextFilePathRoom];
    EXPECT_FALSE(ResolveTextFilePath(nullptr, "notes.txt", path));
    EXPECT_FALSE(ResolveTextFilePath(manager.Get(), nullptr, path));
    EXPECT_FALSE(ResolveTextFilePath(manager.Get(), longId.c_str(), path));
}

} // namespace
