/*
 * Exercises the Win32 platform object through its public calls: the surface setting, unique ids,
 * setting texts, clock, services, plug-ins, shell targets and fonts. Apart from the test of queued
 * serializers and the one of the home folder, each test builds a platform of its own on the stack,
 * so what one sets on it does not reach the next. Two things belong to the whole process instead:
 * the holder behind GetPlatform, which the queue test must find empty, and the home folder, which
 * stays as first computed. ProbeSerializer reports its own destruction and so shows when the last
 * reference goes.
 */
#include "platform_win32/win32/CQXVPlatformWin32.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AV/IAVDevices.h"
#include "BD/IBDSerialCluster.h"
#include "CO/CODateTime.h"
#include "CO/ICOAssembler.h"
#include "CO/ICOEventSystem.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOFontEnumerator.h"
#include "QNA/IQnaNetSystem.h"
#include "common/runtime/IBDSerializerImpl.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "platform_win32/win32/QXVHomeFolder.h"

namespace {

// A file in the temporary folder, removed with the object; the platform reads its path in UTF-8.
class TempIni
{
public:
    // Writes the content in binary mode, so the \r\n in the test texts reach the file as they
    // stand. The name is appended directly because GetTempPathW ends its folder with a backslash.
    TempIni(const wchar_t* name, const char* content)
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + name;
        if (FILE* file = ::_wfopen(m_path.c_str(), L"wb")) {
            std::fputs(content, file);
            std::fclose(file);
        }
        // The converted text is the caller's to free, so it is copied into m_utf8 first; a failed
        // conversion leaves an empty path.
        char* utf8 = Utf16TextToUtf8(reinterpret_cast<const char16_t*>(m_path.c_str()));
        m_utf8 = utf8 != nullptr ? utf8 : "";
        FreeAndNull(utf8);
    }
    ~TempIni() { ::DeleteFileW(m_path.c_str()); }
    // The pointer stays valid as long as this object does.
    const char* Path() const { return m_utf8.c_str(); }

private:
    std::wstring m_path;
    std::string m_utf8;
};

// Each case starts from a new platform and first reads a missing file, which must give
// kSurfaceGdi. The expected value after the second read therefore comes from the ini text alone:
// "GDI+" gives kSurfaceBuffer, while an empty value, an unknown word or a missing section falls
// back to kSurfaceGdi.
TEST(CQXVPlatformWin32Test, ReadsTheSurfaceSettingWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        const char* content;
        uint8_t expected;
    };
    const Case cases[] = {
        {"gdi+ in capitals", "[SURFACE]\r\nType=GDI+\r\n", kSurfaceBuffer},
        {"opengl mixed case", "[SURFACE]\r\nType=OpenGL\r\n", kSurfaceOpenGL},
        {"auto in capitals", "[SURFACE]\r\nType=AUTO\r\n", kSurfaceAuto},
        {"gdi", "[SURFACE]\r\nType=gdi\r\n", kSurfaceGdi},
        {"empty value", "[SURFACE]\r\nType=\r\n", kSurfaceGdi},
        {"unknown word", "[SURFACE]\r\nType=foo\r\n", kSurfaceGdi},
        {"no section", "[OTHER]\r\nType=opengl\r\n", kSurfaceGdi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQXVPlatformWin32 platform;
        platform.ReadSurfaceSetting("/nonexistent/x.ini"); // missing file: the default
        ASSERT_EQ(platform.GetSurfaceKind(), kSurfaceGdi);
        TempIni ini(L"qxv_surface.ini", c.content);
        platform.ReadSurfaceSetting(ini.Path());
        EXPECT_EQ(platform.GetSurfaceKind(), c.expected);
    }
    CQXVPlatformWin32 platform;
    // OpenGL is chosen because it is not the default: if the null path below reset the setting,
    // the last check would see kSurfaceGdi. A null path thus differs from a missing file, which
    // does give the default.
    TempIni ini(L"qxv_surface.ini", "[SURFACE]\r\nType=opengl\r\n");
    platform.ReadSurfaceSetting(ini.Path());
    platform.ReadSurfaceSetting(nullptr);
    EXPECT_EQ(platform.GetSurfaceKind(), kSurfaceOpenGL);
}

// True for an empty text as well, so the callers check the length beside it. The loop stops before
// the terminator, which strchr would otherwise find in any alphabet.
bool AllOf(const char* text, const char* alphabet)
{
    for (const char* p = text; *p != '\0'; ++p)
        if (std::strchr(alphabet, *p) == nullptr)
            return false;
    return true;
}

// The three forms differ in length because a character carries 4, 6 or 5 bits: 32 x 4 = 128, 22 x
// 6 = 132 and 26 x 5 = 130, the smallest counts that reach 128 bits. The call returns the buffer
// it was given, and 40 bytes hold the longest form with its terminator, 33.
TEST(CQXVPlatformWin32Test, MakesUniqueIdsOfEachForm)
{
    CQXVPlatformWin32 platform;
    char buffer[40];
    const char* hex = platform.MakeUniqueIdHex(buffer, sizeof buffer);
    ASSERT_EQ(hex, buffer);
    EXPECT_EQ(std::strlen(hex), 32u);
    EXPECT_TRUE(AllOf(hex, "0123456789ABCDEF"));
    // A copy, because the next call writes into the same buffer and would change the text behind
    // hex.
    std::string first = hex;
    EXPECT_NE(std::string(platform.MakeUniqueIdHex(buffer, sizeof buffer)), first);

    const char* base64 = platform.MakeUniqueIdBase64(buffer, sizeof buffer);
    ASSERT_EQ(base64, buffer);
    EXPECT_EQ(std::strlen(base64), 22u);
    EXPECT_TRUE(AllOf(base64, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-"));

    const char* base32 = platform.MakeUniqueIdBase32(buffer, sizeof buffer);
    ASSERT_EQ(base32, buffer);
    EXPECT_EQ(std::strlen(base32), 26u);
    EXPECT_TRUE(AllOf(base32, "abcdefghijklmnopqrstuvwxyz012345"));

    // Without a buffer the answer is a fixed text, not null; a buffer that is too small does get
    // null, as the next test shows.
    EXPECT_STREQ(platform.MakeUniqueIdHex(nullptr, 0), "unknown@qxvsoft.com");
    EXPECT_STREQ(platform.MakeUniqueIdBase64(nullptr, 0), "unknown@qxvsoft");
}

// The sizes passed are smaller than the real 40 bytes, so a write past the stated size would still
// land in the buffer and show up as a changed 'Z'.
TEST(CQXVPlatformWin32Test, UniqueIdsNeverOverrunSmallBuffers)
{
    CQXVPlatformWin32 platform;
    char buffer[40];
    std::memset(buffer, 'Z', sizeof buffer);
    // 32, 22 and 26 are the exact character counts of the three forms, one byte short of room for
    // the terminator. The call must refuse before it writes anything, not cut the id.
    EXPECT_EQ(platform.MakeUniqueIdHex(buffer, 32), nullptr);
    EXPECT_EQ(platform.MakeUniqueIdBase64(buffer, 22), nullptr);
    EXPECT_EQ(platform.MakeUniqueIdBase32(buffer, 26), nullptr);
    for (char c : buffer)
        EXPECT_EQ(c, 'Z');
    EXPECT_NE(platform.MakeUniqueIdBase64(buffer, 23), nullptr); // 22 characters and the terminator
    EXPECT_EQ(buffer[22], '\0');
    EXPECT_EQ(buffer[23], 'Z');
}

TEST(CQXVPlatformWin32Test, SettingTexts)
{
    CQXVPlatformWin32 platform;
    EXPECT_STREQ(platform.GetAppName(), "appl");
    EXPECT_STREQ(platform.GetSettingText1(), "");
    platform.SetAppName("designer");
    platform.SetSettingText1("one");
    EXPECT_STREQ(platform.GetAppName(), "designer");
    EXPECT_STREQ(platform.GetSettingText1(), "one");
    // The argument may point into the very storage being replaced, so the setter must not let go
    // of the old text before it has taken the new one.
    platform.SetAppName(platform.GetAppName()); // its own text
    EXPECT_STREQ(platform.GetAppName(), "designer");
    // An empty name brings back the default "appl", whereas the setting texts have the empty text
    // as their default.
    platform.SetAppName("");
    EXPECT_STREQ(platform.GetAppName(), "appl");
    platform.SetSettingText2(nullptr);
    EXPECT_STREQ(platform.GetSettingText2(), "");
}

TEST(CQXVPlatformWin32Test, ClockAndKeys)
{
    CQXVPlatformWin32 platform;
    CODateTime now{};
    ASSERT_TRUE(platform.GetUtcDateTime(&now));
    int32_t year = 0, month = 0, day = 0;
    ASSERT_TRUE(platform.GetUtcDate(&year, &month, &day));
    EXPECT_EQ(year, now.year);
    EXPECT_GE(year, 2024);
    // The hour starts outside 0 to 23, so a call that answers true without writing it fails the
    // range check.
    int32_t hour = -1, minute = -1, second = -1;
    ASSERT_TRUE(platform.GetTimeOfDay(&hour, &minute, &second));
    EXPECT_GE(hour, 0);
    EXPECT_LE(hour, 23);
    EXPECT_GT(platform.GetStartSeconds(), 0);

    CODateTime epoch{};
    platform.UnixTimeToDateTime(0, &epoch);
    EXPECT_EQ(epoch.year, 1970);
    EXPECT_EQ(epoch.month, 1);
    EXPECT_EQ(epoch.day, 1);
    // A null record must be accepted and ignored; the test passes here by not crashing.
    platform.UnixTimeToDateTime(0, nullptr);

    EXPECT_FALSE(platform.IsKeyDown(0x7f000000 | VK_F13)); // a native-window key code
    // Starts at 7 so that the 0 checked below proves that the call wrote it.
    uint16_t word = 7;
    EXPECT_EQ(platform.GetReservedWord(&word), 0);
    EXPECT_EQ(word, 0);
    EXPECT_GT(platform.GetDpi(true), 0);
}

// Asks for each service twice and expects the same pointer, so callers may fetch a service
// whenever they need it and see the same state.
TEST(CQXVPlatformWin32Test, ServicesAreSingletons)
{
    CQXVPlatformWin32 platform;
    ICOAssembler* assembler = platform.GetAssembler();
    ASSERT_NE(assembler, nullptr);
    EXPECT_EQ(platform.GetAssembler(), assembler);
    ICOEventSystem* events = platform.GetEventSystem();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(platform.GetEventSystem(), events);
    EXPECT_NE(events->GetRootPublisher(false), nullptr); // released with the platform

    ICOFileSystem* files = platform.GetFileSystem();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(platform.GetFileSystem(), files);
    // The file system and the free function share one folder. Reading it here also makes sure that
    // it is computed before the attempt to set it below.
    EXPECT_STREQ(files->GetHomeFolder(), GetHomeFolder());
    platform.SetHomeFolder("C:\\elsewhere\\"); // through the file system: computed already, no change
    EXPECT_STREQ(files->GetHomeFolder(), GetHomeFolder());
    IQnaNetSystem* net = platform.GetNetSystem();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(platform.GetNetSystem(), net);
    EXPECT_TRUE(net->IsIPv4Text("127.0.0.1"));
    IAVDevices* audio = platform.GetAVDevices();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(platform.GetAVDevices(), audio);
    EXPECT_NE(audio->GetDefaultDevice("auto"), nullptr); // released with the platform
}

// A serializer of the type "Probe" that tells whether it still lives.
class ProbeSerializer final : public IBDSerializerImpl
{
public:
    // Raises the flag that the destructor lowers; the test reads it to learn whether the object is
    // still there.
    explicit ProbeSerializer(bool* alive) : m_alive(alive) { *m_alive = true; }

    // The cluster finds the serializer under this id, so the text must match the one the tests
    // pass to Find.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        std::snprintf(buffer, bufferSize, "Probe_1_@qxvsoft.com");
        return buffer;
    }
    // Reading and writing do nothing here, since the tests look only at registration and lifetime.
    IQXVObject* Read(ICOByteStream*, IBDSerialCluster*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject*, ICOByteStream*, IBDSerialCluster*) override { return false; }

private:
    // Private, so that outside code can neither delete the object nor put it on the stack; it goes
    // when its last reference is released.
    ~ProbeSerializer() override { *m_alive = false; }

    bool* m_alive;
};

TEST(CQXVPlatformWin32Test, SerialClusterIsASingletonReleasedWithThePlatform)
{
    // Declared outside the inner block so that it can still be read after the platform there has
    // been destroyed.
    bool alive = false;
    {
        CQXVPlatformWin32 platform;
        IBDSerialCluster* cluster = platform.GetSerialCluster();
        ASSERT_NE(cluster, nullptr);
        EXPECT_EQ(platform.GetSerialCluster(), cluster);
        auto* serializer = new ProbeSerializer(&alive);
        cluster->Add(serializer);
        serializer->Release(); // the cluster keeps it
        EXPECT_EQ(cluster->Find("Probe_1_@qxvsoft.com", ""), serializer);
        EXPECT_TRUE(alive);
    }
    EXPECT_FALSE(alive) << "the platform's destruction releases the cluster and its serializers";
}

// Covers a serializer registered before there is a platform: it waits with the holder and must be
// in the cluster once GetPlatformObject has made the platform. No test that runs earlier in the
// process may call GetPlatformObject, or nothing would be queued.
TEST(CQXVPlatformWin32Test, QueuedSerializersReachThePlatformsCluster)
{
    ASSERT_EQ(GetPlatform(), nullptr) << "no test gave this program's holder a platform before";
    bool alive = false;
    auto* serializer = new ProbeSerializer(&alive);
    RegisterSerializer(serializer); // queued with a reference of the holder's own
    serializer->Release();
    CQXVPlatformWin32* platform = GetPlatformObject();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(GetPlatform(), platform);
    EXPECT_EQ(platform->GetSerialCluster()->Find("Probe_1_@qxvsoft.com", ""), serializer);
    EXPECT_TRUE(alive);
}

TEST(CQXVPlatformWin32Test, LoadsPluginsOnlyFromUnderTheHomeFolder)
{
    CQXVPlatformWin32 platform;
    // Stands in for a GUI object: its address is passed through and compared, and the test itself
    // never uses it as an IQXVGui.
    int guiSentinel = 0;
    auto* gui = reinterpret_cast<IQXVGui*>(&guiSentinel);
    IQXVGuiPlugin* plugin = platform.LoadGuiPlugin(gui, "/", "qxv_test_plugin");
    ASSERT_NE(plugin, nullptr);
    // GetModuleHandleW finds only modules that are already loaded and adds no reference, so a
    // result here proves that LoadGuiPlugin loaded the library and left it loaded.
    HMODULE loaded = ::GetModuleHandleW(L"qxv_test_plugin.dll");
    ASSERT_NE(loaded, nullptr);
    using LastCall = void (*)(ICOPlatform**, IQXVGui**, IQXVGuiPlugin**);
    auto lastCall =
        reinterpret_cast<LastCall>(reinterpret_cast<void*>(::GetProcAddress(loaded, "TestPluginLastCall")));
    ASSERT_NE(lastCall, nullptr);
    ICOPlatform* seenPlatform = nullptr;
    IQXVGui* seenGui = nullptr;
    IQXVGuiPlugin* answered = nullptr;
    // The library hands back what its entry last received and answered, which shows that the
    // platform passed itself and the GUI on and returned the plug-in unchanged.
    lastCall(&seenPlatform, &seenGui, &answered);
    EXPECT_EQ(seenPlatform, &platform);
    EXPECT_EQ(seenGui, gui);
    EXPECT_EQ(plugin, answered);

    // A load that yields no plug-in must not leave its library in the process.
    EXPECT_EQ(platform.LoadGuiPlugin(gui, "", "qxv_test_plugin_noentry"), nullptr);
    EXPECT_EQ(::GetModuleHandleW(L"qxv_test_plugin_noentry.dll"), nullptr);

    // A climb to the parent folder, a name with a separator, a path with a drive, a file that is
    // not there and an empty name.
    const char* refused[] = {"..\\qxv_test_plugin", "a/b", "C:\\qxv_test_plugin", "missing", ""};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform.LoadGuiPlugin(gui, "", name), nullptr);
    }
    // The name is the one that loaded above, so the refusal comes from the folder argument, which
    // climbs out as well.
    EXPECT_EQ(platform.LoadGuiPlugin(gui, "..\\bin\\", "qxv_test_plugin"), nullptr);
}

TEST(CQXVPlatformWin32Test, RefusedShellTargetsAnswerFalse)
{
    CQXVPlatformWin32 platform;
    // Kind 0 refuses programs, file and script addresses, local paths, empty text and null; under
    // kind 2 even an https address is refused. Nothing is opened while the test passes.
    const struct
    {
        int kind;
        const char* text;
    } refused[] = {{0, "notepad.exe"},
                   {0, "file:///c:/x.txt"},
                   {0, "javascript:alert(1)"},
                   {0, ""},
                   {0, nullptr},
                   {2, "https://example.com"},
                   {0, "C:\\x.bat"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_FALSE(platform.OpenShellTarget(c.kind, c.text));
    }
}

struct FontRecorder final : ICOFontEnumerator
{
    // A vector keeps repeated names, which a set would swallow before the test could notice them.
    std::vector<std::string> names;
    void OnFont(const char* name, int, bool) override { names.push_back(name); }
};

// The system lists a family once per character set it covers; the platform reports it once.
TEST(CQXVPlatformWin32Test, EnumeratesEachFontFamilyOnce)
{
    CQXVPlatformWin32 platform;
    FontRecorder recorder;
    platform.EnumerateFonts(&recorder);
    ASSERT_FALSE(recorder.names.empty()); // Wine brings TrueType families of its own
    std::set<std::string> distinct;
    // insert answers false in second when the name is in the set already, so the message names the
    // family that was repeated.
    for (const std::string& name : recorder.names)
        EXPECT_TRUE(distinct.insert(name).second) << name << " reported again";
    EXPECT_EQ(platform.EnumerateFonts(nullptr), 0);
}

TEST(QXVHomeFolderTest, IsTheProgramsFolder)
{
    const char* home = GetHomeFolder();
    ASSERT_NE(home, nullptr);
    size_t length = std::strlen(home);
    // Must stop the test when it fails, because the next check reads home[length - 1].
    ASSERT_GT(length, 0u);
    // Callers can append a file name directly, because the folder ends with a separator.
    EXPECT_TRUE(home[length - 1] == '\\' || home[length - 1] == '/');
    EXPECT_FALSE(SetHomeFolder("C:\\elsewhere\\")); // already computed: stays
    EXPECT_STREQ(GetHomeFolder(), home);
}

} // namespace
