#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QCD/IQcdEvent.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiTree.h"
#include "common/support/FakePlatform.h"
#include "common/support/NullFileSystem.h"
#include "common_dialog/support/QcdTestKit.h"

// A shell namespace in memory: folders and files under the desktop, each handle counted.
// A folder that "vanished" lists nothing and has no path; paths longer than the caller's
// buffer are cut, as a careless platform would.
class QcdShellDouble final : public NullFileSystem
{
public:
    struct Entry
    {
        std::string name;
        std::string path;
        std::string type;
        bool folder = false;
        bool vanished = false;
        std::vector<Entry*> children;
        int references = 0;
    };

    QcdShellDouble();
    // A new entry under the parent (null: the desktop); owned by the double.
    Entry* AddFolder(Entry* parent, const std::string& name, const std::string& path);
    Entry* AddFile(Entry* parent, const std::string& name, const std::string& path, const std::string& type);
    static COShellItem* HandleOf(Entry* entry) { return reinterpret_cast<COShellItem*>(entry); }
    // The shell references still held on any entry.
    int HeldReferences() const;

    const char* GetDesktopFolder(char* buffer, uint32_t size) override;
    void EnumerateShellItems(const COShellListRequest* request, uintptr_t userValue,
                             ICOFileEnumerator* enumerator) override;
    void EnumerateShellNonFolders(const COShellListRequest* request, uintptr_t userValue,
                                  ICOFileEnumerator* enumerator) override;
    void EnumerateShellNonFoldersBrief(const COShellListRequest* request, uintptr_t userValue,
                                       ICOFileEnumerator* enumerator) override;
    // Answers the entry's name and a 16 x 16 icon, and notes the name in described.
    void DescribeShellItem(COShellItem* item, const COShellListRequest* request, uintptr_t userValue,
                           ICOFileEnumerator* enumerator) override;
    char* GetShellItemPath(COShellItem* item, char* buffer, uint32_t size) override;
    void AddRefShellItem(COShellItem* item) override;
    // Any entry's path, the desktop's included.
    bool Exists(const char* path) override;
    // A new folder entry under the folder whose path and "\\" start the path and that holds
    // the rest of it; false when there is none, or createFails is set.
    bool CreateFolder(const char* path) override;
    bool createFails = false;
    void ReleaseShellItem(COShellItem* item) override;

    Entry desktop;
    std::vector<std::string> walks;     // "folders <name>" or "files <name>" per walk
    std::vector<std::string> described; // the entries described, in order
    // Run before each entry of a walk is reported, with the folder walked.
    std::function<void(const Entry& folder, const Entry& entry)> beforeReport;
    int unbalancedReleases = 0;

private:
    // A brief walk hands files without name or icon, each with its handle.
    void Walk(const COShellListRequest* request, uintptr_t userValue, ICOFileEnumerator* enumerator,
              bool folders, bool brief);
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// The test program's one platform: the toolkit keeps the first it is given. The file
// system and the font list are the current test's.
class QcdPanelPlatform final : public FakePlatform
{
public:
    const char* GetPathSeparator() override { return "\\"; }
    ICOFileSystem* GetFileSystem() override { return fileSystem; }
    int EnumerateFonts(ICOFontEnumerator* enumerator) override;

    struct Font
    {
        std::string name;
        int size;
        bool bold;
    };
    ICOFileSystem* fileSystem = nullptr;
    std::vector<Font> fonts;
};

// Records every callback as text: "folder <path>", "files <p1>|<p2>", "cancel", with the
// user value checked against the one given.
class QcdEventRecorder final : public IQcdEvent
{
public:
    void OnReserved(IQuiWindow*, void*) override { calls.push_back("reserved"); }
    void OnFolderSelected(const char* folder, IQuiWindow* window, void* user) override;
    void OnFilesSelected(IBDStringArray* paths, IQuiWindow* window, void* user) override;
    void OnCancel(IQuiWindow* window, void* user) override;

    std::vector<std::string> calls;
    void* expectedUser = nullptr;
    IQuiWindow* lastWindow = nullptr;
};

// The toolkit with the test resource manager, the shell double and the font list handed
// to the shared platform, and the data library's factory to the dialogs, for the test's
// length.
class QcdPanelTest : public QcdFactoryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QcdPanelPlatform& platform();
    QcdShellDouble shell;
};

// A panel part made directly, released with the test.
template <typename Part> struct QcdPart
{
    explicit QcdPart(Part* made) : part(made) {}
    ~QcdPart() { part->Release(); }
    QcdPart(const QcdPart&) = delete;
    QcdPart& operator=(const QcdPart&) = delete;
    Part* operator->() const { return part; }
    Part* part;
};

// The folder tree inside a panel's scroll frame; null for anything else.
IQuiTree* QcdTreeOf(IQuiControl* frame);

// The face box's list (background, content box, scroller, room, list) and its room.
IQuiControl* QcdFaceList(IQuiCombo* combo, IQuiControl** room);

// The texts of the array, joined with "|".
std::string QcdJoinPaths(IBDStringArray* paths);
