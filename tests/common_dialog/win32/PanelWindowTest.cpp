// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "QUI/IQuiAnchoret.h"
#include "common_dialog/files/CQcdFilePanelImpl.h"
#include "common_dialog/kit/QcdKit.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/COShellRecords.h"
#include "CO/ICOFileEnumerator.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPImage.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdFilePanel.h"
#include "QCD/CQcdFolderPanel.h"
#include "QCD/CQcdFont.h"
#include "QCD/IQcdEvent.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiPanel.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiScrollSlider.h"
#include "QUI/IQuiTree.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/win32/QcdRealInput.h"
#include "common_dialog/win32/QcdTiming.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/layouts/lists/CLQWidgetList.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "platform_win32/win32/files/QFSShellNamespace.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The file panel over Wine's shell namespace and the font boxes over Wine's fonts, in real
// windows, each saved as a PNG.

namespace {

constexpr int32_t kQcdPanelWidth = 690;
constexpr int32_t kQcdPanelHeight = 450;
constexpr int32_t kQcdFolderPanelWidth = 320;
// The scroll bars of image set 1, as their pictures in the resources draw them: 15 pixels
// across, the thumb filled in grey.
constexpr int32_t kQcdSetOneBarWidth = 15;
constexpr uint32_t kQcdSetOneThumbFill = 0xc2c2c2;

std::string QcdPanelProgramFolder()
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

IGPResource* QcdPanelResource()
{
    static IGPResource* resource = []() -> IGPResource* {
        HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
        auto create = library != nullptr ? reinterpret_cast<IGPResource* (*)()>(reinterpret_cast<void*>(
                                               ::GetProcAddress(library, "CreateGPResource")))
                                         : nullptr;
        IGPResource* made = create != nullptr ? create() : nullptr;
        if (made == nullptr)
            return nullptr;
        made->SetPlatform(GetPlatform(), nullptr);
        made->SetRootFolder(QcdPanelProgramFolder().c_str(), nullptr);
        return made;
    }();
    return resource;
}

// The data library's factory from its DLL, as the dialogs' DLL imports it; null when the
// DLL cannot be loaded.
IQXVData* QcdDataLibrary()
{
    static IQXVData* (*const getter)() = []() -> IQXVData* (*)() {
        HMODULE library = ::LoadLibraryW(L"QXVData.dll");
        return library != nullptr ? reinterpret_cast<IQXVData* (*)()>(
                                        reinterpret_cast<void*>(::GetProcAddress(library, "GetQXVDataPtr")))
                                  : nullptr;
    }();
    return getter != nullptr ? getter() : nullptr;
}

// The toolkit with the panels' resource manager; the dialogs get the data library.
IQXVGui* QcdWindowGui()
{
    UseKitPlatform();
    SetQcdDataSource(QcdDataLibrary);
    IQXVGui* gui = GetToolkitObject();
    if (gui != nullptr && QcdPanelResource() != nullptr)
        gui->SetResource(QcdPanelResource());
    return gui;
}

// The desktop's file-system folder as the platform reports it.
std::string QcdDesktopFolder(IQXVGui* gui)
{
    ICOFileSystem* files = gui->GetPlatform() != nullptr ? gui->GetPlatform()->GetFileSystem() : nullptr;
    char buffer[1024] = {};
    if (files != nullptr)
        files->GetDesktopFolder(buffer, sizeof buffer);
    return buffer;
}

// A tag unique to this run for the names of the files the tests make on the desktop. Every
// Wine prefix's desktop is the same home folder, so runs from other build folders share it:
// with fixed names one run's clean-up took away the files another run was listing.
const std::string& QcdRunTag()
{
    static const std::string tag = [] {
        char text[48] = {};
        std::snprintf(text, sizeof text, "%lx %llx", static_cast<unsigned long>(::GetCurrentProcessId()),
                      static_cast<unsigned long long>(QcdCounterNow().QuadPart));
        return std::string(text);
    }();
    return tag;
}

// A desktop file of this run; false when it could not be written.
bool QcdMakeDesktopFile(const std::string& path, const char* content)
{
    std::ofstream file(path);
    file << content;
    return file.good();
}

// A folder at the UTF-8 path made (true) or removed.
bool QcdMakeFolder(const std::string& path)
{
    wchar_t wide[MAX_PATH] = {};
    return ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide, MAX_PATH) > 0 &&
           ::CreateDirectoryW(wide, nullptr);
}

void QcdRemoveFolder(const std::string& path)
{
    wchar_t wide[MAX_PATH] = {};
    if (::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide, MAX_PATH) > 0)
        ::RemoveDirectoryW(wide);
}

std::string QcdPanelText(IQuiControl* control)
{
    if (control == nullptr)
        return "(none)";
    auto* anchoret = dynamic_cast<IQuiAnchoret*>(control);
    IBDValue* value = anchoret != nullptr ? anchoret->GetValue() : nullptr;
    return value != nullptr && value->GetString() != nullptr ? value->GetString() : "";
}

// The scroll frame a file panel's list sits in; null when it sits in none.
IQuiScrollFrame* QcdScrollFrameOf(IQuiList* list)
{
    IQuiControl* around = dynamic_cast<IQuiControl*>(list);
    while (around != nullptr && dynamic_cast<IQuiScrollFrame*>(around) == nullptr)
        around = around->GetParent();
    return dynamic_cast<IQuiScrollFrame*>(around);
}

// The text of a text control.
std::string QcdPanelEditText(IQuiControl* control)
{
    RefPtr<IBDValue> value = KitText("");
    if (control != nullptr)
        control->GetValue(value.Get());
    return value->GetString() != nullptr ? value->GetString() : "";
}

TEST(PanelWindowTest, FilePanelListsDesktopFilesAndAnswersSelection)
{
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    const std::string first = desktop + "\\qcd first " + QcdRunTag() + ".txt";
    const std::string second = desktop + "\\qcd second " + QcdRunTag() + ".txt";
    EXPECT_TRUE(QcdMakeDesktopFile(first, "1"));
    EXPECT_TRUE(QcdMakeDesktopFile(second, "2"));
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        // The panel's part itself, to choose the desktop as a click in the tree would.
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        ASSERT_TRUE(body);
        window.Add(body.Get(), kQcdPanelWidth);
        part->ChooseNode(part->GetRootNode());
        IQuiList* list = part->GetList();
        // Both files are listed; the row of the first answers its path when selected.
        int rows = 0;
        int firstRow = -1;
        int secondRow = -1;
        for (; list->GetRow(rows) != nullptr; ++rows) {
            const std::string path = part->GetRowPath(rows);
            if (path == first)
                firstRow = rows;
            if (path == second)
                secondRow = rows;
        }
        EXPECT_GE(rows, 2);
        ASSERT_GE(firstRow, 0);
        EXPECT_GE(secondRow, 0) << "every row holds its path";
        part->GetChooser()->Select(list->GetRow(firstRow));
        IBDStringArray* paths = part->GetSelectedPaths();
        ASSERT_NE(paths, nullptr);
        ASSERT_EQ(paths->GetCount(), 1);
        EXPECT_EQ(std::string(paths->GetAt(0)), first);
        part->Release();

        std::vector<uint32_t> pixels;
        RunStepsWhenSettled({[&] {
            pixels = window.Capture();
            window.GetQuiWindow()->Close(0);
        }});
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdPanelWidth) * kQcdPanelHeight);
        EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FilePanel", pixels.data(), kQcdPanelWidth,
                                         kQcdPanelHeight));
    }
    std::remove(first.c_str());
    std::remove(second.c_str());
    gui->SetResource(nullptr);
}

IQuiControl* QcdWindowInner(IQuiControl* wrapper)
{
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        return buddy->GetControl();
    auto* single = dynamic_cast<IQuiControlY*>(wrapper);
    return single != nullptr ? single->GetControl() : nullptr;
}

// Runs the window's loop with the steps, each once the window has settled (see
// RunStepsWhenSettled), until it closes itself after the last; should that close not take, a
// later one stops the hang.
void QcdRunStepsUntilClosed(ControlKitWindow& window, std::vector<std::function<void()>> steps)
{
    steps.push_back([&window] { window.GetQuiWindow()->Close(0); });
    RunStepsWhenSettled(std::move(steps));
    RunInLoop([&window] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
    window.Show(nullptr, nullptr, true);
    CancelPendingTasks();
}

// A white page around the control, filling it, so that its black texts show.
RefPtr<IQuiControl> QcdWhitePage(IQXVGui* gui, IQuiControl* control)
{
    RefPtr<IQuiControl> page = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* background = dynamic_cast<IQuiBackground*>(page.Get());
    if (background == nullptr)
        return page;
    if (auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter())) {
        painter->GetNormalBrush()->SetKind(1);
        painter->GetNormalBrush()->SetColor(0xffffffff);
    }
    background->SetControl(control);
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(control->GetSeat())) {
        placer->SetHorzMode(7, 0);
        placer->SetVertMode(7, 0);
    }
    return page;
}

CGPPoint QcdCentreOfControl(IQuiControl* control)
{
    return KitCentreOf(WidgetFromControl(control));
}

// The window's open drop-down; null when none is shown.
HWND QcdOpenDropDown(HWND main)
{
    return FindShownPopupOf(main);
}

// The seat's rectangle in the window that shows it.
CGPRect QcdSeatRect(IGPWidgetSeat* seat)
{
    CGPRect rect;
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->GetRectInWindow(nullptr, &rect);
    return rect;
}

// A window's client pixels and size, read while it is shown.
struct QcdShot
{
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

QcdShot QcdCaptureWindow(HWND window)
{
    RECT client{};
    if (window == nullptr || !::GetClientRect(window, &client))
        return {};
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return {CaptureClient(window, client.right, client.bottom), client.right, client.bottom};
}

void QcdSaveShot(const char* name, const QcdShot& shot)
{
    if (!shot.pixels.empty() && shot.pixels.size() == static_cast<size_t>(shot.width) * shot.height)
        EXPECT_TRUE(SavePngToTestResults(name, shot.pixels.data(), shot.width, shot.height));
    else
        ADD_FAILURE() << name << ": no window captured";
}

// Counts the items of a shell listing and lets their icons go.
class QcdShellItemCounter final : public ICOFileEnumerator
{
public:
    void OnEntry(const char*, const COFolderEntry*, ICOFileSystem*, uintptr_t) override {}
    void OnShellFolder(const char*, const COShellItemRecord* item, ICOFileSystem*, uintptr_t) override
    {
        Drop(item);
    }
    void OnShellItem(const char*, const COShellItemRecord* item, ICOFileSystem*, uintptr_t) override
    {
        ++items;
        Drop(item);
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

// A folder of this run on the desktop with files of a few kinds; removed with its files.
struct QcdFolderOfFiles
{
    QcdFolderOfFiles(const std::string& desktop, int count)
    {
        static const char* const kKinds[] = {".txt", ".exe", ".csv", ".bmp", ""};
        folder = desktop + "\\qcd rows " + std::to_string(count) + " " + QcdRunTag();
        QcdMakeFolder(folder);
        for (int index = 0; index < count; ++index) {
            paths.push_back(folder + "\\file " + std::to_string(index * 7919 % 10007) +
                            std::string(static_cast<size_t>(index % 7), 'x') + kKinds[index % 5]);
            QcdMakeDesktopFile(paths.back(), "x");
        }
    }
    ~QcdFolderOfFiles()
    {
        for (const std::string& path : paths)
            std::remove(path.c_str());
        QcdRemoveFolder(folder);
    }

    std::string folder;
    std::vector<std::string> paths;
};

// The shell's own answers for each file of a folder: the platform's full listing.
class QcdShellAnswers final : public ICOFileEnumerator
{
public:
    struct Answer
    {
        std::string name;
        std::string type;
        std::vector<uint32_t> icon;
    };

    void OnEntry(const char*, const COFolderEntry*, ICOFileSystem*, uintptr_t) override {}
    void OnShellFolder(const char*, const COShellItemRecord* item, ICOFileSystem*, uintptr_t) override
    {
        for (IGPImage* icon : item->icons)
            if (icon != nullptr)
                icon->Release();
    }
    void OnShellItem(const char* path, const COShellItemRecord* item, ICOFileSystem*, uintptr_t) override
    {
        RefPtr<IGPImage> icon = RefPtr<IGPImage>::Adopt(item->icons[kShellIconSmall]);
        byPath[path] = {item->displayName != nullptr ? item->displayName : "(null)",
                        item->typeName != nullptr ? item->typeName : "(null)", PixelsOf(icon.Get())};
    }

    static std::vector<uint32_t> PixelsOf(IGPImage* image)
    {
        auto* bitmap = dynamic_cast<IGPBitmap*>(image);
        if (bitmap == nullptr || bitmap->GetPixels() == nullptr)
            return {};
        const uint32_t* pixels = bitmap->GetPixels();
        return {pixels, pixels + static_cast<size_t>(image->GetWidth()) * image->GetHeight()};
    }

    std::map<std::string, Answer> byPath;
};

// The rows of the list whose seats meet the scroll frame's view.
std::vector<int> QcdRowsInView(IQuiList* list, IQuiScrollFrame* frame)
{
    const CGPRect view = QcdSeatRect(frame->GetScrollerCell());
    std::vector<int> shown;
    for (int index = 0; list->GetRow(index) != nullptr; ++index) {
        const CGPRect row = QcdSeatRect(list->GetRow(index));
        if (row.bottom > view.top && row.top < view.bottom)
            shown.push_back(index);
    }
    return shown;
}

// What a row shows: its name static's text, its picture's pixels and its type.
struct QcdRowShown
{
    std::string name;
    std::vector<uint32_t> icon;
    std::string type;
};

QcdRowShown QcdRowOf(IQuiList* list, int index)
{
    QcdRowShown shown;
    auto* box = dynamic_cast<IQuiBoxBase*>(list->GetCellControl(index, 0));
    if (box == nullptr)
        return shown;
    IQuiControl* picture = box->GetSeatControl(box->GetSeatAt(0));
    auto* image = dynamic_cast<CLQImage*>(picture != nullptr ? WidgetFromControl(picture) : nullptr);
    shown.name = QcdPanelEditText(box->GetSeatControl(box->GetSeatAt(1)));
    shown.icon = QcdShellAnswers::PixelsOf(image != nullptr ? image->GetImage() : nullptr);
    shown.type = QcdPanelEditText(list->GetCellControl(index, 1));
    return shown;
}

// The name static of a row's name cell (the cell's second item).
IQuiControl* QcdNameStaticOf(IQuiList* list, int index)
{
    auto* box = dynamic_cast<IQuiBoxBase*>(list->GetCellControl(index, 0));
    return box != nullptr ? box->GetSeatControl(box->GetSeatAt(1)) : nullptr;
}

// The shell is asked for a file's display name and icon when its row is first painted: the
// first paint of a folder asks as much for 60 files as for 600, and every row painted, at
// first or after a type is chosen, shows the shell's own name (here without the extension
// the shell hides), icon and type for its file.
// The shell hides known extensions in display names while it lives, so that a file's
// display name differs from its file name.
class QcdHiddenExtensions
{
public:
    QcdHiddenExtensions()
    {
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key,
                              nullptr) != ERROR_SUCCESS)
            return;
        DWORD size = sizeof m_old;
        m_had = ::RegQueryValueExW(m_key, L"HideFileExt", nullptr, nullptr, reinterpret_cast<BYTE*>(&m_old),
                                   &size) == ERROR_SUCCESS;
        const DWORD hide = 1;
        ::RegSetValueExW(m_key, L"HideFileExt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&hide),
                         sizeof hide);
    }
    ~QcdHiddenExtensions()
    {
        if (m_key == nullptr)
            return;
        if (m_had)
            ::RegSetValueExW(m_key, L"HideFileExt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_old),
                             sizeof m_old);
        else
            ::RegDeleteValueW(m_key, L"HideFileExt");
        ::RegCloseKey(m_key);
    }
    QcdHiddenExtensions(const QcdHiddenExtensions&) = delete;
    QcdHiddenExtensions& operator=(const QcdHiddenExtensions&) = delete;

private:
    static constexpr const wchar_t* kKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    HKEY m_key = nullptr;
    DWORD m_old = 0;
    bool m_had = false;
};

TEST(PanelWindowTest, FileRowsAskTheShellWhenFirstPainted)
{
    QcdHiddenExtensions hidden;
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    ICOFileSystem* files = gui->GetPlatform()->GetFileSystem();
    const int counts[2] = {60, 600};
    int64_t reads[2] = {-1, -1};
    for (int size = 0; size < 2; ++size) {
        SCOPED_TRACE(counts[size]);
        QcdFolderOfFiles made(desktop, counts[size]);
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        ASSERT_TRUE(body);
        window.Add(body.Get(), kQcdPanelWidth);
        IQuiList* list = part->GetList();
        IQuiScrollFrame* frame = QcdScrollFrameOf(list);
        ASSERT_NE(frame, nullptr);
        QcdShellAnswers answers;
        // Every row in view shows the shell's answers for the file of its path.
        auto expectRowsInView = [&](const char* when) -> std::vector<int> {
            SCOPED_TRACE(when);
            const std::vector<int> rows = frame != nullptr ? QcdRowsInView(list, frame) : std::vector<int>{};
            EXPECT_GE(rows.size(), 10u);
            for (int index : rows) {
                const std::string path =
                    QcdPanelText(gui->SeatFindControl(list->GetRow(index), "path", nullptr, true));
                SCOPED_TRACE(path);
                auto found = answers.byPath.find(path);
                if (found == answers.byPath.end()) {
                    ADD_FAILURE() << "a row of a path the shell does not list";
                    continue;
                }
                const QcdRowShown shown = QcdRowOf(list, index);
                EXPECT_EQ(shown.name, found->second.name);
                if (path.ends_with(".txt")) {
                    EXPECT_FALSE(shown.name.ends_with(".txt")) << "the shell hides the extension";
                }
                EXPECT_EQ(shown.type, found->second.type);
                EXPECT_FALSE(shown.icon.empty());
                EXPECT_EQ(shown.icon, found->second.icon);
            }
            return rows;
        };
        std::vector<std::function<void()>> steps = {
            [&] {
                IGPWidgetSeat* root = part->GetRootNode();
                (void)part->OpenNode(root);
                IGPWidgetSeat* node = part->FindChildByPath(root, made.folder);
                ASSERT_NE(node, nullptr);
                const int64_t before = GetShellItemReads();
                part->ChooseNode(node);
                const std::vector<uint32_t> pixels = window.Capture();
                reads[size] = GetShellItemReads() - before;
                if (size == 1) {
                    EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FileRowsFirstPaint", pixels.data(),
                                                     kQcdPanelWidth, kQcdPanelHeight));
                }
                COShellListRequest request{part->ShellOf(node), 0, {1, 0, 0, 0}, 0};
                files->EnumerateShellNonFolders(&request, 0, &answers);
                EXPECT_EQ(answers.byPath.size(), made.paths.size());
                expectRowsInView("first paint");
            },
            [&] {
                // Only the files of one type: rows made anew, described when painted.
                const std::vector<std::string>& types = part->GetTypes();
                const auto exe = std::find(types.begin(), types.end(), answers.byPath[made.paths[1]].type);
                ASSERT_NE(exe, types.end());
                part->ChooseType(static_cast<int>(exe - types.begin()) + 1);
                const std::vector<uint32_t> pixels = window.Capture();
                const std::vector<int> rows = expectRowsInView("one type chosen");
                for (int index : rows)
                    EXPECT_EQ(QcdRowOf(list, index).type, *exe);
                if (size == 1) {
                    EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FileRowsOfOneType", pixels.data(),
                                                     kQcdPanelWidth, kQcdPanelHeight));
                }
            },
        };
        QcdRunStepsUntilClosed(window, std::move(steps));
        part->Release();
    }
    gui->SetResource(nullptr);
    EXPECT_GT(reads[0], 0);
    EXPECT_EQ(reads[1], reads[0]) << "the shell reads of a folder's first paint, for " << counts[0] << " and "
                                  << counts[1] << " files";
}

// The control's rectangle in the window that shows it.
CGPRect QcdControlRect(IQuiControl* control)
{
    CGPRect rect;
    if (IGPWidgetImpl* widget = control != nullptr ? WidgetFromControl(control) : nullptr)
        widget->GetRectInWindow(nullptr, &rect);
    return rect;
}

// A folder of a few hundred files scrolls to its end, once by the wheel over the list and
// once by dragging the vertical bar's thumb to the bottom of its track: the scroller stands
// at its range, the last file's row is in view, and every row in view shows the shell's own
// name, type and icon for its file.
TEST(PanelWindowTest, FileListScrollsToItsEndByWheelAndBar)
{
    QcdHiddenExtensions hidden;
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    ICOFileSystem* files = gui->GetPlatform()->GetFileSystem();
    enum class Input
    {
        Wheel,
        Bar
    };
    for (Input input : {Input::Wheel, Input::Bar}) {
        const char* name = input == Input::Wheel ? "wheel" : "bar";
        SCOPED_TRACE(name);
        QcdFolderOfFiles made(desktop, 300);
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        ASSERT_TRUE(body);
        window.Add(body.Get(), kQcdPanelWidth);
        IQuiList* list = part->GetList();
        IQuiScrollFrame* frame = QcdScrollFrameOf(list);
        ASSERT_NE(frame, nullptr);
        auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(frame->GetScroller()));
        ASSERT_NE(scroller, nullptr);
        auto* bar = dynamic_cast<IQuiScrollBar*>(frame->GetVertScrollBar());
        auto* slider = dynamic_cast<IQuiScrollSlider*>(bar != nullptr ? bar->GetSlider() : nullptr);
        ASSERT_NE(slider, nullptr);
        auto* horzBar = dynamic_cast<IQuiScrollBar*>(frame->GetHorzScrollBar());
        auto* horzSlider =
            dynamic_cast<IQuiScrollSlider*>(horzBar != nullptr ? horzBar->GetSlider() : nullptr);
        ASSERT_NE(horzSlider, nullptr);
        // Each step moves at once, as the frame's own test has it.
        scroller->SetSmooth(0);
        QcdShellAnswers answers;
        int32_t range = 0;
        int rows = 0;
        std::vector<uint32_t> pixels;
        CGPRect thumbAtEnd;
        CGPRect trackAtEnd;
        CGPRect horzThumb;
        std::vector<std::function<void()>> steps = {
            [&] {
                IGPWidgetSeat* root = part->GetRootNode();
                (void)part->OpenNode(root);
                IGPWidgetSeat* node = part->FindChildByPath(root, made.folder);
                ASSERT_NE(node, nullptr);
                part->ChooseNode(node);
                COShellListRequest request{part->ShellOf(node), 0, {1, 0, 0, 0}, 0};
                files->EnumerateShellNonFolders(&request, 0, &answers);
                while (list->GetRow(rows) != nullptr)
                    ++rows;
            },
            [&] {
                range = scroller->GetRange(1);
                const CGPRect view = QcdSeatRect(frame->GetScrollerCell());
                if (input == Input::Wheel) {
                    // One notch is 120 pixels; a few more than the range asks.
                    const int32_t x = (view.left + view.right) / 2;
                    const int32_t y = (view.top + view.bottom) / 2;
                    ::PostMessageW(window.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
                    for (int32_t moved = 0; moved < range + 240; moved += WHEEL_DELTA) {
                        POINT point{x, y};
                        ::ClientToScreen(window.Handle(), &point);
                        ::PostMessageW(window.Handle(), WM_MOUSEWHEEL,
                                       MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                                       MAKELPARAM(point.x, point.y));
                    }
                } else {
                    const CGPPoint thumb = QcdCentreOfControl(slider->GetThumbControl());
                    const CGPRect track = QcdSeatRect(bar->GetSlider()->GetSeat());
                    PostKitDrag(window.Handle(), POINT{thumb.x, thumb.y}, POINT{thumb.x, track.bottom + 40});
                }
            },
            [&] {
                pixels = window.Capture();
                thumbAtEnd = QcdControlRect(slider->GetThumbControl());
                trackAtEnd = QcdSeatRect(slider->GetSeat());
                horzThumb = QcdControlRect(horzSlider->GetThumbControl());
            },
        };
        QcdRunStepsUntilClosed(window, std::move(steps));
        EXPECT_EQ(rows, 300);
        EXPECT_GT(range, 0) << "the list overflows its view";
        EXPECT_FLOAT_EQ(scroller->GetPosition(1), static_cast<float>(range)) << "scrolled to the end";
        // The bar beside the rows takes the width of its images and draws its thumb at the
        // foot of its track, whichever way the rows were scrolled.
        EXPECT_EQ(trackAtEnd.right - trackAtEnd.left, kQcdSetOneBarWidth);
        EXPECT_GT(thumbAtEnd.bottom - thumbAtEnd.top, 8) << "the thumb keeps its least height";
        // The slider keeps its thumb a pixel inside the track.
        EXPECT_EQ(thumbAtEnd.bottom, trackAtEnd.bottom - 1) << "the thumb stands at the track's foot";
        // The thumbs drawn whole: their pictures' middles stretched along the bars, the
        // horizontal bar's thumb over its whole track, the columns being narrower than the list.
        EXPECT_GT(horzThumb.right - horzThumb.left, 200);
        for (const CGPRect& thumb : {thumbAtEnd, horzThumb}) {
            const int32_t x = (thumb.left + thumb.right) / 2;
            const int32_t y = (thumb.top + thumb.bottom) / 2;
            if (pixels.empty() || x < 0 || y < 0 || x >= kQcdPanelWidth || y >= kQcdPanelHeight)
                continue;
            EXPECT_EQ(pixels[static_cast<size_t>(y) * kQcdPanelWidth + x] & 0xffffff, kQcdSetOneThumbFill)
                << "the thumb drawn at " << x << "," << y;
        }
        // Row rectangles stand in the content's coordinates: the scroll position moves them.
        std::vector<int> inView;
        const CGPRect view = QcdSeatRect(frame->GetScrollerCell());
        const auto offset = static_cast<int32_t>(scroller->GetPosition(1));
        for (int index = 0; index < rows; ++index) {
            const CGPRect row = QcdSeatRect(list->GetRow(index));
            if (row.bottom - offset > view.top && row.top - offset < view.bottom)
                inView.push_back(index);
        }
        ASSERT_GE(inView.size(), 10u);
        EXPECT_EQ(inView.back(), rows - 1) << "the last file's row is in view";
        EXPECT_GT(inView.front(), 250) << "the first rows are out of view";
        for (int index : inView) {
            const std::string path =
                QcdPanelText(gui->SeatFindControl(list->GetRow(index), "path", nullptr, true));
            SCOPED_TRACE(path);
            auto found = answers.byPath.find(path);
            ASSERT_NE(found, answers.byPath.end()) << "a row of a path the shell does not list";
            const QcdRowShown shown = QcdRowOf(list, index);
            EXPECT_EQ(shown.name, found->second.name);
            EXPECT_EQ(shown.type, found->second.type);
            EXPECT_FALSE(shown.icon.empty());
            EXPECT_EQ(shown.icon, found->second.icon);
            // Drawn whole in the capture: dark text pixels past the type's first letter.
            const CGPRect row = QcdSeatRect(list->GetRow(index));
            const CGPRect type = QcdControlRect(list->GetCellControl(index, 1));
            if (row.top - offset < view.top || row.bottom - offset > view.bottom || pixels.empty())
                continue;
            int dark = 0;
            for (int32_t y = row.top - offset + 2; y < row.bottom - offset - 2; ++y) {
                for (int32_t x = type.left + 12; x < std::min(type.left + 100, kQcdPanelWidth); ++x) {
                    const uint32_t pixel = pixels[static_cast<size_t>(y) * kQcdPanelWidth + x];
                    dark += ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff) < 300 ? 1 : 0;
                }
            }
            EXPECT_GT(dark, 0) << "the type " << shown.type << " drawn past its first letter";
        }
        EXPECT_TRUE(SavePngToTestResults(input == Input::Wheel ? "PanelWindowTest_FileListWheeledToEnd"
                                                               : "PanelWindowTest_FileListBarToEnd",
                                         pixels.data(), kQcdPanelWidth, kQcdPanelHeight));
        part->Release();
    }
    gui->SetResource(nullptr);
}

// A folder of 5,000 files scrolled by the wheel over the list to its middle, where no row
// was seen before: the rows in view follow each other in the listing's order, each shows the
// shell's own name, type and icon for its file, and its name and type are drawn whole in the
// capture (dark text pixels past the first letter of each).
TEST(PanelWindowTest, LargeFolderWheeledToItsMiddleShowsItsRowsWhole)
{
    QcdHiddenExtensions hidden;
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    ICOFileSystem* files = gui->GetPlatform()->GetFileSystem();
    constexpr int kFiles = 5000;
    {
        QcdFolderOfFiles made(desktop, kFiles);
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        ASSERT_TRUE(body);
        window.Add(body.Get(), kQcdPanelWidth);
        IQuiList* list = part->GetList();
        IQuiScrollFrame* frame = QcdScrollFrameOf(list);
        ASSERT_NE(frame, nullptr);
        auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(frame->GetScroller()));
        ASSERT_NE(scroller, nullptr);
        scroller->SetSmooth(0);
        QcdShellAnswers answers;
        int32_t target = 0;
        std::vector<uint32_t> pixels;
        std::vector<std::function<void()>> steps = {
            [&] {
                IGPWidgetSeat* root = part->GetRootNode();
                (void)part->OpenNode(root);
                IGPWidgetSeat* node = part->FindChildByPath(root, made.folder);
                ASSERT_NE(node, nullptr);
                part->ChooseNode(node);
                COShellListRequest request{part->ShellOf(node), 0, {1, 0, 0, 0}, 0};
                files->EnumerateShellNonFolders(&request, 0, &answers);
            },
            [&] {
                // One notch is 120 pixels: as many as reach the middle of the range.
                target = scroller->GetRange(1) / 2 / WHEEL_DELTA * WHEEL_DELTA;
                const CGPRect view = QcdSeatRect(frame->GetScrollerCell());
                const int32_t x = (view.left + view.right) / 2;
                const int32_t y = (view.top + view.bottom) / 2;
                ::PostMessageW(window.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
                for (int32_t moved = 0; moved < target; moved += WHEEL_DELTA) {
                    POINT point{x, y};
                    ::ClientToScreen(window.Handle(), &point);
                    ::PostMessageW(window.Handle(), WM_MOUSEWHEEL,
                                   MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                                   MAKELPARAM(point.x, point.y));
                }
            },
            [&] { pixels = window.Capture(); },
        };
        QcdRunStepsUntilClosed(window, std::move(steps));
        ASSERT_EQ(answers.byPath.size(), made.paths.size());
        ASSERT_GT(target, 0) << "the list overflows its view";
        const auto offset = static_cast<int32_t>(scroller->GetPosition(1));
        EXPECT_EQ(offset, target) << "scrolled by every notch";
        EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_LargeFolderWheeledToItsMiddle", pixels.data(),
                                         kQcdPanelWidth, kQcdPanelHeight));
        const CGPRect view = QcdSeatRect(frame->GetScrollerCell());
        std::vector<int> inView;
        for (int index = 0; list->GetRow(index) != nullptr; ++index) {
            const CGPRect row = QcdSeatRect(list->GetRow(index));
            if (row.bottom - offset > view.top && row.top - offset < view.bottom)
                inView.push_back(index);
        }
        ASSERT_GE(inView.size(), 10u);
        EXPECT_GT(inView.front(), kFiles / 3) << "the rows of the middle";
        EXPECT_LT(inView.back(), kFiles * 2 / 3);
        for (size_t at = 1; at < inView.size(); ++at)
            EXPECT_EQ(inView[at], inView[at - 1] + 1) << "rows in order";
        for (int index : inView) {
            const std::string path =
                QcdPanelText(gui->SeatFindControl(list->GetRow(index), "path", nullptr, true));
            SCOPED_TRACE(path);
            EXPECT_EQ(path, part->GetRowPath(index)) << "the row of its file in the listing's order";
            auto found = answers.byPath.find(path);
            ASSERT_NE(found, answers.byPath.end()) << "a row of a path the shell does not list";
            const QcdRowShown shown = QcdRowOf(list, index);
            EXPECT_EQ(shown.name, found->second.name);
            EXPECT_EQ(shown.type, found->second.type);
            EXPECT_FALSE(shown.icon.empty());
            EXPECT_EQ(shown.icon, found->second.icon);
            const CGPRect row = QcdSeatRect(list->GetRow(index));
            if (row.top - offset < view.top || row.bottom - offset > view.bottom || pixels.empty())
                continue;
            // Dark text pixels past the first letter of the name and of the type.
            for (IQuiControl* text : {QcdNameStaticOf(list, index), list->GetCellControl(index, 1)}) {
                const CGPRect place = QcdControlRect(text);
                int dark = 0;
                for (int32_t y = row.top - offset + 2; y < row.bottom - offset - 2; ++y) {
                    for (int32_t x = place.left + 12; x < std::min(place.left + 100, kQcdPanelWidth); ++x) {
                        const uint32_t pixel = pixels[static_cast<size_t>(y) * kQcdPanelWidth + x];
                        dark += ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff) < 300 ? 1 : 0;
                    }
                }
                EXPECT_GT(dark, 0) << "drawn past its first letter: " << QcdPanelEditText(text);
            }
        }
        part->Release();
    }
    gui->SetResource(nullptr);
}

// A folder of 5,000 files chosen until the file list's first paint, against listing the same
// folder with FindFirstFileW and FindNextFileW in the same run (figures printed): every file
// gets its row. The platform's brief shell listing of the folder, which the panel asks for,
// is timed too: the part of the panel's time that is not its own.
TEST(PanelWindowTest, FolderOfFiveThousandFilesListedTimed)
{
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    constexpr int kFiles = 5000;
    std::vector<std::string> made;
    int unmade = 0;
    for (int index = 0; index < kFiles; ++index) {
        made.push_back(desktop + "\\qcd many " + QcdRunTag() + " " + std::to_string(index) + ".txt");
        if (!QcdMakeDesktopFile(made.back(), ""))
            ++unmade;
    }
    EXPECT_EQ(unmade, 0) << "files of the folder not written";
    int rows = 0;
    double panelMs = -1.0;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        ASSERT_TRUE(body);
        window.Add(body.Get(), kQcdPanelWidth);
        std::vector<std::function<void()>> steps = {
            [&] {
                const LARGE_INTEGER start = QcdCounterNow();
                part->ChooseNode(part->GetRootNode());
                (void)window.Capture();
                panelMs = QcdMillisecondsSince(start);
                while (part->GetList()->GetRow(rows) != nullptr)
                    ++rows;
            },
        };
        QcdRunStepsUntilClosed(window, std::move(steps));
        part->Release();
    }
    const std::wstring pattern = [&] {
        wchar_t wide[MAX_PATH] = {};
        ::MultiByteToWideChar(CP_UTF8, 0, (desktop + "\\*").c_str(), -1, wide, MAX_PATH);
        return std::wstring(wide);
    }();
    const LARGE_INTEGER start = QcdCounterNow();
    int listed = 0;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ++listed;
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    const double findMs = QcdMillisecondsSince(start);
    QcdShellItemCounter shellItems;
    COShellListRequest request{};
    const LARGE_INTEGER shellStart = QcdCounterNow();
    gui->GetPlatform()->GetFileSystem()->EnumerateShellNonFoldersBrief(&request, 0, &shellItems);
    const double shellMs = QcdMillisecondsSince(shellStart);
    for (const std::string& path : made)
        std::remove(path.c_str());
    gui->SetResource(nullptr);
    std::printf(
        "timing: a folder of %d files chosen until the list's first paint %.1f ms; FindFirstFileW and "
        "FindNextFileW listing %d files %.2f ms; ratio %.0f; the platform's brief shell listing of %d items "
        "%.1f ms\n",
        kFiles, panelMs, listed, findMs, findMs > 0.0 ? panelMs / findMs : 0.0, shellItems.items, shellMs);
    EXPECT_GE(rows, kFiles);
    EXPECT_GE(listed, kFiles);
    EXPECT_GE(shellItems.items, kFiles);
}

// Both boxes over Wine's fonts, each showing its text; the face list holds a placeholder per
// usable family. Each box opened by a click on its arrow shows its drop-down with its rows
// laid out inside it: the families each in its own face, the 17 sizes.
// The application's side of a font box: the chosen item's text, named by the box's kind,
// becomes the box's shown text and the drop-down closes.
class QcdFontChoice final : public IQuiControlEvent
{
public:
    QcdFontChoice(IQXVGui* gui, IQuiCombo* combo, CQuiSelectionChooser* chooser, const char* itemName)
        : m_gui(gui), m_combo(combo), m_chooser(chooser), m_itemName(itemName)
    {
    }

    bool OnSelectionChanged(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        IGPWidgetSeat* seat = m_chooser->GetCurrent();
        IQuiControl* item = seat != nullptr ? m_gui->GetSeatControl(seat) : nullptr;
        const std::string text =
            item != nullptr ? QcdPanelEditText(item->FindControl(m_itemName, nullptr, true)) : "(no item)";
        chosen.push_back(text);
        QcdSetText(m_combo->GetTextControl(), text.c_str());
        m_combo->ClosePopup();
        return false;
    }

    std::vector<std::string> chosen;

private:
    IQXVGui* m_gui;
    IQuiCombo* m_combo;
    CQuiSelectionChooser* m_chooser;
    const char* m_itemName;
};

TEST(PanelWindowTest, FontBoxesOverSystemFontsOpenWithTheMouse)
{
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    std::vector<uint32_t> boxes;
    QcdShot faceOpen;
    QcdShot sizeOpen;
    HWND faceDropDown = nullptr;
    HWND sizeDropDown = nullptr;
    CGPRect faceRow;
    CGPRect sizeRow;
    std::vector<std::string> families;
    std::vector<uint32_t> chosenBoxes;
    std::vector<std::string> faceChosen;
    std::vector<std::string> sizeChosen;
    std::string faceShown;
    std::string sizeShown;
    bool faceClosed = false;
    RECT faceList{};
    RECT faceBorder{};
    RECT sizeList{};
    RECT sizeBorder{};
    QcdShot faceScreen;
    QcdShot sizeScreen;
    {
        ControlKitWindow window(RECT{40, 40, 40 + 320, 40 + 24});
        CQcdFont::CQcdFontParam faceParam{1, "face", "combo_arrow.bmp", nullptr};
        CQcdFont::CQcdFontParam sizeParam{2, "size", "combo_arrow.bmp", nullptr};
        const LARGE_INTEGER faceStart = QcdCounterNow();
        RefPtr<IQuiControl> face =
            RefPtr<IQuiControl>::Adopt(CQcdFont::CreateFontFaceBox(gui, faceParam, 0xff7f9db9));
        const double faceMs = QcdMillisecondsSince(faceStart);
        RefPtr<IQuiControl> size =
            RefPtr<IQuiControl>::Adopt(CQcdFont::CreateFontSizeBox(gui, sizeParam, 0xff7f9db9));
        ASSERT_TRUE(face);
        ASSERT_TRUE(size);
        auto* faceCombo = dynamic_cast<IQuiCombo*>(dynamic_cast<IQuiBuddy*>(face.Get())->GetControl());
        auto* sizeCombo = dynamic_cast<IQuiCombo*>(dynamic_cast<IQuiBuddy*>(size.Get())->GetControl());
        ASSERT_NE(faceCombo, nullptr);
        ASSERT_NE(sizeCombo, nullptr);
        IQuiControl* content = faceCombo->GetBackgroundControl();
        ASSERT_NE(content, nullptr);
        // The drop-down: a box of the scroller and its bar; the scroller holds the room, the
        // room the list.
        auto* dropDown = dynamic_cast<IQuiBoxBase*>(QcdWindowInner(content));
        ASSERT_NE(dropDown, nullptr);
        IQuiControl* room = QcdWindowInner(dropDown->GetSeatControl(dropDown->GetSeatAt(0)));
        auto* faceItems = dynamic_cast<IQuiBoxBase*>(QcdWindowInner(room));
        ASSERT_NE(faceItems, nullptr);
        for (int index = 0; faceItems->GetSeatAt(index) != nullptr; ++index) {
            IBDPropBag* bag = faceItems->GetSeatControl(faceItems->GetSeatAt(index))->GetUserBag(false);
            families.push_back(bag != nullptr ? bag->GetString("n") : "(no bag)");
        }
        ASSERT_GE(families.size(), 2u);
        std::printf("timing: the face box built over %zu families in %.2f ms\n", families.size(), faceMs);
        auto* sizeRows = dynamic_cast<IQuiList*>(sizeCombo->GetListControl());
        ASSERT_NE(sizeRows, nullptr);
        QcdFontChoice faceChoice(gui, faceCombo, faceItems->GetChooser(), CQcdFont::CONTROL_NAME_FONTFACE);
        QcdFontChoice sizeChoice(gui, sizeCombo, dynamic_cast<IQuiListBase*>(sizeRows)->GetChooser(),
                                 CQcdFont::CONTROL_NAME_FONTSIZE);
        dynamic_cast<IQuiControl*>(faceItems)->AddEventHandler(&faceChoice, 0, 2, false);
        sizeCombo->GetListControl()->AddEventHandler(&sizeChoice, 0, 2, false);
        RefPtr<IQuiControl> facePage = QcdWhitePage(gui, face.Get());
        RefPtr<IQuiControl> sizePage = QcdWhitePage(gui, size.Get());
        window.Add(facePage.Get(), 200);
        window.Add(sizePage.Get(), 120);
        auto clickArrow = [&window](IQuiCombo* combo) {
            const CGPPoint at = QcdCentreOfControl(combo->GetButtonContentControl());
            QcdSendClick(window.Handle(), at.x, at.y);
        };
        // The open drop-down's window, its pixels and the row's place in it; then a click on
        // the row, which the application's handler takes as the choice.
        // Where the open drop-down stands on the screen and where its box's border does, and
        // the screen from the window's corner down to the drop-down's bottom as a person sees it.
        auto notePlace = [&window](HWND shown, IQuiControl* box, RECT* list, RECT* border, QcdShot* screen) {
            if (shown != nullptr)
                ::GetWindowRect(shown, list);
            CGPRect rect;
            WidgetFromControl(box)->GetRectInWindow(nullptr, &rect);
            POINT corner{0, 0};
            ::ClientToScreen(window.Handle(), &corner);
            *border = RECT{corner.x + rect.left, corner.y + rect.top, corner.x + rect.right,
                           corner.y + rect.bottom};
            const RECT area{corner.x, corner.y, corner.x + 320, std::max(list->bottom, corner.y + 24)};
            *screen = QcdShot{CaptureScreenArea(area), area.right - area.left, area.bottom - area.top};
        };
        auto noteOpen = [&window](IGPWidgetSeat* row, HWND* shown, QcdShot* shot, CGPRect* rowRect) {
            *shown = QcdOpenDropDown(window.Handle());
            *shot = QcdCaptureWindow(*shown);
            *rowRect = QcdSeatRect(row);
            if (*shown != nullptr)
                QcdSendClick(*shown, (rowRect->left + rowRect->right) / 2,
                             (rowRect->top + rowRect->bottom) / 2);
        };
        std::vector<std::function<void()>> steps = {
            [&] { boxes = window.Capture(); },
            [&] { clickArrow(faceCombo); },
            [&] {
                notePlace(QcdOpenDropDown(window.Handle()), face.Get(), &faceList, &faceBorder, &faceScreen);
                noteOpen(faceItems->GetSeatAt(1), &faceDropDown, &faceOpen, &faceRow);
            },
            [&] { faceClosed = QcdOpenDropDown(window.Handle()) == nullptr; },
            [&] { clickArrow(sizeCombo); },
            [&] {
                notePlace(QcdOpenDropDown(window.Handle()), size.Get(), &sizeList, &sizeBorder, &sizeScreen);
                noteOpen(sizeRows->GetRow(5), &sizeDropDown, &sizeOpen, &sizeRow);
            },
            [&] {
                chosenBoxes = window.Capture();
                faceShown = QcdPanelEditText(faceCombo->GetTextControl());
                sizeShown = QcdPanelEditText(sizeCombo->GetTextControl());
                faceChosen = faceChoice.chosen;
                sizeChosen = sizeChoice.chosen;
                dynamic_cast<IQuiControl*>(faceItems)->RemoveEventHandler(&faceChoice);
                sizeCombo->GetListControl()->RemoveEventHandler(&sizeChoice);
            },
        };
        QcdRunStepsUntilClosed(window, std::move(steps));
    }
    gui->SetResource(nullptr);

    bool liberation = false;
    for (const std::string& family : families)
        liberation = liberation || family.rfind("Liberation", 0) == 0;
    EXPECT_TRUE(liberation) << families.size() << " families";
    EXPECT_NE(faceDropDown, nullptr);
    EXPECT_NE(sizeDropDown, nullptr);
    // The second family and 12 points, clicked in their drop-downs, are the boxes' choices
    // and show in them; the face's drop-down closed on the choice.
    EXPECT_EQ(faceChosen, std::vector<std::string>{families[1]});
    EXPECT_EQ(sizeChosen, std::vector<std::string>{"12"});
    EXPECT_EQ(faceShown, families[1]);
    EXPECT_EQ(sizeShown, "12");
    EXPECT_TRUE(faceClosed);
    // The second family's row and the sixth size's row lie inside their open drop-downs.
    EXPECT_GT(faceRow.Height(), 0);
    EXPECT_LE(faceRow.bottom, faceOpen.height);
    EXPECT_GT(sizeRow.Height(), 0);
    EXPECT_LE(sizeRow.bottom, sizeOpen.height);
    // Each drop-down opens right under its box's border, its top row on the border's bottom
    // edge, exactly as wide as the border; the face list as high as its limit.
    const struct
    {
        const char* name;
        RECT list;
        RECT border;
    } kPlaces[] = {{"face", faceList, faceBorder}, {"size", sizeList, sizeBorder}};
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.list.left, place.border.left);
        EXPECT_EQ(place.list.top, place.border.bottom - 1);
        EXPECT_EQ(place.list.right - place.list.left, place.border.right - place.border.left);
    }
    EXPECT_EQ(faceList.bottom - faceList.top, 390 + 1);
    ASSERT_EQ(boxes.size(), static_cast<size_t>(320) * 24);
    EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FontBoxes", boxes.data(), 320, 24));
    ASSERT_EQ(chosenBoxes.size(), static_cast<size_t>(320) * 24);
    EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FontBoxesChosen", chosenBoxes.data(), 320, 24));
    QcdSaveShot("PanelWindowTest_FaceBoxOpen", faceOpen);
    QcdSaveShot("PanelWindowTest_SizeBoxOpen", sizeOpen);
    QcdSaveShot("PanelWindowTest_FaceBoxOpenOnScreen", faceScreen);
    QcdSaveShot("PanelWindowTest_SizeBoxOpenOnScreen", sizeScreen);
}

// Records the panel's reports.
class QcdWindowEvents final : public IQcdEvent
{
public:
    void OnReserved(IQuiWindow*, void*) override {}
    void OnFolderSelected(const char* folder, IQuiWindow*, void*) override
    {
        calls.push_back(std::string("folder ") + (folder != nullptr ? folder : "(null)"));
    }
    void OnFilesSelected(IBDStringArray* paths, IQuiWindow*, void*) override
    {
        std::string call = "files";
        for (int index = 0; paths != nullptr && index < paths->GetCount(); ++index)
            call += std::string(" ") + paths->GetAt(index);
        calls.push_back(call);
    }
    void OnCancel(IQuiWindow*, void*) override { calls.push_back("cancel"); }

    std::vector<std::string> calls;
};

// The list row whose "path" control holds the path, or null.
IQuiControl* QcdRowOfPath(IQXVGui* gui, IQuiList* list, const std::string& path)
{
    for (int index = 0; list->GetRow(index) != nullptr; ++index) {
        if (QcdPanelText(gui->SeatFindControl(list->GetRow(index), "path", nullptr, true)) == path)
            return gui->GetSeatControl(list->GetRow(index));
    }
    return nullptr;
}

// The mouse alone: the desktop's node clicked lists its files, a click picks one of them, a
// click with Ctrl held adds a second, and Open reports both in the order they were picked.
TEST(PanelWindowTest, FilePanelOpensTwoFilesPickedWithCtrl)
{
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    const std::string first = desktop + "\\qcd pick one " + QcdRunTag() + ".txt";
    const std::string second = desktop + "\\qcd pick two " + QcdRunTag() + ".txt";
    EXPECT_TRUE(QcdMakeDesktopFile(first, "1"));
    EXPECT_TRUE(QcdMakeDesktopFile(second, "2"));
    QcdWindowEvents events;
    std::vector<uint32_t> pixels;
    bool listed = false;
    bool uncovered = false;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        ASSERT_TRUE(body);
        part->SetEvent(&events, nullptr);
        RefPtr<IQuiControl> page = QcdWhitePage(gui, body.Get());
        window.Add(page.Get(), kQcdPanelWidth);
        IQuiTree* tree = part->GetTree();
        ASSERT_NE(tree, nullptr);
        auto* nodeButton = dynamic_cast<IQuiControlY*>(tree->GetItemControl(part->GetRootNode()));
        auto* nodeRow =
            dynamic_cast<IQuiBoxBase*>(nodeButton != nullptr ? nodeButton->GetControl() : nullptr);
        ASSERT_NE(nodeRow, nullptr);
        // The node's name and icon, beside its expander.
        IQuiControl* nodeName = nodeRow->GetSeatControl(nodeRow->GetSeatAt(1));
        ASSERT_NE(nodeName, nullptr);
        IQuiControl* open = body->FindControlById(1, 0);
        ASSERT_NE(open, nullptr);
        IQuiList* list = part->GetList();
        std::vector<std::function<void()>> steps = {
            [&] {
                const CGPPoint at = QcdCentreOfControl(nodeName);
                window.ClickAt(at.x, at.y);
            },
            [&] {
                IQuiControl* two = QcdRowOfPath(gui, list, second);
                listed = two != nullptr && QcdRowOfPath(gui, list, first) != nullptr;
                if (two == nullptr)
                    return;
                const CGPPoint at = QcdCentreOfControl(two);
                uncovered = QcdWindowAt(window.Handle(), at) == window.Handle();
                QcdSendClick(window.Handle(), at.x, at.y);
            },
            [&] {
                IQuiControl* one = QcdRowOfPath(gui, list, first);
                if (one == nullptr)
                    return;
                const CGPPoint at = QcdCentreOfControl(one);
                uncovered = uncovered && QcdWindowAt(window.Handle(), at) == window.Handle();
                QcdSendCtrlClick(window.Handle(), at.x, at.y);
            },
            [&] {
                pixels = window.Capture();
                const CGPPoint at = QcdCentreOfControl(open);
                window.ClickAt(at.x, at.y);
            },
        };
        QcdRunStepsUntilClosed(window, std::move(steps));
        part->SetEvent(nullptr, nullptr);
        part->Release();
    }
    std::remove(first.c_str());
    std::remove(second.c_str());
    gui->SetResource(nullptr);

    EXPECT_TRUE(listed) << "the node's click lists the desktop's files";
    EXPECT_TRUE(uncovered) << "another window stood over a clicked row";
    EXPECT_EQ(events.calls, std::vector<std::string>{"files " + second + " " + first});
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdPanelWidth) * kQcdPanelHeight);
    EXPECT_TRUE(
        SavePngToTestResults("PanelWindowTest_FilesPicked", pixels.data(), kQcdPanelWidth, kQcdPanelHeight));
}

// The keyboard: in a save panel the desktop's node clicked, a click in the name edit,
// "new.txt" typed key by key and Save clicked report the desktop's new.txt; typed again and
// Cancel clicked, the cancel alone. All of it through SendInput and the real loop.
TEST(PanelWindowTest, SavePanelTakesANameTypedWithTheKeyboard)
{
    IQXVGui* gui = QcdWindowGui();
    ASSERT_NE(gui, nullptr);
    const std::string desktop = QcdDesktopFolder(gui);
    ASSERT_FALSE(desktop.empty());
    struct SaveRun
    {
        int buttonId;
        const char* picture; // null: none saved
        std::vector<std::string> calls;
    };
    const SaveRun runs[] = {
        {1, "PanelWindowTest_SaveTyped", {"files " + desktop + "\\new.txt"}},
        {2, nullptr, {"cancel"}},
    };
    for (const SaveRun& run : runs) {
        SCOPED_TRACE(run.buttonId);
        QcdWindowEvents events;
        std::vector<uint32_t> pixels;
        std::string typed;
        {
            ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
            auto* part = new CQcdFilePanelImpl(true, 0);
            RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
            ASSERT_TRUE(body);
            part->SetEvent(&events, nullptr);
            RefPtr<IQuiControl> page = QcdWhitePage(gui, body.Get());
            window.Add(page.Get(), kQcdPanelWidth);
            auto* nodeButton =
                dynamic_cast<IQuiControlY*>(part->GetTree()->GetItemControl(part->GetRootNode()));
            auto* nodeRow =
                dynamic_cast<IQuiBoxBase*>(nodeButton != nullptr ? nodeButton->GetControl() : nullptr);
            ASSERT_NE(nodeRow, nullptr);
            IQuiControl* nodeName = nodeRow->GetSeatControl(nodeRow->GetSeatAt(1));
            IQuiControl* edit = part->GetEdit();
            IQuiControl* button = body->FindControlById(run.buttonId, 0);
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(button, nullptr);
            auto clickOn = [&window](IQuiControl* control) {
                const CGPPoint at = QcdCentreOfControl(control);
                QcdSendClick(window.Handle(), at.x, at.y);
            };
            std::vector<std::function<void()>> steps = {
                [&] { clickOn(nodeName); },
                [&] { clickOn(edit); },
                [&] { QcdSendText("new.txt"); },
                [&] {
                    typed = QcdPanelEditText(edit);
                    if (run.picture != nullptr)
                        pixels = window.Capture();
                    clickOn(button);
                },
            };
            QcdRunStepsUntilClosed(window, std::move(steps));
            part->SetEvent(nullptr, nullptr);
            part->Release();
        }
        EXPECT_EQ(typed, "new.txt");
        EXPECT_EQ(events.calls, run.calls);
        if (run.picture != nullptr) {
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdPanelWidth) * kQcdPanelHeight);
            EXPECT_TRUE(SavePngToTestResults(run.picture, pixels.data(), kQcdPanelWidth, kQcdPanelHeight));
        }
    }
    gui->SetResource(nullptr);
}

// The child nodes of a tree node, in order: the seats of the level its subtree lays out.
std::vector<IGPWidgetSeat*> QcdChildNodes(IGPWidgetSeat* node)
{
    std::vector<IGPWidgetSeat*> children;
    auto* treeNode = dynamic_cast<CWidgetSeatTreeNode*>(node);
    auto* level = dynamic_cast<CLQWidgetList*>(treeNode != nullptr ? treeNode->GetSubtreeWidget() : nullptr);
    for (IGPWidgetSeatImpl* seat = level != nullptr ? level->GetFirstSeat() : nullptr; seat != nullptr;
         seat = level->GetNextSeat(seat))
        children.push_back(seat);
    return children;
}

// A node's row: its expander first, then the background around its icon and name.
IQuiBoxBase* QcdNodeRow(IQuiTree* tree, IGPWidgetSeat* node)
{
    auto* button = dynamic_cast<IQuiControlY*>(tree->GetItemControl(node));
    return dynamic_cast<IQuiBoxBase*>(button != nullptr ? button->GetControl() : nullptr);
}

// The name a node shows, "" for none.
std::string QcdNodeName(IQuiTree* tree, IGPWidgetSeat* node)
{
    IQuiBoxBase* row = QcdNodeRow(tree, node);
    auto* background =
        dynamic_cast<IQuiBuddy*>(row != nullptr ? row->GetSeatControl(row->GetSeatAt(1)) : nullptr);
    auto* inside = dynamic_cast<IQuiBoxBase*>(background != nullptr ? background->GetControl() : nullptr);
    return inside != nullptr ? QcdPanelEditText(inside->GetSeatControl(inside->GetSeatAt(1))) : "";
}

// The centre of a node in the window.
CGPPoint QcdNodeCentre(IGPWidgetSeat* node)
{
    const CGPRect rect = QcdSeatRect(node);
    return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The first child node showing the name, or null.
IGPWidgetSeat* QcdChildNamed(IQuiTree* tree, IGPWidgetSeat* parent, const std::string& name)
{
    for (IGPWidgetSeat* child : QcdChildNodes(parent)) {
        if (QcdNodeName(tree, child) == name)
            return child;
    }
    return nullptr;
}

// The toolkit of the window tests and the desktop's folder, where a test makes what its
// panel lists; the resource manager is let go after the test.
class PanelOnDesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gui = QcdWindowGui();
        ASSERT_NE(gui, nullptr);
        desktop = QcdDesktopFolder(gui);
        ASSERT_FALSE(desktop.empty());
    }
    void TearDown() override
    {
        if (gui != nullptr)
            gui->SetResource(nullptr);
    }

    IQXVGui* gui = nullptr;
    std::string desktop;
};

// A free-standing folder panel as an application shows it, with an OK button of id 1 that
// the panel handles: a folder made on the desktop clicked in the tree with the mouse, then
// OK, reports that folder's whole path.
TEST_F(PanelOnDesktopTest, FolderPanelReportsTheFolderClickedWithTheMouse)
{
    const std::string name = "qcd folder " + QcdRunTag();
    const std::string folder = desktop + "\\" + name;
    ASSERT_TRUE(QcdMakeFolder(folder));
    QcdWindowEvents events;
    std::vector<uint32_t> pixels;
    std::string selected;
    bool listed = false;
    bool uncovered = false;
    CQcdFolderPanel panel;
    panel.SetEvent(&events, nullptr);
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdFolderPanelWidth, 40 + kQcdPanelHeight});
        RefPtr<IQuiControl> frame = RefPtr<IQuiControl>::Adopt(panel.CreatePanel(gui, true));
        auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
        IQuiControl* tree = scroll != nullptr ? scroll->GetControl() : nullptr;
        auto* nodes = dynamic_cast<IQuiTree*>(tree);
        RefPtr<IQuiControl> ok = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateButton(gui, nullptr, "OK", 5));
        if (nodes != nullptr && ok) {
            ok->SetID(1);
            ok->AddEventHandler(tree->GetEventHandler(nullptr), 0, 2, false);
            RefPtr<IQuiControl> column = QcdMakeBox(gui, "", 1, 3);
            IGPWidgetSeat* frameSeat = QcdAddItem(column.Get(), frame.Get());
            QcdSetHorz(frameSeat, kQcdFill);
            QcdSetVert(frameSeat, kQcdFill);
            QcdAddItem(column.Get(), ok.Get());
            RefPtr<IQuiControl> page = QcdWhitePage(gui, column.Get());
            window.Add(page.Get(), kQcdFolderPanelWidth);
            auto click = [&window, &uncovered](CGPPoint at) {
                uncovered = QcdWindowAt(window.Handle(), at) == window.Handle();
                QcdSendClick(window.Handle(), at.x, at.y);
            };
            std::vector<std::function<void()>> steps = {
                [&] {
                    // The tree lays its rows out as it paints them.
                    (void)window.Capture();
                    IGPWidgetSeat* root = nodes->GetFirstItem();
                    IGPWidgetSeat* child = QcdChildNamed(nodes, root, name);
                    listed = child != nullptr;
                    if (child != nullptr)
                        click(QcdNodeCentre(child));
                },
                [&] {
                    selected = panel.GetSelectedFolder();
                    pixels = window.Capture();
                    uncovered = uncovered &&
                                QcdWindowAt(window.Handle(), QcdCentreOfControl(ok.Get())) == window.Handle();
                    const CGPPoint at = QcdCentreOfControl(ok.Get());
                    QcdSendClick(window.Handle(), at.x, at.y);
                },
            };
            QcdRunStepsUntilClosed(window, std::move(steps));
        }
    }
    panel.SetEvent(nullptr, nullptr);
    QcdRemoveFolder(folder);

    EXPECT_TRUE(listed) << "the desktop's node lists the folder made on it";
    EXPECT_TRUE(uncovered) << "another window stood over a clicked control";
    EXPECT_EQ(selected, folder) << "the click chose the folder";
    EXPECT_EQ(events.calls, std::vector<std::string>{"folder " + folder});
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdFolderPanelWidth) * kQcdPanelHeight);
    EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FolderPanel", pixels.data(), kQcdFolderPanelWidth,
                                     kQcdPanelHeight));
}

// Folders made under the prefix, reached as a user reaches them: the expander of the
// desktop's "qcd pick" node clicked opens it, a click on its "inner" node lists that folder's
// files, a click picks one, a Ctrl click adds the other and Open reports both, in the order
// they were picked, with their whole paths. All of it through SendInput.
TEST_F(PanelOnDesktopTest, FilePanelOpensTwoFilesOfAFolderReachedByItsExpander)
{
    const std::string outerName = "qcd pick " + QcdRunTag();
    const std::string outer = desktop + "\\" + outerName;
    const std::string inner = outer + "\\inner";
    const std::string first = inner + "\\one.txt";
    const std::string second = inner + "\\two.txt";
    ASSERT_TRUE(QcdMakeFolder(outer));
    EXPECT_TRUE(QcdMakeFolder(inner));
    EXPECT_TRUE(QcdMakeDesktopFile(first, "1"));
    EXPECT_TRUE(QcdMakeDesktopFile(second, "2"));
    QcdWindowEvents events;
    std::vector<uint32_t> pixels;
    bool outerListed = false;
    bool innerListed = false;
    bool filesListed = false;
    bool uncovered = true;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdPanelWidth, 40 + kQcdPanelHeight});
        auto* part = new CQcdFilePanelImpl(false, 0);
        RefPtr<IQuiControl> body(part->BuildPanel(gui, true));
        IQuiTree* tree = part->GetTree();
        IQuiControl* open = body ? body->FindControlById(1, 0) : nullptr;
        if (tree != nullptr && open != nullptr) {
            part->SetEvent(&events, nullptr);
            RefPtr<IQuiControl> page = QcdWhitePage(gui, body.Get());
            window.Add(page.Get(), kQcdPanelWidth);
            IQuiList* list = part->GetList();
            IGPWidgetSeat* root = part->GetRootNode();
            auto click = [&](const CGPPoint& at, bool ctrl) {
                uncovered = uncovered && QcdWindowAt(window.Handle(), at) == window.Handle();
                if (ctrl)
                    QcdSendCtrlClick(window.Handle(), at.x, at.y);
                else
                    QcdSendClick(window.Handle(), at.x, at.y);
            };
            std::vector<std::function<void()>> steps = {
                [&] {
                    // The tree lays its rows out as it paints them.
                    (void)window.Capture();
                    IGPWidgetSeat* node = QcdChildNamed(tree, root, outerName);
                    IQuiBoxBase* row = node != nullptr ? QcdNodeRow(tree, node) : nullptr;
                    outerListed = row != nullptr;
                    if (row != nullptr)
                        click(QcdCentreOfControl(row->GetSeatControl(row->GetSeatAt(0))), false);
                },
                [&] {
                    (void)window.Capture();
                    IGPWidgetSeat* node = QcdChildNamed(tree, root, outerName);
                    IGPWidgetSeat* innerNode = node != nullptr ? QcdChildNamed(tree, node, "inner") : nullptr;
                    innerListed = innerNode != nullptr;
                    if (innerNode != nullptr)
                        click(QcdNodeCentre(innerNode), false);
                },
                [&] {
                    (void)window.Capture();
                    IQuiControl* two = QcdRowOfPath(gui, list, second);
                    filesListed = two != nullptr && QcdRowOfPath(gui, list, first) != nullptr;
                    if (two != nullptr)
                        click(QcdCentreOfControl(two), false);
                },
                [&] {
                    if (IQuiControl* one = QcdRowOfPath(gui, list, first))
                        click(QcdCentreOfControl(one), true);
                },
                [&] {
                    pixels = window.Capture();
                    click(QcdCentreOfControl(open), false);
                },
            };
            QcdRunStepsUntilClosed(window, std::move(steps));
            part->SetEvent(nullptr, nullptr);
        }
        part->Release();
    }
    std::remove(first.c_str());
    std::remove(second.c_str());
    QcdRemoveFolder(inner);
    QcdRemoveFolder(outer);

    EXPECT_TRUE(outerListed) << "the desktop's node lists the folder made on it";
    EXPECT_TRUE(innerListed) << "the expander's click walks the folder's sub-folder";
    EXPECT_TRUE(filesListed) << "the sub-folder's click lists its files";
    EXPECT_TRUE(uncovered) << "another window stood over a clicked control";
    EXPECT_EQ(events.calls, std::vector<std::string>{"files " + second + " " + first});
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdPanelWidth) * kQcdPanelHeight);
    EXPECT_TRUE(SavePngToTestResults("PanelWindowTest_FolderFilesPicked", pixels.data(), kQcdPanelWidth,
                                     kQcdPanelHeight));
}

} // namespace
