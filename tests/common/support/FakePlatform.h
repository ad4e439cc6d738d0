/*
 * Stands in for the platform with fixed or test-set answers, so that library code depending on the
 * clock, the serial cluster or the event system gives repeatable results. Tests set the public
 * fields, and the matching getters return them unchanged. SharedPlatform installs one instance for
 * the whole program, so a value set by one test is still there in the next unless it is put back.
 */
#pragma once

#include "CO/CODateTime.h"
#include "CO/ICOPlatform.h"
#include "common/runtime/LQPlatformHolder.h"

// A platform for tests of the common library: a settable clock and tick count, and the
// serial cluster and event system a test hands it. Everything else answers nothing.
class FakePlatform : public ICOPlatform
{
public:
    // Starts on 28 February of a leap year, so the following day is the 29th.
    CODateTime now{2024, 2, 28, 12, 0, 0, 0, 0};
    uint64_t ticks = 0; // what GetTickCount answers, in milliseconds
    // Borrowed, like events: the test that sets it must keep the object alive and clear the
    // pointer before the object goes.
    IBDSerialCluster* cluster = nullptr;
    ICOEventSystem* events = nullptr;

    // Replaces the date only; the other fields of now keep their values. Nothing is checked, so
    // SetToday(2023, 2, 31) is stored as given.
    void SetToday(int year, int month, int day)
    {
        now.year = static_cast<uint16_t>(year);
        now.month = static_cast<uint16_t>(month);
        now.day = static_cast<uint16_t>(day);
    }

    const char* GetName() override { return "fake"; }
    int GetReservedWord(uint16_t*) override { return 0; }
    int GetDpi(bool) override { return 96; }
    // Constant, so code that draws random numbers behaves the same on every run.
    int Random() override { return 4; }
    int64_t GetStartSeconds() override { return 0; }
    const char* GetPathSeparator() override { return "/"; }
    // Hands the buffer back untouched, so the caller sees whatever it held before.
    uint8_t* CreateUuid(uint8_t* buffer) override { return buffer; }
    const char* MakeUniqueIdHex(char*, uint32_t) override { return nullptr; }
    const char* MakeUniqueIdBase64(char*, uint32_t) override { return nullptr; }
    const char* MakeUniqueIdBase32(char*, uint32_t) override { return nullptr; }
    int GetModifierKeys() override { return 0; }
    bool IsKeyDown(uint32_t) override { return false; }
    uint64_t GetTickCount() override { return ticks; }
    // Stays 0 whatever ticks is set to; only GetTickCount follows that field.
    uint32_t GetElapsedMs() override { return 0; }
    bool GetUtcDateTime(CODateTime* dateTime) override
    {
        *dateTime = now;
        return true;
    }
    // Writes through all three pointers, so none may be null.
    bool GetUtcDate(int32_t* year, int32_t* month, int32_t* day) override
    {
        *year = now.year;
        *month = now.month;
        *day = now.day;
        return true;
    }
    // Reports failure and leaves the outputs unset, even though now holds a time.
    bool GetTimeOfDay(int32_t*, int32_t*, int32_t*) override { return false; }
    void UnixTimeToDateTime(int64_t, CODateTime*) override {}
    int GetTimeZoneHours() override { return 0; }
    void GetWorkArea(CGPRect*) override {}
    IBDPropBag* GetConfig() override { return nullptr; }
    void SetConfig(IBDPropBag*) override {}
    const char* GetSettingText1() override { return ""; }
    void SetSettingText1(const char*) override {}
    const char* GetAppName() override { return "appl"; }
    void SetAppName(const char*) override {}
    const char* GetSettingText2() override { return ""; }
    void SetSettingText2(const char*) override {}
    void SetHomeFolder(const char*) override {}
    void ReadSurfaceSetting(const char*) override {}
    IGPWindow* CreateNativeWindow(IGPWindowNotifier*, CGPTransparence*) override { return nullptr; }
    void ReleaseNativeWindow(IGPWindow*) override {}
    IGPAddinWindow* GetAddinWindow() override { return nullptr; }
    ICOClipboard* GetClipboard() override { return nullptr; }
    ICOFileSystem* GetFileSystem() override { return nullptr; }
    IAVDevices* GetAVDevices() override { return nullptr; }
    ICOEventSystem* GetEventSystem() override { return events; }
    IQnaNetSystem* GetNetSystem() override { return nullptr; }
    IBDSerialCluster* GetSerialCluster() override { return cluster; }
    ICOAssembler* GetAssembler() override { return nullptr; }
    void* GetReservedService() override { return nullptr; }
    IQXVGuiPlugin* LoadGuiPlugin(IQXVGui*, const char*, const char*) override { return nullptr; }
    bool ReservedCheck(uint32_t, uint32_t) override { return true; }
    bool OpenShellTarget(int, const char*) override { return false; }
    int EnumerateFonts(ICOFontEnumerator*) override { return 0; }
    void ReservedNotify(uint32_t) override {}
};

// The one platform of the common library's test program: the library keeps the first
// platform it is given, so every test that needs one shares this.
inline FakePlatform& SharedPlatform()
{
    // Built on the first call and kept until the program exits, so the pointer given to the
    // library stays valid. Repeated calls pass the same address, which agrees with the library
    // keeping its first platform.
    static FakePlatform platform;
    SetPlatform(&platform);
    return platform;
}
