#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QCD/IQcdEvent.h"
#include "form_builder/pages/CPanelBase.h"

class CPanelFormPreview;
class CPanelFormProp;
class CPanelFormTree;
class CQcdFileDialog;
class ICOFile;
class IGPSurface;
class IGPWidgetSeat;

// Page 2, the form page: the control tree, the design surface and the property grid of the
// form chosen in the folder tree. Showing the page for another form loads its two files,
// hiding it saves them when the control tree reports a change (see note [form files]).
// One per main window; it serves every form in turn. User-interface thread only.
class CPanelForm final : public CPanelBase, public IQcdEvent
{
public:
    static constexpr int32_t kIdGrid = 3001;
    static constexpr int32_t kIdRuler = 3002;
    static constexpr int32_t kIdSaveAs = 3003;
    static constexpr int32_t kIdOpen = 3004;
    static constexpr int32_t kIdToolbox = 11006;
    static constexpr int32_t kIdControlTree = 11007;
    static constexpr int32_t kIdProperty = 11008;
    // The save dialog's user value.
    static constexpr uintptr_t kSaveAsUser = 12002;
    // The open dialog's user value.
    static constexpr uintptr_t kOpenUser = 12003;

    explicit CPanelForm(IQXVGui* gui);
    ~CPanelForm() override;

    // The page factory of the page area.
    static CPanelBase* Create(IQXVGui* gui, IQuiControl* window, IGPWidgetSeat* seat);

    void Show() override;
    void Hide() override;
    // The data path of the name (null or "": the loaded form's id) with the suffix, opened
    // in the mode after rotating its backups when a backup suffix is given. Null when the id
    // names no file or the file cannot be opened.
    RefPtr<ICOFile> OpenFormFile(const char* suffix, const char* mode, const char* name,
                                 const char* backupSuffix);
    // The property grid's pane (the surface splitter's second) widened, beyond its 180
    // pixels, to the grid's width with a value column that shows the longest size mode
    // caption as the surface (borrowed; the main window's when the page is made) measures
    // it. Nothing without a surface.
    void FitPropertyPane(IGPSurface* surface);
    // The two panes side by side, split 180 pixels from the start or from the end.
    RefPtr<IQuiControl> MakeSplitter(IQuiControl* first, IQuiControl* second, bool fromStart);

    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnLostFocus(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    // Return in a grid field commits it as leaving it does.
    bool OnKeyDown(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;

    void OnReserved(IQuiWindow*, void*) override {}
    void OnFolderSelected(const char*, IQuiWindow*, void*) override {}
    // The save dialog's answer: the form's two files at the first path (with ".caption" and
    // ".body" appended). The open dialog's: the form saved at the first path (either of its
    // two files) replaces the shown form's content, saved under its id when the page is left.
    void OnFilesSelected(IBDStringArray* paths, IQuiWindow* window, void* user) override;
    void OnCancel(IQuiWindow*, void*) override {}

    CPanelFormTree* GetFormTree() const { return m_tree.get(); }
    CPanelFormPreview* GetPreview() const { return m_preview.get(); }
    CPanelFormProp* GetProp() const { return m_prop.get(); }
    CQcdFileDialog* GetSaveDialog() const { return m_saveDialog.get(); }
    CQcdFileDialog* GetOpenDialog() const { return m_openDialog.get(); }
    const std::string& GetLoadedId() const { return m_loadedId; }
    // The loaded form was finished from the files of a save cut short; the status line
    // (kStatusName) says so.
    bool IsRecovered() const { return m_recovered; }
    static constexpr char kStatusName[] = "form_status";
    // Saves that failed and raised the alert.
    int GetFailedSaves() const { return m_failedSaves; }
    // The control tree (first) or property grid pane is shown.
    bool IsPaneShown(bool controlTree);
    // Writes the two seats to the base path with the two suffixes; false when not whole.
    bool SaveFormTo(const std::string& captionPath, const std::string& bodyPath);

private:
    void BuildHeader();
    RefPtr<IQuiControl> BuildBand();
    RefPtr<IQuiControl> MakeCheck(const char* image, const char* key, int32_t id, bool ticked);
    void LoadSeat(const std::string& path, IGPWidgetSeat* seat, IGPWidgetSeat* node);
    // The caption and body read from the two sources into their seats and rows; the page
    // says whether a cut save was finished, and the change flag takes the value.
    void ShowFormFrom(const std::vector<std::string>& sources, bool changed);
    void ToggleSplitterPane(const char* name, bool first);
    RefPtr<IQuiControl> MakeButton(const char* image, const char* key, int32_t id);
    std::unique_ptr<CQcdFileDialog> ShowFileDialog(bool save, uintptr_t user);
    static std::string FormBaseOf(const std::string& path);
    bool OpenFormFrom(const std::string& base);
    void ReportSaveFailure();
    // Commits the grid field the event came from; false when it came from none.
    bool CommitGridField(QuiEventRecord* record);

    IQXVGui* m_gui; // not owned
    std::unique_ptr<CPanelFormTree> m_tree;
    std::unique_ptr<CPanelFormPreview> m_preview;
    std::unique_ptr<CPanelFormProp> m_prop;
    std::unique_ptr<CQcdFileDialog> m_saveDialog; // the last one opened
    std::unique_ptr<CQcdFileDialog> m_openDialog; // the last one opened
    std::vector<RefPtr<IQuiControl>> m_handled;   // each has this page as a handler
    std::string m_loadedId;
    RefPtr<IQuiControl> m_status;    // the band's status line
    RefPtr<IQuiControl> m_gridSplit; // the surface and the property grid
    bool m_recovered = false;        // the loaded form came from a save cut short
    int m_failedSaves = 0;
};
