/*
 * Drives the resource manager over a test file system that logs probed paths, so both the chosen
 * path and the order of the search can be checked. The fixture sets platform, root, language and
 * theme, and the path calls build their answers from these in the caller's buffer or return the
 * name pointer itself. Comparing pointers, not just text, tells those two outcomes apart. The
 * remaining tests cover the fonts, robots and parsers the manager hands out, and which manager
 * counts as current.
 */
#include "resource/manager/IGPResourceImpl.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/graphics/CGPFont.h"
#include "common/runtime/LQPlatformHolder.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "resource/forms/postscript/CPostscriptRobot.h"
#include "resource/support/TestFileSystem.h"

namespace {

// Listed in the order the manager tries them, from the most qualified folder to the plain one. The
// fixture's sub-folder, language and theme supply blue, en and dark.
constexpr const char* kLogoCandidates[] = {
    "C:/app/Resource/Bitmaps/blue/plat/win32/lang/en/logo.png",
    "C:/app/Resource/Bitmaps/blue/plat/win32/logo.png",
    "C:/app/Resource/Bitmaps/blue/lang/en/logo.png",
    "C:/app/Resource/Bitmaps/blue/logo.png",
    "C:/app/Resource/Bitmaps/dark/logo.png",
    "C:/app/Resource/Bitmaps/logo.png",
};

} // namespace

class IGPResourceImplTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is given the address of this shared platform object, so swapping its files
        // pointer later redirects lookups without another SetPlatform call.
        SharedResourcePlatform().files = &files;
        manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        manager->SetRootFolder("C:/app/", "blue");
        manager->SetLanguage("en");
        manager->SetTheme("dark");
        std::memset(buffer, 0, sizeof buffer);
    }
    // The shared platform outlives the fixture, so its pointer must not be left aimed at a
    // destroyed file system.
    void TearDown() override { SharedResourcePlatform().files = nullptr; }

    const char* ResolveBitmap(const char* name) { return manager->ResolveBitmapPath(name, buffer); }

    TestFileSystem files;
    // Adopt takes over the reference that new starts with, so Reset on this pointer destroys the
    // manager.
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
    // Must hold a path of 2048 characters plus its terminator, the longest the length test
    // accepts.
    char buffer[kGPResourcePathBuffer];
};

TEST_F(IGPResourceImplTest, ResolvesTheOneCandidatePresent)
{
    for (const char* candidate : kLogoCandidates) {
        SCOPED_TRACE(candidate);
        // A new file system for each candidate holds just that one file, so no earlier match can
        // hide it.
        TestFileSystem only;
        SharedResourcePlatform().files = &only;
        only.WriteFile(candidate, "x");
        EXPECT_STREQ(ResolveBitmap("logo.png"), candidate);
    }
    // The last temporary file system is gone by now, so the fixture's empty one has to be put back
    // before the next lookup.
    SharedResourcePlatform().files = &files;
    files.probes.clear();
    const char* path = ResolveBitmap("logo.png");
    EXPECT_EQ(path, buffer);
    EXPECT_STREQ(path, "C:/app/Resource/Bitmaps/logo.png");
    // The bare name is probed first, then five of the six candidates. With no file found, the
    // sixth is returned without a probe, so a returned path does not prove that the file exists.
    std::string expected = "logo.png\n";
    for (size_t index = 0; index < 5; ++index)
        expected += std::string(kLogoCandidates[index]) + "\n";
    EXPECT_EQ(files.probes, expected) << "the last candidate is answered untested";
}

TEST_F(IGPResourceImplTest, NameInTheCurrentFolderOrHoldingAColonStaysTheName)
{
    files.WriteFile("logo.png", "x");
    // This file would match the fourth candidate, yet the name found as given wins and comes back
    // as the caller's own pointer.
    files.WriteFile("C:/app/Resource/Bitmaps/blue/logo.png", "x");
    const char* name = "logo.png";
    EXPECT_EQ(ResolveBitmap(name), name);
    const char* colon = "x:y.txt";
    using Operation = const char* (IGPResource::*)(const char*, char*);
    const Operation operations[] = {
        &IGPResource::ResolveStringPath, &IGPResource::ResolveBitmapPath,   &IGPResource::ResolveVectorPath,
        &IGPResource::ResolveVoicePath,  &IGPResource::ResolveDocumentPath, &IGPResource::ResolveFormPath,
        &IGPResource::GetTempPath,       &IGPResource::GetDataPath,
    };
    for (Operation operation : operations) {
        // The filler makes any write at the start of the buffer visible, including an empty
        // string.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ((manager.Get()->*operation)(colon, buffer), colon);
        EXPECT_EQ(buffer[0], '#') << "the buffer stays untouched";
    }
}

TEST_F(IGPResourceImplTest, EmptyLanguageAndPlatformOverrideShapeTheQualifiers)
{
    // A null language acts as an empty one: its folder level stays in the path with nothing in it,
    // giving "lang//". An empty theme instead removes its candidate altogether.
    manager->SetLanguage(nullptr);
    manager->SetTheme("");
    files.probes.clear();
    ResolveBitmap("a.png");
    EXPECT_EQ(files.probes, "a.png\n"
                            "C:/app/Resource/Bitmaps/blue/plat/win32/lang//a.png\n"
                            "C:/app/Resource/Bitmaps/blue/plat/win32/a.png\n"
                            "C:/app/Resource/Bitmaps/blue/lang//a.png\n"
                            "C:/app/Resource/Bitmaps/blue/a.png\n")
        << "an empty theme is no theme";
    // The override replaces win32 in both the reported name and the plat folder of later searches.
    manager->SetPlatform(&SharedResourcePlatform(), "mac");
    EXPECT_STREQ(manager->GetPlatformName(), "mac");
    files.probes.clear();
    manager->ResolveFormPath("f.xml", buffer);
    EXPECT_NE(files.probes.find("C:/app/Resource/Forms/blue/plat/mac/f.xml\n"), std::string::npos);
    manager->SetPlatform(&SharedResourcePlatform(), "");
    EXPECT_STREQ(manager->GetPlatformName(), "mac") << "an empty override stores nothing";
}

TEST_F(IGPResourceImplTest, RootKeepsItsSeparatorAndTheSubFolderStays)
{
    // A trailing backslash already counts as a separator, so no slash is added. The null
    // sub-folder means "keep the current one", whereas the empty string in the next call clears
    // it.
    manager->SetRootFolder("C:\\app\\", nullptr);
    EXPECT_STREQ(manager->GetRootFolder(), "C:\\app\\");
    EXPECT_STREQ(manager->GetSubFolder(), "blue");
    manager->SetRootFolder("C:/app", "");
    EXPECT_STREQ(manager->GetRootFolder(), "C:/app/");
    EXPECT_STREQ(manager->GetSubFolder(), "");
    manager->SetRootFolder("", nullptr);
    EXPECT_STREQ(manager->GetRootFolder(), "") << "an empty root gets no separator";
}

TEST_F(IGPResourceImplTest, DataAndTempPathsUnderTheRoot)
{
    EXPECT_STREQ(manager->GetDataPath("form_builder.qxvdb", buffer), "C:/app/Data/blue/form_builder.qxvdb");
    EXPECT_STREQ(manager->GetTempPath("t.bin", buffer), "C:/app/Temp/blue/t.bin");
    // Without a sub-folder its level vanishes from the path, leaving no double slash.
    manager->SetRootFolder("C:/app/", "");
    EXPECT_STREQ(manager->GetDataPath("runnable.qxvdb", buffer), "C:/app/Data/runnable.qxvdb");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_STREQ(manager->GetTempPath("a:b", buffer), "a:b");
    EXPECT_EQ(buffer[0], '#');
}

// Paths at every length around the buffer's bound: nothing is written cut.
TEST_F(IGPResourceImplTest, OverlongRootsAndPathsAreRefused)
{
    const std::string longRoot(2100, 'r');
    manager->SetRootFolder(longRoot.c_str(), "green");
    EXPECT_STREQ(manager->GetRootFolder(), "C:/app/");
    EXPECT_STREQ(manager->GetSubFolder(), "blue") << "the call is refused whole";
    // 2048 characters would fit alone, but the separator still to be added makes 2049, so the old
    // root stays. One character fewer gives exactly 2048 and is accepted.
    manager->SetRootFolder(std::string(2048, 'r').c_str(), nullptr);
    EXPECT_STREQ(manager->GetRootFolder(), "C:/app/");
    const std::string fits(2047, 'r');
    manager->SetRootFolder(fits.c_str(), nullptr);
    EXPECT_EQ(std::strlen(manager->GetRootFolder()), 2048u);
    manager->SetRootFolder(nullptr, nullptr);
    EXPECT_EQ(std::strlen(manager->GetRootFolder()), 2048u) << "a null root is refused";
    // The root here is short and valid, so a refusal can come only from the 257-character
    // sub-folder. Neither value may change.
    manager->SetRootFolder("C:/other/", std::string(257, 's').c_str());
    EXPECT_STREQ(manager->GetSubFolder(), "blue") << "a sub-folder too long for its field";
    EXPECT_EQ(std::strlen(manager->GetRootFolder()), 2048u) << "refused with the root";

    manager->SetRootFolder("C:/app/", "blue");
    const std::string base = "C:/app/Resource/Bitmaps/"; // the last candidate's folder
    // The base is 24 characters long, so names run from 2021 to 2027 and the last that fits has
    // 2024. The more qualified candidates are longer still and drop out without stopping the
    // search.
    for (size_t length = 2048 - base.size() - 3; length <= 2048 - base.size() + 3; ++length) {
        const std::string name(length, 'n');
        SCOPED_TRACE(length);
        std::memset(buffer, '#', sizeof buffer);
        const char* path = ResolveBitmap(name.c_str());
        if (base.size() + length <= 2048) {
            EXPECT_EQ(path, buffer);
            EXPECT_EQ(std::strlen(path), base.size() + length);
        } else {
            EXPECT_EQ(path, name.c_str()) << "the name itself when no candidate fits";
            EXPECT_EQ(buffer[0], '#');
        }
    }
    const std::string data(2048, 'd');
    std::memset(buffer, '#', sizeof buffer);
    // The data folder has no shorter fallback, so the name pointer comes back at once.
    EXPECT_EQ(manager->GetDataPath(data.c_str(), buffer), data.c_str());
    EXPECT_EQ(buffer[0], '#');
}

TEST_F(IGPResourceImplTest, OverlongQualifiersCountAsMissing)
{
    const std::string language(130, 'l');
    manager->SetLanguage(language.c_str());
    // The file exists under the full language name, so it would be found if the overlong qualifier
    // were used. The search must pass over it and reach the plain folder.
    files.WriteFile(("C:/app/Resource/Bitmaps/blue/lang/" + language + "/a.png").c_str(), "x");
    files.probes.clear();
    EXPECT_STREQ(ResolveBitmap("a.png"), "C:/app/Resource/Bitmaps/a.png");
    EXPECT_EQ(files.probes.find(language), std::string::npos) << "no candidate with the cut qualifier";
    // "dark/" plus 126 characters makes 131, too long for the qualifier even though the whole path
    // is far below 2048. The existing theme file is therefore not found.
    const std::string longName(126, 'n');
    files.WriteFile(("C:/app/Resource/Bitmaps/dark/" + longName).c_str(), "x");
    EXPECT_STREQ(ResolveBitmap(longName.c_str()), ("C:/app/Resource/Bitmaps/" + longName).c_str())
        << "theme and name past the qualifier buffer";
}

TEST_F(IGPResourceImplTest, FontsAreMadeOnlyWhenAskedAndKept)
{
    // Asking twice shows that the first miss did not register an empty entry under the name.
    EXPECT_EQ(manager->GetFont("x", false), nullptr);
    EXPECT_EQ(manager->GetFont("x", false), nullptr) << "no entry was made";
    CGPFont* font = manager->GetFont("x", true);
    ASSERT_NE(font, nullptr);
    // Later calls return the same pointer whatever the flag, so the manager keeps the font and
    // callers must not delete it.
    EXPECT_EQ(manager->GetFont("x", true), font);
    EXPECT_EQ(manager->GetFont("x", false), font);
    EXPECT_NE(manager->GetFont("y", true), font);
    EXPECT_EQ(manager->GetFont(nullptr, true), nullptr);
}

TEST_F(IGPResourceImplTest, RobotsAndParsersByKind)
{
    CLQInterpretRobot* xml = manager->GetRobot("XML");
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(manager->GetRobot("xml"), xml);
    // The cast is unchecked and relies on the kind "ps" yielding a CPostscriptRobot.
    auto* ps = static_cast<CPostscriptRobot*>(manager->GetRobot("ps"));
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(manager->GetRobot("PS"), ps);
    int32_t id = 0;
    EXPECT_TRUE(ps->FindOperator("translate", &id));
    EXPECT_EQ(id, 65537);
    EXPECT_TRUE(ps->FindOperator("IMAGE", &id));
    EXPECT_EQ(id, 33);
    EXPECT_FALSE(ps->FindOperator("moveto", &id));
    EXPECT_EQ(manager->GetRobot("svg"), nullptr);
    EXPECT_EQ(manager->GetRobot(nullptr), nullptr);
    // Parsers belong to the caller, hence the unique_ptr, while a robot is one shared object for
    // each kind, matched without regard to case.
    std::unique_ptr<CLQInterpretBase> first(manager->CreateParser("xml"));
    std::unique_ptr<CLQInterpretBase> second(manager->CreateParser("Xml"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "a new parser each time";
    EXPECT_TRUE(second->StartText("<a>b</a>", 0));
    // A JavaScript parser without a programs factory builds its program and runs nothing.
    std::unique_ptr<CLQInterpretBase> script(manager->CreateParser("JS"));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->StartText("var a = 1; if (a.b == 2) { gui.f(1); }", 0));
    script.reset();
    // A Go parser likewise.
    std::unique_ptr<CLQInterpretBase> golang(manager->CreateParser("Go"));
    ASSERT_NE(golang, nullptr);
    EXPECT_TRUE(golang->StartText("var a = 1\nif (a.b == 2) {\n\tgui.f(1)\n}\n", 0));
    golang.reset();
    // So does a Python parser.
    std::unique_ptr<CLQInterpretBase> python(manager->CreateParser("PY"));
    ASSERT_NE(python, nullptr);
    // Line breaks and indentation carry the block structure here, so the text must keep them
    // exactly.
    EXPECT_TRUE(python->StartText("def f():\n    if _.a == 2:\n        gui.f(1)\n_.f()\n", 0));
    python.reset();
    // "ps" has a robot but no parser, so the two lookups do not accept the same kinds.
    for (const char* kind : {"ps", ""})
        EXPECT_EQ(manager->CreateParser(kind), nullptr) << kind;
}

TEST_F(IGPResourceImplTest, CurrentManagerIsTheLastMadeUntilItGoes)
{
    EXPECT_EQ(GetGPResource(), manager.Get());
    {
        // Constructing a manager makes it current at once, replacing the fixture's one.
        RefPtr<IGPResourceImpl> other = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
        EXPECT_EQ(GetGPResource(), other.Get());
    }
    // Destroying the current manager clears the slot and does not bring back the earlier one,
    // though that is still alive.
    EXPECT_EQ(GetGPResource(), nullptr) << "the destroyed manager is no longer current";
    manager.Reset();
    EXPECT_EQ(GetGPResource(), nullptr);
}

TEST_F(IGPResourceImplTest, CallsOtherThanLoadBitmapLeaveTheResult)
{
    EXPECT_EQ(manager->Call("Other", nullptr, nullptr, nullptr, 0), 0);
    // Even the known call name gives 0 when its pointer arguments are all null.
    EXPECT_EQ(manager->Call("LoadBitmap", nullptr, nullptr, nullptr, 0), 0);
}
