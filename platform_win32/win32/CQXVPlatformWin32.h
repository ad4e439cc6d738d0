#pragma once

#include <cstdint>
#include <memory>

#include "AV/IAVDevices.h"
#include "BD/IBDSerialCluster.h"
#include "CO/ICOAssembler.h"
#include "CO/ICOEventSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPAddinWindow.h"
#include "QNA/IQnaNetSystem.h"
#include "common/object/RefPtr.h"

class CQXVFileSystem;
enum class UniqueIdForm : uint8_t;

// The platform object: one per process, made by GetQXVPlatformWin32 and destroyed when
// the library unloads. Services are made on first request; a service that cannot be
// made answers null and is tried again on the next request.
class CQXVPlatformWin32 final : public ICOPlatform
{
public:
    CQXVPlatformWin32();
    ~CQXVPlatformWin32() override;

    const char* GetName() override { return "win32"; }
    int GetReservedWord(uint16_t* out) override;
    int GetDpi(bool horizontal) override;
    int Random() override;
    int64_t GetStartSeconds() override { return m_startSeconds; }
    const char* GetPathSeparator() override { return "\\"; }
    uint8_t* CreateUuid(uint8_t* buffer) override;
    const char* MakeUniqueIdHex(char* buffer, uint32_t size) override;
    const char* MakeUniqueIdBase64(char* buffer, uint32_t size) override;
    const char* MakeUniqueIdBase32(char* buffer, uint32_t size) override;
    int GetModifierKeys() override;
    bool IsKeyDown(uint32_t keyCode) override;
    uint64_t GetTickCount() override;
    uint32_t GetElapsedMs() override;
    bool GetUtcDateTime(CODateTime* dateTime) override;
    bool GetUtcDate(int32_t* year, int32_t* month, int32_t* day) override;
    bool GetTimeOfDay(int32_t* hour, int32_t* minute, int32_t* second) override;
    void UnixTimeToDateTime(int64_t seconds, CODateTime* dateTime) override;
    int GetTimeZoneHours() override;
    void GetWorkArea(CGPRect* rectangle) override;
    IBDPropBag* GetConfig() override { return m_config; }
    void SetConfig(IBDPropBag* config) override { m_config = config; }
    const char* GetSettingText1() override;
    void SetSettingText1(const char* text) override;
    const char* GetAppName() override;
    void SetAppName(const char* name) override;
    const char* GetSettingText2() override;
    void SetSettingText2(const char* text) override;
    void SetHomeFolder(const char* path) override;
    void ReadSurfaceSetting(const char* iniPath) override;
    IGPWindow* CreateNativeWindow(IGPWindowNotifier* owner, CGPTransparence* transparence) override;
    void ReleaseNativeWindow(IGPWindow* window) override;
    IGPAddinWindow* GetAddinWindow() override;
    ICOClipboard* GetClipboard() override;
    ICOFileSystem* GetFileSystem() override;
    IAVDevices* GetAVDevices() override;
    ICOEventSystem* GetEventSystem() override;
    IQnaNetSystem* GetNetSystem() override;
    IBDSerialCluster* GetSerialCluster() override;
    ICOAssembler* GetAssembler() override;
    void* GetReservedService() override { return nullptr; }
    IQXVGuiPlugin* LoadGuiPlugin(IQXVGui* gui, const char* prefix, const char* name) override;
    bool ReservedCheck(uint32_t, uint32_t) override { return true; }
    bool OpenShellTarget(int kind, const char* text) override;
    int EnumerateFonts(ICOFontEnumerator* enumerator) override;
    void ReservedNotify(uint32_t) override {}

    uint8_t GetSurfaceKind() const { return m_surfaceKind; }

private:
    const char* MakeUniqueId(UniqueIdForm form, char* buffer, uint32_t size);

    uint8_t m_surfaceKind = kSurfaceGdi;
    uint64_t m_createdTicks = 0;
    int64_t m_startSeconds = 0;
    char* m_settingText1 = nullptr; // owned copies, null when unset
    char* m_appName = nullptr;
    char* m_settingText2 = nullptr;
    IBDPropBag* m_config = nullptr; // set from outside, not counted
    // The services, each null until first asked for. The file system, the event system and
    // the assembler are not counted: their Release deletes them.
    std::unique_ptr<IGPAddinWindow> m_addinWindow;
    RefPtr<CQXVFileSystem> m_fileSystem;
    std::unique_ptr<IAVDevices> m_avDevices;
    RefPtr<ICOEventSystem> m_eventSystem;
    std::unique_ptr<IQnaNetSystem> m_netSystem;
    RefPtr<IBDSerialCluster> m_serialCluster;
    RefPtr<ICOAssembler> m_assembler;
};

// The process-wide platform, made on first use; null when it cannot be made.
CQXVPlatformWin32* GetPlatformObject();
// Destroys the process-wide platform; the library's unload does it.
void DestroyPlatformObject();
