#pragma once

#include <string>
#include <vector>

#include "QUI/IQuiRowSource.h"
#include "common_dialog/files/CQcdFileItem.h"
#include "common_dialog/files/CQcdFolderPanelBase.h"

class CQuiSelectionChooser;
class IQuiCombo;
class IBDStringArray;
class IGPBrushStyle;
class CGPRect;
class IQuiList;

// The file panel's part: the tree beside the list of the selected folder's files, the path
// bar and the file-name row; the save flag, the current folder and the array of the chosen
// paths, which it owns and refills on every request. It makes the list's rows' controls
// when the rows are first to be seen (see note [rows made when first seen]).
class CQcdFilePanelImpl final : public CQcdFolderPanelBase, public IQuiRowSource
{
public:
    CQcdFilePanelImpl(bool save, int tag);
    ~CQcdFilePanelImpl() override;

    bool IsSave() const { return m_save; }
    // The whole panel, made on the first call; borrowed.
    IQuiControl* BuildPanel(IQXVGui* gui, bool showCancel);
    // Null only when no array can be made (no data library).
    IBDStringArray* GetSelectedPaths();

    // The file list, its chooser and the file-name edit (borrowed; null before the build).
    IQuiList* GetList() const;
    CQuiSelectionChooser* GetChooser() const { return m_chooser.Get(); }
    IQuiControl* GetEdit() const { return m_edit.Get(); }
    // The node whose folder the list shows; null before one is chosen.
    IGPWidgetSeat* GetCurrentNode() const { return m_currentNode; }
    // The path of the file the list's row shows, whether or not the row was made; "" outside
    // the rows.
    std::string GetRowPath(int index) const;

    // The path bar's buttons, as their clicks do: back to the folder shown before; up to the
    // parent folder; a new folder in the shown one, then shown. False when there was nothing
    // to do or the folder could not be made.
    bool GoBack();
    bool GoUp();
    bool MakeNewFolder();
    // The types the combo offers after "all files", in the order first listed, and the one
    // chosen ("" for all files); choosing an index (0: all files) lists only that type.
    const std::vector<std::string>& GetTypes() const { return m_types; }
    const std::string& GetTypeFilter() const { return m_typeFilter; }
    void ChooseType(int index);
    // The type combo's list (borrowed; null before the build).
    IQuiList* GetTypeList() const;

    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnSelectionChanged(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    // Makes the rows in view that were not made; see note [rows made when first seen].
    bool OnRowsInView(IQuiList* list, int32_t first, int32_t end) override;

protected:
    void TakeFolder(IGPWidgetSeat* node) override;
    void OnFolderArranged() override;
    void ReportOk(IQcdEvent* event, IQuiWindow* window, void* user) override;
    void AddFileItem(const char* path, const COShellItemRecord* item, IGPImage* icon) override;

private:
    RefPtr<IQuiControl> MakePathBar();
    void MakeTypeList(IQuiCombo* combo);
    void FillTypeList();
    void ShowItems();
    // An empty row seat for the item, of the rows' height; its controls wait for MakeRow.
    void AddRow(CQcdFileItem* item);
    // The row's controls, its file described; false when it was made before.
    bool MakeRow(size_t index);
    // The height a row not made yet stands: the made rows' once known, else an estimate.
    int32_t RowHeight() const;
    RefPtr<IQuiControl> MakeFileList();
    void AddColumns(IQuiList* list);
    RefPtr<IQuiControl> MakeNameRow(bool showCancel);
    // The row's own control: a mouser, a bottom line and the row's brush style around the
    // content.
    RefPtr<IQuiControl> MakeRowControl(IQuiControl* content, IGPBrushStyle* style);
    // The name cell of the item's row: a box of its icon and its name.
    RefPtr<IQuiControl> MakeNameCell(CQcdFileItem* item, RefPtr<IQuiControl>* picture,
                                     RefPtr<IQuiControl>* name);
    void ClearList();
    void MeasureIcons();
    // See note [rows made when first seen].
    void MakeFirstRows();
    void TakeRowHeight();
    CGPRect ViewRect() const;
    // The indexes of the selected rows in the order they were selected.
    std::vector<size_t> SelectedRows() const;
    std::string TypedName() const;

    bool m_save;
    std::string m_currentFolder; // save mode: the folder and the separator, "" before a folder
    RefPtr<IQuiControl> m_panel;
    RefPtr<IQuiControl> m_list;
    RefPtr<CQuiSelectionChooser> m_chooser;
    RefPtr<IQuiControl> m_edit;
    RefPtr<IGPMostBrushStyle> m_fileRowStyle;
    RefPtr<IBDStringArray> m_paths;               // the data library's, made on the first request
    std::vector<IGPWidgetSeat*> m_rows;           // the list's row seats in list order; the list owns them
    std::vector<RefPtr<CQcdFileItem>> m_rowItems; // the rows' files, in the same order
    std::vector<bool> m_rowsMade;                 // the rows given their controls, in the same order
    int32_t m_rowHeight = 0;                      // a made row's height once arranged; 0 before
    RefPtr<IQuiControl> m_listFrame;              // the list's scroll frame
    std::vector<RefPtr<CQcdFileItem>> m_items;    // the shown folder's items, whatever the filter
    int32_t m_iconWidth = 0;                      // the small icons' size, from the first item described
    int32_t m_iconHeight = 0;
    std::vector<std::string> m_types;       // their types, each once
    std::string m_typeFilter;               // the type listed; "" for every one
    IGPWidgetSeat* m_currentNode = nullptr; // owned by the tree
    std::vector<IGPWidgetSeat*> m_history;  // the nodes shown before, the last on top
    bool m_goingBack = false;               // the folder taken is the history's, not a new step
    RefPtr<IQuiControl> m_back;
    RefPtr<IQuiControl> m_up;
    RefPtr<IQuiControl> m_newFolder;
    RefPtr<IQuiControl> m_typeCombo;
    RefPtr<IQuiControl> m_typeText; // the combo's shown type
};
