// Times the file panel over a folder of many files: from the folder chosen in the tree to the
// file list's first paint, against listing the same folder with FindFirstFileW and
// FindNextFileW, in the same run. Folders of 1,000 and 5,000 files show how the work grows;
// beside each time the GDI objects the platform made and the texts it measured through GDI
// while the folder was shown are counted, figures that do not depend on the machine's load,
// and so are the rows given their controls and the shell's reads of single files' display
// names and icons. The platform's brief shell listing the panel asks for is timed after it
// (its caches warm): the part of the panel's time that is not its own; and the full listing
// with small icons, which reads every file's name and icon. A Windows program run under Wine
// by tools/bench.

// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include "common_dialog/files/CQcdFilePanelImpl.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CO/COShellRecords.h"
#include "CO/ICOFileEnumerator.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPImage.h"
#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "platform_win32/win32/files/QFSShellNamespace.h"
#include "platform_win32/win32/gdi/GdiObjectLedger.h"
#include "platform_win32/win32/surface/CQXVGdiText.h"

namespace {

constexpr int32_t kPanelWidth = 690;
constexpr int32_t kPanelHeight = 450;

double MillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER CounterNow()
{
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now;
}

std::wstring Wide(const std::string& text)
{
    wchar_t wide[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide, MAX_PATH);
    return wide;
}

std::string ProgramFolder()
{
    wchar_t wide[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, wide, MAX_PATH);
    char path[MAX_PATH * 3] = {};
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), path, sizeof path,
                                            nullptr, nullptr);
    std::string folder(path, bytes > 0 ? static_cast<size_t>(bytes) : 0);
    const size_t slash = folder.find_last_of("\\/");
    return slash != std::string::npos ? folder.substr(0, slash) : ".";
}

// The resource manager of the build's resource library, over the program's folder.
IGPResource* LoadResource()
{
    HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
    auto create = library != nullptr ? reinterpret_cast<IGPResource* (*)()>(reinterpret_cast<void*>(
                                           ::GetProcAddress(library, "CreateGPResource")))
                                     : nullptr;
    IGPResource* made = create != nullptr ? create() : nullptr;
    if (made == nullptr)
        return nullptr;
    made->SetPlatform(GetPlatform(), nullptr);
    made->SetRootFolder(ProgramFolder().c_str(), nullptr);
    return made;
}

// Files of irregular names and types, so that the rows' texts and the types differ.
std::string FileName(int index)
{
    static const char* const kTypes[] = {".txt", ".png", ".doc", ".csv", ".xml"};
    std::string name = "file " + std::to_string(index * 7919 % 100003);
    name.append(static_cast<size_t>(index % 13), 'x');
    return name + kTypes[index % 5];
}

// Counts the items of a shell listing and lets their icons go.
class ShellItemCounter final : public ICOFileEnumerator
{
public:
    void OnEntry(const char*, const COFolderEntry*, ICOFileSystem*, uintptr_t) override {}
    void OnShellFolder(const char*, const COShellItemRecord* item, ICOFileSystem*, uintptr_t) override
    {
        Drop(item);
    }
    void OnShellItem(const char*, const COShellItemRecord* item, ICOFileSystem*, uintptr_t) override
    {
        Drop(item);
        ++items;
    }
    int items = 0;

private:
    static void Drop(const COShellItemRecord* item)
    {
        for (IGPImage* icon : item->icons) {
            if (icon != nullptr)
                icon->Release();
        }
    }
};

struct FolderFigures
{
    int rows = 0;
    int rowsMade = 0;
    double panelMs = -1.0;
    int64_t gdiMade = 0;
    int64_t runsMeasured = 0;
    int listed = 0;
    double findMs = 0.0;
    int64_t itemReads = 0;
    int briefItems = 0;
    double briefMs = 0.0;
    int shellItems = 0;
    double shellMs = 0.0;
};

// The folder of the count's files on the desktop, chosen in a panel in a window until the
// list's first paint; then the same folder listed with FindFirstFileW.
FolderFigures TimeFolder(IQXVGui* gui, const std::string& desktop, int count)
{
    FolderFigures figures;
    const std::string folder =
        desktop + "\\qcd timing " + std::to_string(::GetCurrentProcessId()) + " " + std::to_string(count);
    ::CreateDirectoryW(Wide(folder).c_str(), nullptr);
    std::vector<std::string> made;
    for (int index = 0; index < count; ++index) {
        made.push_back(folder + "\\" + FileName(index));
        std::ofstream(made.back()) << index;
    }
    {
        ControlKitWindow window(RECT{40, 40, 40 + kPanelWidth, 40 + kPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        window.Add(body.Get(), kPanelWidth);
        std::vector<std::function<void()>> steps = {
            [&] {
                IGPWidgetSeat* root = part->GetRootNode();
                (void)part->OpenNode(root);
                IGPWidgetSeat* node = part->FindChildByPath(root, folder);
                if (node == nullptr)
                    return;
                const GdiObjectCounts before = GetGdiObjectCounts();
                const int64_t runsBefore = CQXVGdiText::GetRunsMeasured();
                const int64_t readsBefore = GetShellItemReads();
                const LARGE_INTEGER start = CounterNow();
                part->ChooseNode(node);
                (void)window.Capture();
                figures.panelMs = MillisecondsSince(start);
                figures.gdiMade = GetGdiObjectCounts().made - before.made;
                figures.runsMeasured = CQXVGdiText::GetRunsMeasured() - runsBefore;
                figures.itemReads = GetShellItemReads() - readsBefore;
                IQuiList* list = part->GetList();
                for (; list->GetRow(figures.rows) != nullptr; ++figures.rows)
                    figures.rowsMade += gui->GetSeatControl(list->GetRow(figures.rows)) != nullptr ? 1 : 0;
                // The platform's brief listing the panel asks for: the part of the panel's time
                // that is not its own; then the full listing with small icons.
                COShellListRequest request{};
                request.item = part->ShellOf(node);
                ShellItemCounter brief;
                const LARGE_INTEGER briefStart = CounterNow();
                gui->GetPlatform()->GetFileSystem()->EnumerateShellNonFoldersBrief(&request, 0, &brief);
                figures.briefMs = MillisecondsSince(briefStart);
                figures.briefItems = brief.items;
                ShellItemCounter counter;
                request.icons[kShellIconSmall] = 1;
                const LARGE_INTEGER shellStart = CounterNow();
                gui->GetPlatform()->GetFileSystem()->EnumerateShellNonFolders(&request, 0, &counter);
                figures.shellMs = MillisecondsSince(shellStart);
                figures.shellItems = counter.items;
            },
            [&window] { window.GetQuiWindow()->Close(0); },
        };
        RunStepsWhenSettled(std::move(steps));
        RunInLoop([&window] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        CancelPendingTasks();
        part->Release();
    }
    const std::wstring pattern = Wide(folder + "\\*");
    const LARGE_INTEGER start = CounterNow();
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ++figures.listed;
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    figures.findMs = MillisecondsSince(start);
    for (const std::string& path : made)
        ::DeleteFileW(Wide(path).c_str());
    ::RemoveDirectoryW(Wide(folder).c_str());
    return figures;
}

} // namespace

int main()
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    IGPResource* resource = gui != nullptr ? LoadResource() : nullptr;
    ICOFileSystem* files =
        gui != nullptr && gui->GetPlatform() != nullptr ? gui->GetPlatform()->GetFileSystem() : nullptr;
    if (resource == nullptr || files == nullptr) {
        std::printf("file_dialog_timing: no toolkit, resource library or file system\n");
        return 1;
    }
    gui->SetResource(resource);
    char desktop[1024] = {};
    files->GetDesktopFolder(desktop, sizeof desktop);
    for (const int count : {1000, 5000}) {
        const FolderFigures figures = TimeFolder(gui, desktop, count);
        std::printf(
            "folder of %d files: panel %d rows (%d made) to first paint %.1f ms, %lld GDI objects made "
            "(%.1f per file), %lld texts measured through GDI (%.1f per file), %lld single-file shell reads; "
            "FindFirstFileW %d files %.2f ms; ratio %.0f; the platform's brief shell listing of %d items "
            "%.1f ms, its full listing with icons of %d items %.1f ms\n",
            count, figures.rows, figures.rowsMade, figures.panelMs, static_cast<long long>(figures.gdiMade),
            static_cast<double>(figures.gdiMade) / count, static_cast<long long>(figures.runsMeasured),
            static_cast<double>(figures.runsMeasured) / count, static_cast<long long>(figures.itemReads),
            figures.listed, figures.findMs, figures.findMs > 0.0 ? figures.panelMs / figures.findMs : 0.0,
            figures.briefItems, figures.briefMs, figures.shellItems, figures.shellMs);
    }
    gui->SetResource(nullptr);
    return 0;
}
