/*
 * Lets the panel tests run against a shell, fonts and events held in memory. The fixture plugs its
 * shell double into one platform shared by the whole test program, and a panel's listing requests
 * then arrive in Walk, which logs them and reports the matching children to the enumerator. Item
 * handles are addresses of the double's entries, so reference counts are kept in the entries
 * themselves and can be checked afterwards. The recorder turns the panel's callbacks into strings,
 * and the helpers at the end dig through wrapping controls to the tree or list a test wants to
 * drive.
 */
#include "common_dialog/support/QcdPanelKit.h"

#include <algorithm>
#include <cstring>

#include "BD/IBDStringArray.h"
#include "CO/COShellRecords.h"
#include "CO/ICOFileEnumerator.h"
#include "CO/ICOFontEnumerator.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiScrollFrame.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "data/library/DataLibraryExports.h"
#include "gui/controls/common/CQuiCombo.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

// A handle is cast back without a check, so only handles that came from this double may be passed.
// Null stays null.
QcdShellDouble::Entry* QcdEntryOf(COShellItem* item)
{
    return reinterpret_cast<QcdShellDouble::Entry*>(item);
}

} // namespace

QcdShellDouble::QcdShellDouble()
{
    // The desktop is the root and is not in m_entries. That is why Exists and CreateFolder test
    // for it separately and why HeldReferences leaves it out.
    desktop.name = "Desktop";
    desktop.path = "C:\\Users\\Desktop";
    desktop.folder = true;
}

QcdShellDouble::Entry* QcdShellDouble::AddFolder(Entry* parent, const std::string& name,
                                                 const std::string& path)
{
    // Each entry is allocated on its own, so the raw pointers in children and the handles given
    // out stay valid when m_entries grows.
    m_entries.push_back(std::make_unique<Entry>());
    Entry* entry = m_entries.back().get();
    entry->name = name;
    entry->path = path;
    entry->type = "File folder";
    entry->folder = true;
    (parent != nullptr ? parent : &desktop)->children.push_back(entry);
    return entry;
}

QcdShellDouble::Entry* QcdShellDouble::AddFile(Entry* parent, const std::string& name,
                                               const std::string& path, const std::string& type)
{
    // Starts as a folder to share the ownership and the linking to the parent, then becomes a
    // file. As with folders, a null parent means the desktop.
    Entry* entry = AddFolder(parent, name, path);
    entry->folder = false;
    entry->type = type;
    return entry;
}

bool QcdShellDouble::Exists(const char* path)
{
    // Null answers false and the desktop's path answers true. Null is tested first because
    // comparing a string with a null pointer is undefined.
    if (path == nullptr || path == desktop.path)
        return path != nullptr;
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (entry->path == path)
            return true;
    }
    return false;
}

bool QcdShellDouble::CreateFolder(const char* path)
{
    if (createFails || path == nullptr || Exists(path))
        return false;
    const std::string made = path;
    // "C:\Users\Desktop\New" splits into the parent "C:\Users\Desktop" and the name "New". The
    // parent must already be there as a folder: missing levels are not made, and a file with that
    // path does not count.
    const size_t slash = made.find_last_of('\\');
    if (slash == std::string::npos)
        return false;
    const std::string parentPath = made.substr(0, slash);
    Entry* parent = parentPath == desktop.path ? &desktop : nullptr;
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (entry->folder && entry->path == parentPath)
            parent = entry.get();
    }
    if (parent == nullptr)
        return false;
    AddFolder(parent == &desktop ? nullptr : parent, made.substr(slash + 1), made);
    return true;
}

int QcdShellDouble::HeldReferences() const
{
    // Read this together with unbalancedReleases: one entry at 1 and another at -1 add up to 0
    // here.
    int held = 0;
    for (const std::unique_ptr<Entry>& entry : m_entries)
        held += entry->references;
    return held;
}

const char* QcdShellDouble::GetDesktopFolder(char* buffer, uint32_t size)
{
    // The path goes into the buffer while the display name is returned, even when there is no
    // buffer. strncpy does not terminate a text it cuts off, hence the explicit zero.
    if (buffer != nullptr && size > 0) {
        std::strncpy(buffer, desktop.path.c_str(), size - 1);
        buffer[size - 1] = '\0';
    }
    return desktop.name.c_str();
}

void QcdShellDouble::Walk(const COShellListRequest* request, uintptr_t userValue,
                          ICOFileEnumerator* enumerator, bool folders, bool brief)
{
    Entry* folder = request != nullptr && request->item != nullptr ? QcdEntryOf(request->item) : &desktop;
    // Logged before the early return, so a test also sees attempts to list a vanished folder.
    walks.push_back(std::string(folders ? "folders " : "files ") + folder->name);
    if (folder->vanished || enumerator == nullptr)
        return;
    for (Entry* child : folder->children) {
        if (child->folder != folders)
            continue;
        COShellItemRecord record{};
        // Folders carry a handle in each walk, files only in a brief one; a full file walk reports
        // them with a null item.
        record.item = child->folder || brief ? HandleOf(child) : nullptr;
        record.isFileSystem = 1;
        record.displayName = brief ? nullptr : child->name.c_str();
        record.typeName = child->type.c_str();
        // The hook runs once the record's item and names are filled in, but the path is read after
        // it. It must not add or remove children of this folder, since the loop is still going
        // over them.
        if (beforeReport)
            beforeReport(*folder, *child);
        // Walk does not release the bitmap after the report, so that is left to the receiver.
        if (!brief)
            record.icons[kShellIconSmall] = new QcdTestBitmap("icon", 16, 16);
        if (folders)
            enumerator->OnShellFolder(child->path.c_str(), &record, this, userValue);
        else
            enumerator->OnShellItem(child->path.c_str(), &record, this, userValue);
    }
}

void QcdShellDouble::EnumerateShellItems(const COShellListRequest* request, uintptr_t userValue,
                                         ICOFileEnumerator* enumerator)
{
    Walk(request, userValue, enumerator, true, false);
}

void QcdShellDouble::EnumerateShellNonFolders(const COShellListRequest* request, uintptr_t userValue,
                                              ICOFileEnumerator* enumerator)
{
    Walk(request, userValue, enumerator, false, false);
}

void QcdShellDouble::EnumerateShellNonFoldersBrief(const COShellListRequest* request, uintptr_t userValue,
                                                   ICOFileEnumerator* enumerator)
{
    // A brief walk gives path, type and handle but no name or icon; DescribeShellItem supplies
    // those two for a single handle.
    Walk(request, userValue, enumerator, false, true);
}

void QcdShellDouble::DescribeShellItem(COShellItem* item, const COShellListRequest*, uintptr_t userValue,
                                       ICOFileEnumerator* enumerator)
{
    Entry* entry = QcdEntryOf(item);
    if (entry == nullptr || enumerator == nullptr)
        return;
    // Records which items were asked for, in order, so a test can tell which ones a panel had
    // described. The answer comes through OnShellItem for folders too.
    described.push_back(entry->name);
    COShellItemRecord record{};
    record.item = item;
    record.isFileSystem = 1;
    record.displayName = entry->name.c_str();
    record.icons[kShellIconSmall] = new QcdTestBitmap("icon", 16, 16);
    enumerator->OnShellItem(entry->path.c_str(), &record, this, userValue);
}

char* QcdShellDouble::GetShellItemPath(COShellItem* item, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0)
        return buffer;
    Entry* entry = QcdEntryOf(item);
    // A vanished entry gives an empty path, the same answer as a null item, although its handle
    // can still be used.
    const std::string path = entry != nullptr && !entry->vanished ? entry->path : std::string();
    std::strncpy(buffer, path.c_str(), size - 1);
    buffer[size - 1] = '\0';
    return buffer;
}

void QcdShellDouble::AddRefShellItem(COShellItem* item)
{
    if (item != nullptr)
        ++QcdEntryOf(item)->references;
}

void QcdShellDouble::ReleaseShellItem(COShellItem* item)
{
    if (item == nullptr)
        return;
    // Dropping from 0 to -1 counts as unbalanced, and so does each further release below zero.
    // Nothing is freed at zero, because the double owns its entries.
    if (--QcdEntryOf(item)->references < 0)
        ++unbalancedReleases;
}

int QcdPanelPlatform::EnumerateFonts(ICOFontEnumerator* enumerator)
{
    for (const Font& font : fonts)
        enumerator->OnFont(font.name.c_str(), font.size, font.bold);
    return static_cast<int>(fonts.size());
}

void QcdEventRecorder::OnFolderSelected(const char* folder, IQuiWindow* window, void* user)
{
    lastWindow = window;
    // A wrong user pointer only adds a suffix, so comparing one string checks the event, its
    // argument and the user value together. The window is kept apart in lastWindow.
    calls.push_back(std::string("folder ") + (folder != nullptr ? folder : "(null)") +
                    (user == expectedUser ? "" : " (wrong user)"));
}

void QcdEventRecorder::OnFilesSelected(IBDStringArray* paths, IQuiWindow* window, void* user)
{
    lastWindow = window;
    calls.push_back("files " + QcdJoinPaths(paths) + (user == expectedUser ? "" : " (wrong user)"));
}

void QcdEventRecorder::OnCancel(IQuiWindow* window, void* user)
{
    lastWindow = window;
    calls.push_back(std::string("cancel") + (user == expectedUser ? "" : " (wrong user)"));
}

QcdPanelPlatform& QcdPanelTest::platform()
{
    // One object for the whole process, because SetUp requires the toolkit to answer this same
    // platform in each test. What differs between tests is set in SetUp and cleared in TearDown.
    static QcdPanelPlatform shared;
    return shared;
}

namespace {

// The text kinds have no creator in the toolkit yet; a value anchoret, which keeps the text
// it is given, stands in for them so that the panels' texts can be read back, and the combo
// is made over the tests' recording text engine.
IQuiControl* QcdMakeTextStandIn(IBDValueList*)
{
    return GetToolkitObject()->CreateAnchoret("", 6);
}

void QcdRegisterTextStandIns()
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    for (const char* kind : {"static", "edit"}) {
        // SetUp comes here for each test, so a kind that already has a creator is skipped and
        // keeps it.
        if (registry != nullptr && registry->FindConfiger(kind) == nullptr)
            registry->RegisterKind(kind, QcdMakeTextStandIn, nullptr);
    }
    if (registry != nullptr && registry->FindConfiger("combo") == nullptr)
        registry->RegisterKind("combo", CQuiCombo::CreateOver<RecordingTextEngine>, nullptr);
}

} // namespace

void QcdPanelTest::SetUp()
{
    QcdFactoryTest::SetUp();
    SetQcdDataSource(GetDataFactory);
    QcdRegisterTextStandIns();
    ASSERT_EQ(gui->SetPlatform(&platform()), &platform()) << "the test program's first platform";
    platform().fileSystem = &shell;
    platform().fonts.clear();
}

void QcdPanelTest::TearDown()
{
    // The shared platform outlives the test and must not keep a pointer to this test's shell.
    platform().fileSystem = nullptr;
    platform().fonts.clear();
    SetQcdDataSource(nullptr);
    QcdFactoryTest::TearDown();
}

IQuiTree* QcdTreeOf(IQuiControl* frame)
{
    // A null frame, a frame of another kind and a frame around something other than a tree all
    // give null, since dynamic_cast passes null through.
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame);
    return scroll != nullptr ? dynamic_cast<IQuiTree*>(scroll->GetControl()) : nullptr;
}

std::string QcdJoinPaths(IBDStringArray* paths)
{
    if (paths == nullptr)
        return "(null)";
    std::string joined;
    // Two paths give "a|b". An empty array gives an empty text, which keeps it apart from the
    // "(null)" of a missing one.
    for (int index = 0; index < paths->GetCount(); ++index)
        joined += (index > 0 ? "|" : "") + std::string(paths->GetAt(index));
    return joined;
}

namespace {

IQuiControl* QcdInner(IQuiControl* wrapper)
{
    // Takes off one layer, trying the buddy interface first. Null or a control of neither kind
    // gives null, so calls can be nested without checks in between.
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        return buddy->GetControl();
    auto* single = dynamic_cast<IQuiControlY*>(wrapper);
    return single != nullptr ? single->GetControl() : nullptr;
}

} // namespace

IQuiControl* QcdFaceList(IQuiCombo* combo, IQuiControl** room)
{
    // The way down is background control, its content, the content's first item, the room inside
    // that item, and the list inside the room. The room is handed out even when no list is found
    // in it; combo and room themselves must not be null.
    IQuiControl* content = QcdInner(combo->GetBackgroundControl());
    *room = QcdInner(QcdBoxItem(content, 0));
    return QcdInner(*room);
}
