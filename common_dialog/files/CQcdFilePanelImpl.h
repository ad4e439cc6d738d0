#pragma once

#include <string>
#include <vector>

#include "common_dialog/files/CQcdFolderPanelBase.h"

class CQuiSelectionChooser;
class IBDStringArray;
class IQuiList;

// The file panel's part: the tree beside the list of the selected folder's files, the path
// bar and the file-name row; the save flag, the current folder and the array of the chosen
// paths, which it owns and refills on every request.
class CQcdFilePanelImpl final : public CQcdFolderPanelBase
{
public:
    CQcdFilePanelImpl(bool save, int tag);
    ~CQcdFilePanelImpl() override;

    bool IsSave() const { return m_save; }
    // The whole panel, made on the first call; borrowed.
    IQuiControl* BuildPanel(IQXVGui* gui, bool showCancel);
    // Null only when no array can be made.
    IBDStringArray* GetSelectedPaths();

    // The file list, its chooser and the file-name edit (borrowed; null before the build).
    IQuiList* GetList() const;
    CQuiSelectionChooser* GetChooser() const { return m_chooser.Get(); }
    IQuiControl* GetEdit() const { return m_edit.Get(); }

protected:
    void TakeFolder(IGPWidgetSeat* node) override;
    void ReportOk(IQcdEvent* event, IQuiWindow* window, void* user) override;
    void AddFileItem(const char* path, const COShellItemRecord* item, IGPImage* icon) override;

private:
    RefPtr<IQuiControl> MakePathBar();
    RefPtr<IQuiControl> MakeFileList();
    void AddColumns(IQuiList* list);
    RefPtr<IQuiControl> MakeNameRow(bool showCancel);
    // The row's own control: a mouser, a bottom line and the row brush around the content.
    RefPtr<IQuiControl> MakeRowControl(IQuiControl* content);
    void ClearList();
    int RowIndexOf(IQuiList* list, IGPWidgetSeat* row) const;
    static bool PlaceCells(IQuiList* list, int index, IQuiControl* name, IQuiControl* type);
    // The selected rows in the order they were selected.
    std::vector<IGPWidgetSeat*> SelectedRows() const;
    std::string TypedName() const;

    bool m_save;
    std::string m_currentFolder; // save mode: the folder and the separator, "" before a folder
    RefPtr<IQuiControl> m_panel;
    RefPtr<IQuiControl> m_list;
    RefPtr<CQuiSelectionChooser> m_chooser;
    RefPtr<IQuiControl> m_edit;
    RefPtr<IGPMostBrushStyle> m_fileRowStyle;
    RefPtr<IBDStringArray> m_paths;     // FIXME: made through IQXVData::NewStringArray once linked
    bool m_rowsInCells = false;         // the list took the first row's cells
    std::vector<IGPWidgetSeat*> m_rows; // the list's row seats in list order; the list owns them
};
