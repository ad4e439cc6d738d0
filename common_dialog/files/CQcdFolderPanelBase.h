#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CO/ICOFileEnumerator.h"
#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"

class ICOFileSystem;
class IGPBitmap;
class IGPImage;
class IGPMostBrushStyle;
class IGPWidgetSeat;
class IQXVGui;
class IQcdEvent;
class IQuiControl;
class IQuiTree;
class IQuiWindow;
struct COShellItem;

// What the folder and file panels share: the callback, the dialog tag, the folder tree of
// the shell namespace and the handling of its events. Counted: the panels' copies share
// one object, and the controls it listens to are told to forget it when it goes. It keeps a
// reference on every shell folder a node stands for and releases them with itself.
// User-interface thread only.
class CQcdFolderPanelBase : public IQuiControlEvent, public ICOFileEnumerator
{
public:
    explicit CQcdFolderPanelBase(int tag);
    CQcdFolderPanelBase(const CQcdFolderPanelBase&) = delete;
    CQcdFolderPanelBase& operator=(const CQcdFolderPanelBase&) = delete;
    virtual ~CQcdFolderPanelBase();

    void AddRef() { ++m_references; }
    int Release();

    void SetEvent(IQcdEvent* event, void* user);
    IQcdEvent* GetEvent(void*& user) const;
    bool IsInDialog() const { return m_inDialog; }

    // The tree's scroll frame, made on the first call; borrowed.
    IQuiControl* BuildTree(IQXVGui* gui);
    IQuiTree* GetTree() const;
    // The shell folder of the node (null for the desktop and for foreign seats), and the
    // first node that stands for the folder (null when none).
    COShellItem* ShellOf(IGPWidgetSeat* node) const;
    IGPWidgetSeat* NodeOf(COShellItem* folder) const;
    // The desktop's node; null before the tree is built.
    IGPWidgetSeat* GetRootNode() const { return m_root; }
    // Walks the node's folder into child nodes unless it has some; answers the nodes added.
    int OpenNode(IGPWidgetSeat* node);
    // Takes the node's folder as the panel's (what the tree's selection does).
    void ChooseNode(IGPWidgetSeat* node);
    // Makes the node the tree's selection, which takes its folder; without a chooser the
    // folder is taken at once.
    void SelectNode(IGPWidgetSeat* node);
    // The node's parent node; null for the desktop and foreign seats.
    IGPWidgetSeat* ParentOf(IGPWidgetSeat* node) const;
    // Walks the node's folder again and adds a node for each folder that has none yet;
    // answers the first node added (null when none).
    IGPWidgetSeat* AddNewFolders(IGPWidgetSeat* node);
    // The child node of the node whose folder has the path; null when none.
    IGPWidgetSeat* FindChildByPath(IGPWidgetSeat* node, const std::string& path) const;

    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnOpenChanged(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnSelectionChanged(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;

    void OnEntry(const char*, const COFolderEntry*, ICOFileSystem*, uintptr_t) override {}
    void OnShellFolder(const char* path, const COShellItemRecord* item, ICOFileSystem* fileSystem,
                       uintptr_t userValue) override;
    void OnShellItem(const char* path, const COShellItemRecord* item, ICOFileSystem* fileSystem,
                     uintptr_t userValue) override;

protected:
    // The selected node, inside the window's update bracket.
    virtual void TakeFolder(IGPWidgetSeat* node) = 0;
    // After the bracket of TakeFolder closed, the window arranged.
    virtual void OnFolderArranged();
    // Id 1 in a free-standing panel with a callback.
    virtual void ReportOk(IQcdEvent* event, IQuiWindow* window, void* user) = 0;
    // A non-folder item of the brief file walk whose path is not empty: its record has no
    // display name and no icon, and its handle is borrowed.
    virtual void AddFileItem(const char* path, const COShellItemRecord* item, IGPImage* icon);

    // The node's folder path; false, emptied, when it has none or it does not fit.
    bool ReadFolderPath(IGPWidgetSeat* node, std::string* path) const;
    // Lists the node's non-folder items briefly into AddFileItem.
    void WalkFiles(IGPWidgetSeat* node);

    IQXVGui* Gui() const { return m_gui; }
    ICOFileSystem* FileSystem() const;
    // Adds this object as handler (priority 2) and forgets it again when it goes.
    void Listen(IQuiControl* control);
    // The window holding the control, or null.
    static IQuiWindow* WindowOf(IQuiControl* control);
    // Runs the window's BeginUpdate and EndUpdate around the walk.
    class UpdateBracket
    {
    public:
        explicit UpdateBracket(IQuiControl* control);
        ~UpdateBracket();
        UpdateBracket(const UpdateBracket&) = delete;
        UpdateBracket& operator=(const UpdateBracket&) = delete;

    private:
        IQuiWindow* m_window; // borrowed; the window outlives the walk
    };

private:
    struct NodeFolder
    {
        IGPWidgetSeat* node;   // borrowed: the tree owns it
        COShellItem* folder;   // one shell reference
        IGPWidgetSeat* parent; // borrowed; null under the desktop's node
    };

    void LoadImages();
    RefPtr<IQuiControl> MakeNodeControl(IGPImage* icon, const char* name);
    // Binds the button to toggle its node's open state in the tree (see note [node toggles]).
    void BindToggle(IQuiControl* button);
    IGPWidgetSeat* AddNode(IGPWidgetSeat* parent, IGPImage* icon, const char* name, COShellItem* folder);
    void HideExpander(IGPWidgetSeat* node);
    int WalkFolders(IGPWidgetSeat* node);

    int m_references = 1;
    IQcdEvent* m_event = nullptr; // borrowed: the application keeps it alive
    void* m_user = nullptr;
    bool m_inDialog;
    IQXVGui* m_gui = nullptr;              // the process's toolkit object, set on the first build
    ICOFileSystem* m_fileSystem = nullptr; // the platform's; it outlives the panels
    RefPtr<IQuiControl> m_frame;           // the tree's scroll frame
    RefPtr<IQuiControl> m_tree;
    IGPWidgetSeat* m_root = nullptr; // the desktop's node, owned by the tree
    RefPtr<IGPBitmap> m_collapse;
    RefPtr<IGPBitmap> m_expand;
    RefPtr<IGPBitmap> m_folderIcon;
    RefPtr<IGPMostBrushStyle> m_rowStyle;
    std::vector<NodeFolder> m_nodes; // see note [node folders]
    std::vector<RefPtr<IQuiControl>> m_listened;
    // The nodes' expanders and row buttons, each bound to the tree: see note [node toggles].
    std::vector<RefPtr<IQuiControl>> m_toggles;
    int m_walkAdded = 0;                   // nodes added by the walk under way
    IGPWidgetSeat* m_firstAdded = nullptr; // the first of them
    std::vector<std::string> m_knownPaths; // folders the walk under way skips
};

// The node's data: the uintptr_t user value of the walk is the parent node seat.
inline uintptr_t QcdNodeValue(IGPWidgetSeat* node)
{
    return reinterpret_cast<uintptr_t>(node);
}
