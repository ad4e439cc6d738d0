/*
 * Builds the form editing page and moves a form between its two files and the design surface. The
 * constructor nests two splitters, so that the control tree, the surface and the property grid
 * stand side by side above a band of checks. Show loads the current item's caption and body into
 * the surface's two seats and rebuilds the tree from them; edits raise the tree's change flag, and
 * Hide writes the files when it is set. Opening another form goes through the same loading path
 * but leaves the flag set. Clicks and field events come back to this object, which passes them to
 * the surface, the splitters or the grid.
 */
#include "form_builder/form/CPanelForm.h"

#include <iterator>
#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPBrushStyle.h"
#include "GP/IGPWidgetSeat.h"
#include "GP/IGPWindow.h"
#include "QCD/CQcdAlert.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdFileDialog.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAlert.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiToolbar.h"
#include "common/graphics/CGPUnitLength.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/values/CLQValue.h"
#include "form_builder/controltree/CPanelFormTree.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/form/FormFiles.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/propgrid/CPanelFormProp.h"
#include "form_builder/surface/CPanelFormPreview.h"
#include "form_builder/window/CMainWindow.h"

namespace {

constexpr uint32_t kFormBandColor = 0xffeec3a4;
constexpr uint32_t kFormButtonBorder = 0xffe0a57d;
// Pixels, measured from the start for the tree pane and from the end for the property pane.
constexpr int32_t kSplitterPosition = 180;

// Null when no platform has been set, so callers here that use the result directly test it first.
ICOFileSystem* FormFileSystem()
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetFileSystem() : nullptr;
}

} // namespace

// The property panel is given the tree's raw pointer, so the tree member must be initialised
// before it and outlive its use there. With a null toolkit nothing is built, and Show and Hide
// then do nothing.
CPanelForm::CPanelForm(IQXVGui* gui)
    : m_gui(gui), m_tree(std::make_unique<CPanelFormTree>()),
      m_preview(std::make_unique<CPanelFormPreview>()),
      m_prop(std::make_unique<CPanelFormProp>(m_tree.get(), this))
{
    if (gui == nullptr)
        return;
    m_tree->SetSelectionListener(m_prop.get());
    BuildHeader();
    RefPtr<IQuiControl> band = BuildBand();
    IQuiControl* grid = m_prop->Build(gui);
    IGPWidgetSeat* captionSeat = nullptr;
    IGPWidgetSeat* bodySeat = nullptr;
    // The surface comes before the tree because its Build fills in the two seats that the tree's
    // root nodes stand for.
    IQuiControl* surface = m_preview->Build(gui, &captionSeat, &bodySeat);
    RefPtr<IQuiControl> surfaceSplit = MakeSplitter(surface, grid, false);
    // The names "spr" and "sp" are how ToggleSplitterPane and IsPaneShown find the splitters
    // again; change them together.
    if (surfaceSplit)
        surfaceSplit->SetName("spr");
    // The property check in the band starts unticked, so its pane is toggled once here to agree
    // with it.
    if (auto* panes = dynamic_cast<IQuiSplitter*>(surfaceSplit.Get()))
        panes->ToggleItem(false);
    m_gridSplit = surfaceSplit;
    RefPtr<IQuiControl> treeSplit =
        MakeSplitter(m_tree->Build(gui, captionSeat, bodySeat), surfaceSplit.Get(), true);
    if (treeSplit)
        treeSplit->SetName("sp");
    m_body = FbMakeBox(gui, "", 1, 0);
    IGPWidgetSeat* splitSeat = FbAddItem(m_body.Get(), treeSplit.Get());
    FbSetHorz(splitSeat, kFbFill);
    FbSetVert(splitSeat, kFbFill);
    FbSetHorz(FbAddItem(m_body.Get(), band.Get()), kFbFill);
    // Pages are made when first shown, in the main window.
    CMainWindow* main = GetMainWindow();
    IGPWindow* window = main != nullptr ? main->GetGPWindow() : nullptr;
    FitPropertyPane(window != nullptr ? window->GetSurface() : nullptr);
}

void CPanelForm::FitPropertyPane(IGPSurface* surface)
{
    // The pane is only ever widened: a fitted width of 240 moves the bar to 240 pixels from the
    // end, while 150 leaves it at the 180 that MakeSplitter set.
    const int32_t width = m_prop->FitValueColumn(surface);
    auto* panes = dynamic_cast<IQuiSplitter*>(m_gridSplit.Get());
    if (width <= kSplitterPosition || panes == nullptr)
        return;
    const CGPUnitLength position(CGPUnitLength::Origin::End, CGPUnitLength::Unit::Pixels, width);
    panes->SetPosition(&position);
}

CPanelForm::~CPanelForm()
{
    // The controls are counted and others may still hold them after this page is gone, so each
    // must forget this handler. The dialogs' panels are cut off for the same reason before their
    // owners are destroyed.
    for (const RefPtr<IQuiControl>& control : m_handled)
        control->RemoveEventHandler(this);
    for (CQcdFileDialog* dialog : {m_saveDialog.get(), m_openDialog.get()}) {
        if (dialog != nullptr)
            dialog->GetPanel().SetEvent(nullptr, nullptr);
    }
}

CPanelBase* CPanelForm::Create(IQXVGui* gui, IQuiControl*, IGPWidgetSeat*)
{
    return new (std::nothrow) CPanelForm(gui);
}

// Makes a ticked or unticked check whose clicks reach OnClick under the given id. A failed
// creation gives an empty pointer and registers nothing.
RefPtr<IQuiControl> CPanelForm::MakeCheck(const char* image, const char* key, int32_t id, bool ticked)
{
    RefPtr<IQuiControl> check = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateSimpleCheck(
        m_gui, image, CQcdCaption::LoadStringW(key), 5, 16, kFormBandColor, kFormButtonBorder));
    if (!check)
        return check;
    check->SetID(id);
    // The tick is set before the handler is added, so setting it cannot call back into a page
    // still being built.
    if (auto* state = dynamic_cast<IQuiCheck*>(check.Get()))
        state->SetChecked(ticked);
    check->AddEventHandler(this, 0, 0, false);
    // Kept so that the destructor can take the handler off again; a control given a handler
    // without being listed here would be left with a dangling one.
    m_handled.push_back(check);
    return check;
}

void CPanelForm::BuildHeader()
{
    m_header = RefPtr<IQuiControl>::Adopt(m_gui->CreateToolbar("", false));
    if (auto* items = dynamic_cast<IQuiToolbar*>(m_header.Get()))
        items->SetSpacing(5);
    FbAddToolbarItem(m_header.Get(), MakeCheck("grid.png", "IDS_FORM_GRID", kIdGrid, true).Get());
    FbAddToolbarItem(m_header.Get(), MakeCheck("ruler.ico", "IDS_FORM_RULER", kIdRuler, true).Get());
    FbAddToolbarItem(m_header.Get(), MakeButton("saveas.png", "IDS_FORM_SAVEAS", kIdSaveAs).Get());
    FbAddToolbarItem(m_header.Get(), MakeButton("form_edit.png", "IDS_FORM_OPEN", kIdOpen).Get());
}

RefPtr<IQuiControl> CPanelForm::MakeButton(const char* image, const char* key, int32_t id)
{
    RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateSimpleButton(
        m_gui, image, CQcdCaption::LoadStringW(key), 5, 16, kFormBandColor, kFormButtonBorder));
    if (button) {
        button->SetID(id);
        button->AddEventHandler(this, 0, 0, false);
        m_handled.push_back(button);
    }
    return button;
}

RefPtr<IQuiControl> CPanelForm::BuildBand()
{
    RefPtr<IQuiControl> band = FbMakeBackground(m_gui, kFormBandColor, 3, 3, 3, 3);
    RefPtr<IQuiControl> row = FbMakeBox(m_gui, "", 0, 3);
    FbWrap(band.Get(), row.Get());
    FbAddItem(row.Get(), MakeCheck("toolbox.png", "IDS_FORM_TOOLBOX", kIdToolbox, false).Get());
    FbAddItem(row.Get(), MakeCheck("tree.ico", "IDS_FORM_CONTROL_TREE", kIdControlTree, true).Get());
    // The status line between the checks: empty unless the form was recovered.
    m_status = FbMakeStatic(m_gui, kStatusName, "");
    IGPWidgetSeat* status = FbAddItem(row.Get(), m_status.Get());
    // The status line takes the spare width even when its text is empty, which pushes the property
    // check to the far end of the band.
    FbSetHorz(status, kFbFill);
    FbAlign(status, false, kFbAlignCentre);
    FbAddItem(row.Get(), MakeCheck("prop.ico", "IDS_FORM_CONTROL_PROPERTY", kIdProperty, false).Get());
    return band;
}

// Makes a splitter with both panes filled and a draggable bar. If the toolkit's object is not a
// splitter it is returned as it came, possibly empty, so callers test it before use.
RefPtr<IQuiControl> CPanelForm::MakeSplitter(IQuiControl* first, IQuiControl* second, bool fromStart)
{
    RefPtr<IQuiControl> splitter = RefPtr<IQuiControl>::Adopt(m_gui->CreateSplitter("", 0));
    auto* panes = dynamic_cast<IQuiSplitter*>(splitter.Get());
    if (panes == nullptr)
        return splitter;
    for (IGPWidgetSeat* seat :
         {FbSetSplitterItem(splitter.Get(), true, first), FbSetSplitterItem(splitter.Get(), false, second)}) {
        FbSetHorz(seat, kFbFill);
        FbSetVert(seat, kFbFill);
    }
    // The side chosen here is the one whose pane keeps its 180 pixels: the first pane for the
    // tree, the second for the grid.
    const CGPUnitLength position(fromStart ? CGPUnitLength::Origin::Start : CGPUnitLength::Origin::End,
                                 CGPUnitLength::Unit::Pixels, kSplitterPosition);
    panes->SetPosition(&position);
    RefPtr<IGPBrushStyle> edge = FbMakeMouseStyle(m_gui, 0xff808080, 0xff808080, 0xff808080, 0xff808080);
    RefPtr<IQuiControl> dragger = FbMakeBorder(m_gui, 1, 0, edge.Get());
    FbWrap(dragger.Get(), FbMakeBackground(m_gui, 0xfffce1cb, 0, 0, 0, 0).Get());
    if (IQuiControl* bar = panes->GetBar())
        FbWrap(bar, dragger.Get());
    // The bar's seat is 6 pixels wide and as high as the splitter; the border and background
    // wrapped into the bar are what is seen of it.
    FbSetHorz(panes->GetBarSeat(), kFbFixed, 6);
    FbSetVert(panes->GetBarSeat(), kFbFill);
    return splitter;
}

RefPtr<ICOFile> CPanelForm::OpenFormFile(const char* suffix, const char* mode, const char* name,
                                         const char* backupSuffix)
{
    // An empty or null name means the form now loaded, not the item currently selected.
    const char* id = name != nullptr && name[0] != '\0' ? name : m_loadedId.c_str();
    const std::string path = FormFilePath(FormBuilderResource(), id, suffix);
    ICOFileSystem* files = FormFileSystem();
    if (path.empty() || files == nullptr)
        return {};
    // Rotation must come before the open: a mode that truncates would otherwise empty the file
    // before it could be kept as a backup. Its result is ignored, so a failed rotation does not
    // stop the open.
    if (backupSuffix != nullptr && backupSuffix[0] != '\0')
        (void)files->RotateBackups(path.c_str(), backupSuffix, kFormBackupCount);
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path.c_str(), mode, COFileLife::Kept));
    // A file object that exists but did not open is dropped, so callers have just one failure to
    // test for, the empty pointer.
    return file && file->IsOpen() ? file : RefPtr<ICOFile>();
}

// The seat is emptied first: a form without the file, or with one that reads badly, must
// not show the previous form's controls (they would be saved under this form's id).
void CPanelForm::LoadSeat(const std::string& path, IGPWidgetSeat* seat, IGPWidgetSeat* node)
{
    if (seat == nullptr)
        return;
    m_gui->SetSeatControl(seat, nullptr);
    ICOFileSystem* files = FormFileSystem();
    RefPtr<ICOFile> file =
        path.empty() || files == nullptr
            ? RefPtr<ICOFile>()
            : RefPtr<ICOFile>::Adopt(files->OpenFile(path.c_str(), "rb", COFileLife::Kept));
    if (file && file->IsOpen()) {
        // The loader is given the seat to work on; the object it returns is adopted merely to
        // release that reference at the end of the block.
        RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(m_gui->LoadGuiObject(file.Get(), seat));
        file->Close(nullptr, COCloseAction::Keep);
    }
    // Done even when no file was read, so that the tree drops the nodes of the previous form's
    // controls along with the controls themselves.
    m_tree->RefreshNode(m_gui, node);
    m_tree->RebuildBelow(m_gui, node);
}

void CPanelForm::Show()
{
    const std::string id = GetItemId(false);
    // Showing the same form again keeps the surface as it is, with any edits not yet written;
    // reloading here would lose them.
    if (m_gui == nullptr || id == m_loadedId)
        return;
    m_loadedId = id;
    // A save cut short is finished before the form is read (see note [form file replacement]).
    IGPResource* resource = FormBuilderResource();
    const std::string paths[] = {FormFilePath(resource, id.c_str(), kFormCaptionSuffix),
                                 FormFilePath(resource, id.c_str(), kFormBodySuffix)};
    ICOFileSystem* files = FormFileSystem();
    m_recovered = false;
    // The plain paths stand in when the id names no file or there is no file system; LoadSeat then
    // copes with a path that is empty or cannot be opened.
    std::vector<std::string> sources(std::begin(paths), std::end(paths));
    if (IsFormFileId(id.c_str()) && files != nullptr) {
        // Finishing comes first because it may change which files exist, and the choice of sources
        // must see the result.
        m_recovered = FinishFormFiles(files, paths, 2);
        sources = ChooseFormSources(files, paths, 2, nullptr);
    }
    ShowFormFrom(sources, false);
}

// Expects two sources, caption first and body second, in the order Show and OpenFormFrom build
// them.
void CPanelForm::ShowFormFrom(const std::vector<std::string>& sources, bool changed)
{
    LoadSeat(sources[0], m_preview->GetCaptionSeat(), m_tree->GetCaptionNode());
    LoadSeat(sources[1], m_preview->GetBodySeat(), m_tree->GetBodyNode());
    FbSetText(m_status.Get(),
              m_recovered ? CQcdCaption::LoadStringW(kFormBuilderName, "IDS_FORM_RECOVERED") : "");
    // Set after both loads, so the flag ends with the caller's value whatever loading did to it:
    // false for a form read from its own files, true for one opened from elsewhere.
    m_tree->SetChanged(changed);
    // The grid is told again even if the selection did not move, because the control behind the
    // selected node may have been replaced by the load.
    m_prop->OnNodeSelected(m_tree->GetSelectedNode());
}

// Both parts go in one call so that they are written as a pair; the caption stays first, matching
// the order used when reading.
bool CPanelForm::SaveFormTo(const std::string& captionPath, const std::string& bodyPath)
{
    const FormFileWrite writes[] = {
        {m_preview->GetCaptionSeat(), captionPath},
        {m_preview->GetBodySeat(), bodyPath},
    };
    return WriteFormFiles(m_gui, FormFileSystem(), writes, 2);
}

// A form whose id names no file has nowhere to go; anything else that fails keeps the
// change flag, so the next hide tries again, and says so over the main window.
void CPanelForm::Hide()
{
    if (m_gui == nullptr || !m_tree->IsChanged())
        return;
    IGPResource* resource = FormBuilderResource();
    if (!IsFormFileId(m_loadedId.c_str())) {
        m_tree->SetChanged(false);
        return;
    }
    // The id is the one recorded at load time, so the controls are written back to the form they
    // came from.
    if (!SaveFormTo(FormFilePath(resource, m_loadedId.c_str(), kFormCaptionSuffix),
                    FormFilePath(resource, m_loadedId.c_str(), kFormBodySuffix))) {
        ReportSaveFailure();
        return;
    }
    m_tree->SetChanged(false);
}

void CPanelForm::ReportSaveFailure()
{
    ++m_failedSaves;
    CMainWindow* window = GetMainWindow();
    // Without a main window the alert is anchored to this page's own body.
    IQuiControl* anchor = window != nullptr ? window->BuildBody() : m_body.Get();
    IQuiAlert* alert = CQcdAlert::Create(
        anchor, CQcdCaption::LoadStringW(kFormBuilderName, "IDS_MAINWND_TITLE"),
        CQcdCaption::LoadStringW(kFormBuilderName, "IDS_FORM_NOT_SAVED"), 3, 0xffffffe0, 0xff808080);
    if (alert != nullptr) {
        // A shown alert holds itself until its time is up.
        alert->Show();
        alert->Release();
    }
}

// Flips the pane's state and takes no target state, so a check and its pane stay in step only if
// they start in agreement. A name that finds no splitter does nothing.
void CPanelForm::ToggleSplitterPane(const char* name, bool first)
{
    IQuiControl* found = m_body ? m_body->FindControl(name, nullptr, false) : nullptr;
    if (auto* panes = dynamic_cast<IQuiSplitter*>(found))
        panes->ToggleItem(first);
}

bool CPanelForm::IsPaneShown(bool controlTree)
{
    IQuiControl* found = m_body ? m_body->FindControl(controlTree ? "sp" : "spr", nullptr, false) : nullptr;
    auto* panes = dynamic_cast<IQuiSplitter*>(found);
    // The flag also picks the pane: the tree is the first pane of "sp" (true), the grid the second
    // pane of "spr" (false).
    return panes != nullptr && panes->IsItemShown(controlTree);
}

// The user number travels with the panel's event and comes back in OnFilesSelected to tell saving
// from opening. The caller must keep the returned pointer, as letting it go destroys the dialog.
std::unique_ptr<CQcdFileDialog> CPanelForm::ShowFileDialog(bool save, uintptr_t user)
{
    auto dialog = std::make_unique<CQcdFileDialog>(save);
    dialog->GetPanel().SetEvent(this, reinterpret_cast<void*>(user));
    dialog->CenterWindow();
    CMainWindow* window = GetMainWindow();
    (void)dialog->Show(window != nullptr ? window->GetGPWindow() : nullptr, nullptr, true);
    return dialog;
}

// A form saved as B is the two files B.caption and B.body; either of them, or B itself,
// names it to open.
std::string CPanelForm::FormBaseOf(const std::string& path)
{
    for (const char* suffix : {kFormCaptionSuffix, kFormBodySuffix}) {
        const size_t length = std::char_traits<char>::length(suffix);
        // For "pay.caption" the length is 11 and the suffix 8, so the first 3 characters, "pay",
        // are returned. A path that is nothing but a suffix fails the strict comparison and comes
        // back whole, so the base is not cut to an empty string.
        if (path.size() > length && path.compare(path.size() - length, length, suffix) == 0)
            return path.substr(0, path.size() - length);
    }
    return path;
}

// The opened form takes the place of the shown one's content: it is written under the
// shown form's id when the page is left, as any change is.
bool CPanelForm::OpenFormFrom(const std::string& base)
{
    ICOFileSystem* files = FormFileSystem();
    const std::string paths[] = {base + kFormCaptionSuffix, base + kFormBodySuffix};
    // One of the two files is enough to open a form; the missing part loads as an empty seat. A
    // shown form whose id names no file is refused, since the opened content could never be
    // written under it.
    if (files == nullptr || !IsFormFileId(m_loadedId.c_str()) ||
        (!files->Exists(paths[0].c_str()) && !files->Exists(paths[1].c_str())))
        return false;
    m_recovered = FinishFormFiles(files, paths, 2);
    ShowFormFrom(ChooseFormSources(files, paths, 2, nullptr), true);
    return true;
}

void CPanelForm::OnFilesSelected(IBDStringArray* paths, IQuiWindow*, void* user)
{
    const auto which = reinterpret_cast<uintptr_t>(user);
    if ((which != kSaveAsUser && which != kOpenUser) || paths == nullptr || paths->GetCount() < 1)
        return;
    // Just the first selected path is used; further ones are ignored.
    const std::string chosen = FbText(paths->GetAt(0));
    if (chosen.empty())
        return;
    if (which == kOpenUser) {
        (void)OpenFormFrom(FormBaseOf(chosen));
        return;
    }
    // Saving a copy leaves both the loaded id and the change flag alone, so Hide still writes the
    // shown form to its own files.
    if (!SaveFormTo(chosen + kFormCaptionSuffix, chosen + kFormBodySuffix))
        ReportSaveFailure();
}

bool CPanelForm::OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data)
{
    IQuiControl* sender = record != nullptr ? record->sender : nullptr;
    auto* check = dynamic_cast<IQuiCheck*>(sender);
    // A sender that is not a check counts as unticked; the value matters just to the grid and
    // ruler branches, while the pane branches toggle without reading it.
    const bool ticked = check != nullptr && check->IsChecked();
    CMainWindow* window = GetMainWindow();
    if (id == kIdGrid)
        m_preview->ShowGrid(ticked);
    else if (id == kIdRuler)
        m_preview->ShowRulers(ticked);
    else if (id == kIdSaveAs)
        m_saveDialog = ShowFileDialog(true, kSaveAsUser);
    else if (id == kIdOpen)
        m_openDialog = ShowFileDialog(false, kOpenUser);
    else if (id == kIdToolbox && window != nullptr)
        window->ToggleToolPane();
    else if (id == kIdControlTree)
        ToggleSplitterPane("sp", true);
    else if (id == kIdProperty)
        ToggleSplitterPane("spr", false);
    else if (id > CPanelFormProp::kModeItemBase)
        m_prop->OnModeChosen(m_gui, id, record, data);
    return true;
}

bool CPanelForm::OnLostFocus(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    return CommitGridField(record);
}

bool CPanelForm::OnKeyDown(int32_t, QuiEventRecord* record, IBDPropBag* data)
{
    constexpr int32_t kReturnKey = 13;
    // Other keys answer false and leave the grid untouched. Return commits at once, and leaving
    // the field afterwards commits the same text again through OnLostFocus.
    if (data == nullptr || data->GetInt("v") != kReturnKey)
        return false;
    return CommitGridField(record);
}

bool CPanelForm::CommitGridField(QuiEventRecord* record)
{
    // The focuser raises the event from the field it wraps: the field is the control the
    // handler was added to.
    IQuiControl* sender = record != nullptr ? record->registrar : nullptr;
    if (sender == nullptr && record != nullptr)
        sender = record->sender;
    const int32_t id = sender != nullptr ? sender->GetID() : 0;
    // The id decides whether the event belongs to a property field; for any other control there is
    // no field name and the event is answered as not handled.
    const char* field = CPanelFormProp::FieldName(id);
    if (field == nullptr)
        return false;
    IQuiControl* edit = sender->FindControl(field, nullptr, false);
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    // The id was a field's, so the event still counts as handled although there is no edit control
    // to read.
    if (edit == nullptr)
        return true;
    edit->GetValue(value.Get());
    // The text is passed on as typed, with the id telling the panel which property it is for.
    m_prop->CommitField(m_gui, id, value->GetString());
    return true;
}
