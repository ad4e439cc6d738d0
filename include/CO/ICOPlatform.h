#pragma once

#include <cstdint>

class CGPRect;
class CGPTransparence;
class IAVDevices;
class IBDPropBag;
class IBDSerialCluster;
class ICOAssembler;
class ICOClipboard;
class ICOEventSystem;
class ICOFileSystem;
class ICOFontEnumerator;
class IGPAddinWindow;
class IGPWindow;
class IGPWindowNotifier;
class IQXVGui;
class IQXVGuiPlugin;
class IQnaNetSystem;
struct CODateTime;

// Surface kinds: the drawing back end given to native windows made from now on.
enum : uint8_t
{
    kSurfaceAuto = 0,
    kSurfaceGdi = 1,
    kSurfaceBuffer = 2, // the software buffer ("gdi+" in the setting)
    kSurfaceOpenGL = 3,
};

// The platform object: every other library reaches the operating system through it.
// One per process, not counted; made by GetQXVPlatformWin32 and destroyed when the
// platform library unloads. Texts are UTF-8; returned texts and services are owned by
// the platform. Windows, loops, the clipboard and drag-and-drop belong to the thread
// that loaded the library; the rest may be called from any thread unless noted.
class ICOPlatform
{
public:
    virtual const char* GetName() = 0;
    // Reserved: writes 0 when given a pointer, answers 0.
    virtual int GetReservedWord(uint16_t* out) = 0;
    // Screen dots per inch, asked once per axis and cached.
    virtual int GetDpi(bool horizontal) = 0;
    // The C library generator (seeded at creation; not thread-safe).
    virtual int Random() = 0;
    // Seconds at creation since 2018-12-20 00:00:00 UTC.
    virtual int64_t GetStartSeconds() = 0;
    virtual const char* GetPathSeparator() = 0;
    // Writes a new UUID into the 16-byte buffer (zeros when the system fails) and answers it.
    virtual uint8_t* CreateUuid(uint8_t* buffer) = 0;
    // Unique identifiers written into buffer (size bytes, terminated); null when the buffer
    // cannot hold the whole text. A null buffer answers a constant text.
    virtual const char* MakeUniqueIdHex(char* buffer, uint32_t size) = 0;
    virtual const char* MakeUniqueIdBase64(char* buffer, uint32_t size) = 0;
    virtual const char* MakeUniqueIdBase32(char* buffer, uint32_t size) = 0;
    // Keys held now by the calling thread: 0x10 Alt, 0x20 Shift, 0x40 Ctrl.
    virtual int GetModifierKeys() = 0;
    // Only the low 24 bits of the code are used, so native-window key codes work unchanged.
    virtual bool IsKeyDown(uint32_t keyCode) = 0;
    virtual uint64_t GetTickCount() = 0;
    // Milliseconds since the platform was made (32 bits, wraps).
    virtual uint32_t GetElapsedMs() = 0;
    virtual bool GetUtcDateTime(CODateTime* dateTime) = 0;
    virtual bool GetUtcDate(int32_t* year, int32_t* month, int32_t* day) = 0;
    // Local hour (0-23, half-hour zones keep their half hour), minute and second.
    virtual bool GetTimeOfDay(int32_t* hour, int32_t* minute, int32_t* second) = 0;
    virtual void UnixTimeToDateTime(int64_t seconds, CODateTime* dateTime) = 0;
    // The system time-zone bias in whole hours, positive west of UTC.
    virtual int GetTimeZoneHours() = 0;
    // Work area (screen without task bars) of the primary monitor.
    virtual void GetWorkArea(CGPRect* rectangle) = 0;
    // The configuration bag: borrowed, set from outside without a reference.
    virtual IBDPropBag* GetConfig() = 0;
    virtual void SetConfig(IBDPropBag* config) = 0;
    virtual const char* GetSettingText1() = 0;
    virtual void SetSettingText1(const char* text) = 0;
    virtual const char* GetAppName() = 0;
    virtual void SetAppName(const char* name) = 0;
    virtual const char* GetSettingText2() = 0;
    virtual void SetSettingText2(const char* text) = 0;
    virtual void SetHomeFolder(const char* path) = 0;
    // Reads the drawing back end from section "SURFACE", key "Type" of an INI file.
    virtual void ReadSurfaceSetting(const char* iniPath) = 0;
    // A new native window for the owner (borrowed; it outlives the window); null on failure.
    virtual IGPWindow* CreateNativeWindow(IGPWindowNotifier* owner, CGPTransparence* transparence) = 0;
    virtual void ReleaseNativeWindow(IGPWindow* window) = 0;
    // Services, made on first use; null when one cannot be made.
    virtual IGPAddinWindow* GetAddinWindow() = 0;
    virtual ICOClipboard* GetClipboard() = 0;
    virtual ICOFileSystem* GetFileSystem() = 0;
    virtual IAVDevices* GetAVDevices() = 0;
    virtual ICOEventSystem* GetEventSystem() = 0;
    virtual IQnaNetSystem* GetNetSystem() = 0;
    virtual IBDSerialCluster* GetSerialCluster() = 0;
    virtual ICOAssembler* GetAssembler() = 0;
    // Reserved: answers null.
    virtual void* GetReservedService() = 0;
    // Loads the application plug-in "<name>.dll" from under the home folder and answers
    // what its QXVUI_GetGuiPlugin entry gives; the library then stays loaded.
    virtual IQXVGuiPlugin* LoadGuiPlugin(IQXVGui* gui, const char* prefix, const char* name) = 0;
    // Reserved: answers true.
    virtual bool ReservedCheck(uint32_t first, uint32_t second) = 0;
    // Hands a link to the shell's "open": kind 0 a web link or document, kind 1 a mail address.
    virtual bool OpenShellTarget(int kind, const char* text) = 0;
    virtual int EnumerateFonts(ICOFontEnumerator* enumerator) = 0;
    // Reserved: no effect.
    virtual void ReservedNotify(uint32_t value) = 0;

    virtual ~ICOPlatform() = default;
};

// The platform library's one export: the process-wide platform, made on first call.
extern "C" typedef ICOPlatform* (*GetQXVPlatformWin32Function)();
inline constexpr char kGetQXVPlatformWin32[] = "GetQXVPlatformWin32";
