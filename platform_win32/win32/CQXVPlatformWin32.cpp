/*
 * Answers the program's requests to Windows: ids, time, keys, settings, native windows, plug-ins,
 * shell and fonts. One object serves the process; GetPlatformObject makes it on first use and
 * DestroyPlatformObject deletes it. Its constructor fixes the start time and tick origin that
 * later calls report or measure from. Services other than the clipboard are made when first asked
 * for, kept in members and handed out as borrowed pointers. Text comes in as UTF-8 and is
 * converted to UTF-16 for the system calls.
 */
#include "platform_win32/win32/CQXVPlatformWin32.h"

#include <windows.h>
#include <rpc.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <set>
#include <string>

#include "CO/CODateTime.h"
#include "CO/ICOFontEnumerator.h"
#include "QXV/QXVPluginEntry.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQFileTime.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "platform_win32/services/CQXVAssembler.h"
#include "platform_win32/services/QXVPluginPath.h"
#include "platform_win32/services/QXVShellTarget.h"
#include "platform_win32/services/QXVTimeOfDay.h"
#include "platform_win32/services/QXVUniqueId.h"
#include "platform_win32/win32/CQXVEventSystem.h"
#include "platform_win32/win32/QXVHomeFolder.h"
#include "platform_win32/win32/QXVWideText.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/audio/CQXVAVDevices.h"
#include "platform_win32/win32/files/CQXVFileSystem.h"
#include "platform_win32/win32/net/CQXVNetSystem.h"
#include "platform_win32/win32/transfer/CLQClipboard.h"
#include "platform_win32/win32/windows/CQXVAddinWindow.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"
#include "resource/serial/CLQSerialCluster.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// Start seconds count from 2018-12-20 00:00:00 UTC.
constexpr int64_t kStartEpoch = 1545264000;
constexpr int kMaxIniPathUnits = 1024;
constexpr int kIniValueUnits = 4095;

// Owned here: set by GetPlatformObject and deleted by DestroyPlatformObject.
CQXVPlatformWin32* s_platform = nullptr;
bool s_dpiAware = false;

void MarkProcessDpiAware()
{
    if (s_dpiAware)
        return;
    LoadedLibrary user32(::LoadLibraryW(L"user32.dll"));
    if (!user32)
        return;
    using SetProcessDPIAwareFunction = BOOL(WINAPI*)();
    // Looked up at run time, so a system without the function still loads this library and simply
    // goes on. The cast through void* avoids a warning about unlike function types.
    auto function = reinterpret_cast<SetProcessDPIAwareFunction>(
        reinterpret_cast<void*>(::GetProcAddress(user32.Get(), "SetProcessDPIAware")));
    if (function == nullptr)
        return;
    s_dpiAware = true;
    function();
}

int ScreenDpi(bool horizontal)
{
    // Slot 0 holds the horizontal value, slot 1 the vertical. Zero means not measured yet, so the
    // screen is asked once for each direction and a later change of the setting is not seen.
    static int s_dpi[2] = {0, 0};
    int& dpi = s_dpi[horizontal ? 0 : 1];
    if (dpi == 0) {
        ScreenDC screen;
        dpi = ::GetDeviceCaps(screen.Get(), horizontal ? LOGPIXELSX : LOGPIXELSY);
    }
    return dpi;
}

// The bias in minutes that applies now (standard or daylight), positive west of UTC.
int CurrentBiasMinutes()
{
    TIME_ZONE_INFORMATION zone{};
    DWORD mode = ::GetTimeZoneInformation(&zone);
    // The daylight or standard bias is added to the base bias. With a base of 300 and a daylight
    // bias of -60 the result is 240 in summer; with a standard bias of 0 it is 300 in winter.
    if (mode == TIME_ZONE_ID_DAYLIGHT)
        return zone.Bias + zone.DaylightBias;
    if (mode == TIME_ZONE_ID_STANDARD)
        return zone.Bias + zone.StandardBias;
    // Reached when the zone does not use daylight saving, so the base bias is the whole answer.
    return zone.Bias;
}

// Copies before freeing: the text may be the field's own.
void ReplaceText(char*& field, const char* text)
{
    char* copy = nullptr;
    StrDup(text, &copy);
    FreeAndNull(field);
    field = copy;
}

const char* TextOrDefault(const char* field, const char* fallback)
{
    return field != nullptr ? field : fallback;
}

// What one EnumerateFonts call shares with its callback, passed through the LPARAM. It lives on
// that call's stack, which suffices because the enumeration is synchronous.
struct FontEnumeration
{
    ICOFontEnumerator* enumerator;
    int dpi;
    std::set<std::wstring> reported; // face names
};

// With DEFAULT_CHARSET the system lists a family once for each character set it covers;
// callers expect each family once. Without memory to remember it a family is reported
// again rather than lost.
bool IsFirstSighting(FontEnumeration& enumeration, const wchar_t* face)
{
    try {
        // insert reports true in second only when the face was not in the set yet.
        return enumeration.reported.insert(face).second;
    } catch (const std::bad_alloc&) {
        // An exception must not leave this function, since its caller is a callback that the
        // system runs.
        return true;
    }
}

int CALLBACK OnFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM context)
{
    auto* enumeration = reinterpret_cast<FontEnumeration*>(context);
    // The type is tested first, so a face that is not TrueType is not remembered as reported.
    // Returning 1 continues the enumeration; 0 would end it.
    if ((fontType & TRUETYPE_FONTTYPE) == 0 || !IsFirstSighting(*enumeration, font->lfFaceName))
        return 1;
    char* name = Utf16TextToUtf8(reinterpret_cast<const char16_t*>(font->lfFaceName));
    // Converts the height from pixels to points, 72 to the inch: a height of 32 at 96 dpi gives 32
    // * 72 / 96 = 24. An unknown dpi gives 0 instead of a division by zero.
    int size = enumeration->dpi != 0 ? font->lfHeight * 72 / enumeration->dpi : 0;
    enumeration->enumerator->OnFont(name != nullptr ? name : "", size, font->lfWeight == FW_BOLD);
    // The name is freed right after the call, so the enumerator must copy it if it wants to keep
    // it.
    FreeAndNull(name);
    return 1;
}

} // namespace

CQXVPlatformWin32::CQXVPlatformWin32()
{
    int64_t now = CurrentUnixSeconds();
    // Seeds the generator that Random draws from.
    std::srand(static_cast<unsigned>(now));
    // Seconds since the start epoch: a clock of 1545264060 gives 60.
    m_startSeconds = now - kStartEpoch;
    // The origin that GetElapsedMs subtracts.
    m_createdTicks = ::GetTickCount();
    MarkProcessDpiAware();
}

CQXVPlatformWin32::~CQXVPlatformWin32()
{
    FreeAndNull(m_settingText1);
    FreeAndNull(m_appName);
    FreeAndNull(m_settingText2);
    // The services go in the order they are listed in the platform.
    m_addinWindow.reset();
    // The explicit resets set the order; left to the compiler, the members would go in the reverse
    // of their declaration.
    m_fileSystem.Reset();
    m_avDevices.reset();
    m_eventSystem.Reset();
    m_netSystem.reset();
    m_serialCluster.Reset();
    m_assembler.Reset();
}

int CQXVPlatformWin32::GetReservedWord(uint16_t* out)
{
    if (out != nullptr)
        *out = 0;
    return 0;
}

int CQXVPlatformWin32::GetDpi(bool horizontal)
{
    return ScreenDpi(horizontal);
}

int CQXVPlatformWin32::Random()
{
    return std::rand();
}

// Fills exactly 16 bytes, so the buffer must hold at least that many. An id that is unique only on
// this computer is accepted too; if the system gives none, the bytes are zeroed. The return value
// is the buffer itself, not a copy.
uint8_t* CQXVPlatformWin32::CreateUuid(uint8_t* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    UUID uuid{};
    RPC_STATUS status = ::UuidCreate(&uuid);
    if (status == RPC_S_OK || status == RPC_S_UUID_LOCAL_ONLY)
        std::memcpy(buffer, &uuid, sizeof uuid);
    else
        std::memset(buffer, 0, sizeof uuid);
    return buffer;
}

// The three public forms end here and differ only in idForm. The id comes from a system UUID; when
// that fails, a random number is passed to the formatter in its place.
const char* CQXVPlatformWin32::MakeUniqueId(UniqueIdForm idForm, char* buffer, uint32_t size)
{
    if (buffer == nullptr)
        return FormatUniqueId(idForm, nullptr, 0, nullptr, 0);
    UUID uuid{};
    RPC_STATUS status = ::UuidCreate(&uuid);
    if (status == RPC_S_OK || status == RPC_S_UUID_LOCAL_ONLY)
        return FormatUniqueId(idForm, reinterpret_cast<const uint8_t*>(&uuid), 0, buffer, size);
    // This reseeds the generator shared with Random, so the sequence Random returns restarts as
    // well.
    std::srand(static_cast<unsigned>(CurrentUnixSeconds()));
    return FormatUniqueId(idForm, nullptr, std::rand(), buffer, size);
}

const char* CQXVPlatformWin32::MakeUniqueIdHex(char* buffer, uint32_t size)
{
    return MakeUniqueId(UniqueIdForm::Hex, buffer, size);
}

const char* CQXVPlatformWin32::MakeUniqueIdBase64(char* buffer, uint32_t size)
{
    return MakeUniqueId(UniqueIdForm::Base64, buffer, size);
}

const char* CQXVPlatformWin32::MakeUniqueIdBase32(char* buffer, uint32_t size)
{
    return MakeUniqueId(UniqueIdForm::Base32, buffer, size);
}

// Builds a bit mask in which Alt is 0x10, Shift 0x20 and Control 0x40, so Shift with Control gives
// 0x60. GetKeyState sets the high bit of its result for a key that is down, which makes the value
// negative. It reports the state as of the messages the calling thread has taken from its queue.
int CQXVPlatformWin32::GetModifierKeys()
{
    int keys = 0;
    if (::GetKeyState(VK_MENU) < 0)
        keys |= 0x10;
    if (::GetKeyState(VK_SHIFT) < 0)
        keys |= 0x20;
    if (::GetKeyState(VK_CONTROL) < 0)
        keys |= 0x40;
    return keys;
}

bool CQXVPlatformWin32::IsKeyDown(uint32_t keyCode)
{
    // Native windows deliver key codes with 0x7f000000 added; only the low 24 bits name the key.
    return ::GetKeyState(static_cast<int>(keyCode & 0xFFFFFF)) < 0;
}

uint64_t CQXVPlatformWin32::GetTickCount()
{
    // The system's count has 32 bits and is only widened here, so it still returns to 0 after
    // about 49.7 days.
    return ::GetTickCount();
}

uint32_t CQXVPlatformWin32::GetElapsedMs()
{
    // Unsigned 32-bit subtraction stays right across one wrap of the counter: created at
    // 0xFFFFFFF0 and read at 0x10, it gives 0x20, that is 32 ms.
    return ::GetTickCount() - static_cast<uint32_t>(m_createdTicks);
}

// The date and time are UTC. The last field carries the offset from GetTimeZoneHours, which has
// not been applied to the others.
bool CQXVPlatformWin32::GetUtcDateTime(CODateTime* dateTime)
{
    if (dateTime == nullptr)
        return false;
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    *dateTime = {now.wYear,   now.wMonth,  now.wDay,          now.wHour,
                 now.wMinute, now.wSecond, now.wMilliseconds, static_cast<int8_t>(GetTimeZoneHours())};
    return true;
}

// Each output is optional; a null pointer skips that part.
bool CQXVPlatformWin32::GetUtcDate(int32_t* year, int32_t* month, int32_t* day)
{
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    if (year != nullptr)
        *year = now.wYear;
    if (month != nullptr)
        *month = now.wMonth;
    if (day != nullptr)
        *day = now.wDay;
    return true;
}

bool CQXVPlatformWin32::GetTimeOfDay(int32_t* hour, int32_t* minute, int32_t* second)
{
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    // Unlike GetUtcDate, this answers in local time. The bias is in whole minutes, so the seconds
    // can be taken from the UTC reading unchanged.
    LocalTimeOfDay(now.wHour, now.wMinute, CurrentBiasMinutes(), hour, minute);
    if (second != nullptr)
        *second = now.wSecond;
    return true;
}

// Goes by way of the system's file time, so the calendar arithmetic is left to the shared
// conversion helpers.
void CQXVPlatformWin32::UnixTimeToDateTime(int64_t seconds, CODateTime* dateTime)
{
    if (dateTime == nullptr)
        return;
    uint64_t fileTime = 0;
    UnixSecondsToFileTime(seconds, &fileTime);
    FileTimeToDateTime(&fileTime, dateTime);
}

int CQXVPlatformWin32::GetTimeZoneHours()
{
    // Positive west of UTC, and the division drops part hours toward zero: a bias of 300 gives 5,
    // and -330 gives -5.
    return CurrentBiasMinutes() / 60;
}

void CQXVPlatformWin32::GetWorkArea(CGPRect* rectangle)
{
    if (rectangle == nullptr)
        return;
    // The work area is the primary monitor without the taskbar. The zeroed RECT means a failed
    // call yields an empty rectangle, not stray values.
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    rectangle->left = area.left;
    rectangle->top = area.top;
    rectangle->right = area.right;
    rectangle->bottom = area.bottom;
}

const char* CQXVPlatformWin32::GetSettingText1()
{
    return TextOrDefault(m_settingText1, "");
}
void CQXVPlatformWin32::SetSettingText1(const char* text)
{
    ReplaceText(m_settingText1, text);
}
// The pointer is into the platform's own copy and dies with the next SetAppName; a caller that
// needs the name longer must copy it.
const char* CQXVPlatformWin32::GetAppName()
{
    return TextOrDefault(m_appName, "appl");
}
void CQXVPlatformWin32::SetAppName(const char* name)
{
    ReplaceText(m_appName, name);
}
const char* CQXVPlatformWin32::GetSettingText2()
{
    return TextOrDefault(m_settingText2, "");
}
void CQXVPlatformWin32::SetSettingText2(const char* text)
{
    ReplaceText(m_settingText2, text);
}

void CQXVPlatformWin32::SetHomeFolder(const char* path)
{
    // Asking through GetFileSystem makes the service if needed, so the folder can be set before
    // anything else has used files. If it cannot be made, the path is dropped.
    if (GetFileSystem() != nullptr)
        m_fileSystem->SetHomeFolder(path);
}

void CQXVPlatformWin32::ReadSurfaceSetting(const char* iniPath)
{
    std::wstring path = ToWide(iniPath);
    // Without a usable path the present surface kind stays as it is.
    if (path.empty())
        return;
    if (path.size() > kMaxIniPathUnits)
        path.resize(kMaxIniPathUnits);
    // One unit more than the size passed to the system, and zeroed, so the text is terminated in
    // any case. A missing file, section or key yields the default gdi, as does a value that
    // matches none of the names below.
    wchar_t value[kIniValueUnits + 1] = {};
    ::GetPrivateProfileStringW(L"SURFACE", L"Type", L"gdi", value, kIniValueUnits, path.c_str());
    char* text = Utf16TextToUtf8(reinterpret_cast<const char16_t*>(value));
    if (StrEqualNoCase(text, "auto"))
        m_surfaceKind = kSurfaceAuto;
    else if (StrEqualNoCase(text, "gdi+"))
        m_surfaceKind = kSurfaceBuffer;
    else if (StrEqualNoCase(text, "opengl"))
        m_surfaceKind = kSurfaceOpenGL;
    else
        m_surfaceKind = kSurfaceGdi;
    FreeAndNull(text);
}

IGPWindow* CQXVPlatformWin32::CreateNativeWindow(IGPWindowNotifier* owner, CGPTransparence* transparence)
{
    // The surface kind is the one in force now, so ReadSurfaceSetting should run before the
    // windows it is meant for are created.
    return CQXVWindowImpl::Create(owner, transparence, m_surfaceKind);
}

// The window is freed once its window procedure returned and no private message names it.
void CQXVPlatformWin32::ReleaseNativeWindow(IGPWindow* window)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    // The downcast requires a window that came from CreateNativeWindow. Without a manager the call
    // does nothing.
    if (window != nullptr && manager != nullptr)
        manager->ReleaseWindow(static_cast<CQXVWindowImpl*>(window));
}

IGPAddinWindow* CQXVPlatformWin32::GetAddinWindow()
{
    // The other lazily made services follow this pattern: a failed creation leaves the member
    // empty, so the next call tries again. The check takes no lock, so first requests must not
    // race.
    if (!m_addinWindow)
        m_addinWindow.reset(new (std::nothrow) CQXVAddinWindow);
    return m_addinWindow.get();
}

ICOClipboard* CQXVPlatformWin32::GetClipboard()
{
    static CLQClipboard clipboard; // holds nothing
    return &clipboard;
}

ICOFileSystem* CQXVPlatformWin32::GetFileSystem()
{
    if (!m_fileSystem)
        m_fileSystem = MakeRef<CQXVFileSystem>();
    return m_fileSystem.Get();
}

IAVDevices* CQXVPlatformWin32::GetAVDevices()
{
    if (!m_avDevices)
        m_avDevices.reset(new (std::nothrow) CQXVAVDevices);
    return m_avDevices.get();
}

IQnaNetSystem* CQXVPlatformWin32::GetNetSystem()
{
    if (!m_netSystem)
        m_netSystem.reset(new (std::nothrow) CQXVNetSystem);
    return m_netSystem.get();
}

IBDSerialCluster* CQXVPlatformWin32::GetSerialCluster()
{
    if (!m_serialCluster)
        m_serialCluster = MakeRef<CLQSerialCluster>();
    return m_serialCluster.Get();
}

ICOEventSystem* CQXVPlatformWin32::GetEventSystem()
{
    if (!m_eventSystem)
        m_eventSystem = MakeRef<CQXVEventSystem>();
    return m_eventSystem.Get();
}

ICOAssembler* CQXVPlatformWin32::GetAssembler()
{
    if (!m_assembler)
        m_assembler = MakeRef<CQXVAssembler>();
    return m_assembler.Get();
}

// Builds the path from the home folder, checks that a file is there, loads it and calls its
// exported entry function with this platform and the gui. Null means one of these steps failed, or
// the plug-in itself answered null.
IQXVGuiPlugin* CQXVPlatformWin32::LoadGuiPlugin(IQXVGui* gui, const char* prefix, const char* name)
{
    QXV_TRACE("prefix %s, name %s", prefix != nullptr ? prefix : "(null)", name != nullptr ? name : "(null)");
    std::string path;
    if (!MakePluginPath(GetHomeFolder(), prefix, name, path))
        return nullptr;
    std::wstring widePath = ToWide(path.c_str());
    DWORD attributes = ::GetFileAttributesW(widePath.c_str());
    // An empty path means the conversion failed. A folder of the same name also has attributes, so
    // it is ruled out explicitly.
    if (widePath.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return nullptr;
    // The plug-in's own folder, not the current directory, supplies its dependencies.
    LoadedLibrary library(::LoadLibraryExW(widePath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library)
        return nullptr;
    auto entry = reinterpret_cast<QXVUI_GetGuiPluginFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library.Get(), kQXVUI_GetGuiPlugin)));
    if (entry == nullptr)
        return nullptr;
    // The library is kept even when the entry answers null, because ownership is given up before
    // the result is looked at.
    IQXVGuiPlugin* plugin = entry(this, gui);
    (void)library.Release(); // a loaded plug-in stays loaded for the rest of the process
    return plugin;
}

bool CQXVPlatformWin32::OpenShellTarget(int kind, const char* text)
{
    QXV_TRACE("kind %d, text %s", kind, text != nullptr ? text : "(null)");
    std::string target;
    if (!MakeShellTarget(kind, text, target))
        return false;
    std::wstring wide = ToWide(target.c_str());
    if (wide.empty())
        return false;
    HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW returns a number dressed as a handle: values above 32 mean success, and 32 or
    // less are error codes, such as 2 for a file not found.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

int CQXVPlatformWin32::EnumerateFonts(ICOFontEnumerator* enumerator)
{
    if (enumerator == nullptr)
        return 0;
    ScreenDC screen;
    // The vertical dpi, because the callback converts font heights.
    FontEnumeration enumeration{enumerator, ScreenDpi(false), {}};
    // The face name stays empty and the character set is the default one, which together ask for
    // the families of all character sets.
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    // The system returns what the callback returned last, which is 1 here; it is not a count of
    // fonts.
    return ::EnumFontFamiliesExW(screen.Get(), &font, OnFontFamily, reinterpret_cast<LPARAM>(&enumeration),
                                 0);
}

CQXVPlatformWin32* GetPlatformObject()
{
    // A failed allocation leaves the pointer null, so the next call tries again. Creation takes no
    // lock, so the first call must not race with another.
    if (s_platform == nullptr) {
        s_platform = new (std::nothrow) CQXVPlatformWin32;
        if (s_platform != nullptr)
            SetPlatform(s_platform); // this library's own holder
    }
    return s_platform;
}

void DestroyPlatformObject()
{
    delete s_platform;
    // Cleared so that a second call deletes nothing.
    s_platform = nullptr;
}

// C linkage keeps C++ decoration off the exported name, so a host can look it up by name. The
// caller borrows the pointer and must not delete it.
extern "C" __declspec(dllexport) ICOPlatform* GetQXVPlatformWin32()
{
    return GetPlatformObject();
}
