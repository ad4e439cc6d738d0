#include "common_dialog/files/CQcdFilePanelImpl.h"

#include <algorithm>
#include <unordered_map>

#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "CO/COShellRecords.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPImage.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdList.h"
#include "QCD/CQcdScrollbar.h"
#include "QCD/IQcdEvent.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAnchoret.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiPanel.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QXV/IQXVData.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/graphics/CGPRect.h"
#include "common/object/IteratorGuard.h"
#include "common/values/CLQValue.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/files/PathRules.h"
#include "common_dialog/kit/QcdKit.h"

// note [rows made when first seen]
// Under Wine the shell reads the registry for each file's display name and icon, and a row
// of about eight controls costs far more to make and arrange than its file costs to list,
// while a paint shows a few dozen rows. So the panel keeps, for each file of the folder
// listed briefly (paths and types), its item and an empty row seat of the rows' common
// height, and makes a row's controls, asking the shell for its file's name and icon, when
// the row is first to be seen:
// - inside the folder's bracket, the rows from the top that the list's view, as last
//   arranged, can show at the rows' height;
// - as the list draws, any row that meets the part drawn: the list asks the panel (see
//   IQuiRowSource) and arranges the rows made before it draws them, so a row scrolled into
//   view is drawn whole by the paint that makes it.
// The common height is the first made row's, read once the window arranged it. Until the
// panel knows it (its first folder) the rows not made stand an icon and the name cell's
// margins high, and are laid again at the height read as soon as the first arrangement is
// done, before anything is drawn. A row keeps its controls once made. The selected paths
// read the panel's items by row, never the rows' controls.

namespace {

constexpr uint32_t kQcdHeaderColor = 0xffc0c0c0;
// The name cell's margins above and below: a row is this much higher than its icon while
// its texts are no higher.
constexpr int32_t kQcdRowChrome = 6;

void QcdPlaceInPanel(IQuiControl* panel, IQuiControl* control, int32_t left, int32_t top, int32_t right,
                     int32_t bottom)
{
    auto* layout = dynamic_cast<IQuiPanel*>(panel);
    IGPWidgetSeat* seat = layout != nullptr ? layout->AddControl(control, false) : nullptr;
    if (seat != nullptr)
        layout->SetControlRectLTRB(seat, left, top, right, bottom);
}

void QcdFillBoth(IGPWidgetSeat* seat)
{
    QcdSetHorz(seat, kQcdFill);
    QcdSetVert(seat, kQcdFill);
}

// A scroll frame (argument 7) around the control, with the corner picture and both bars
// decorated with image set 1.
RefPtr<IQuiControl> QcdMakeScrollFrame(IQXVGui* gui, IQuiControl* content)
{
    RefPtr<IQuiControl> frameControl = RefPtr<IQuiControl>::Adopt(gui->CreateScrollFrame("", 7));
    auto* frame = dynamic_cast<IQuiScrollFrame*>(frameControl.Get());
    if (frame == nullptr)
        return frameControl;
    RefPtr<IGPBitmap> corner = QcdLoadBitmap(gui, "scroll/diagonal.ico", false);
    RefPtr<IQuiControl> cornerPicture = QcdMakePicture(gui, "", corner.Get());
    gui->SetSeatControl(frame->GetCornerCell(), cornerPicture.Get());
    CQcdScrollbar::DecorateHorzScroll(gui, dynamic_cast<IQuiScrollBar*>(frame->GetHorzScrollBar()), 1);
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(frame->GetVertScrollBar()), 1);
    frame->SetControl(content);
    return frameControl;
}

RefPtr<IQuiControl> QcdMakeNamedPicture(IQXVGui* gui, const char* name, const char* image)
{
    RefPtr<IGPBitmap> bitmap = QcdLoadBitmap(gui, image, false);
    return QcdMakePicture(gui, name, bitmap.Get());
}

RefPtr<IQuiControl> QcdMakeHeader(IQXVGui* gui, const char* key, int8_t left, int8_t top)
{
    RefPtr<IQuiControl> header = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    if (auto* decoration = dynamic_cast<IQuiBackground*>(header.Get())) {
        decoration->SetOptions(left, top, left, top);
        QcdSetBackgroundColor(decoration, kQcdHeaderColor);
    }
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", CQcdCaption::LoadQcdString(key));
    QcdWrap(header.Get(), label.Get());
    return header;
}

} // namespace

CQcdFilePanelImpl::CQcdFilePanelImpl(bool save, int tag) : CQcdFolderPanelBase(tag), m_save(save) {}

CQcdFilePanelImpl::~CQcdFilePanelImpl()
{
    // The list may outlive the panel in a window that still shows it.
    if (IQuiList* list = GetList())
        list->SetRowSource(nullptr);
}

IQuiList* CQcdFilePanelImpl::GetList() const
{
    return dynamic_cast<IQuiList*>(m_list.Get());
}

IQuiControl* CQcdFilePanelImpl::BuildPanel(IQXVGui* gui, bool showCancel)
{
    if (m_panel || gui == nullptr)
        return m_panel.Get();
    IQuiControl* tree = BuildTree(gui);
    m_panel = RefPtr<IQuiControl>::Adopt(gui->CreatePanel(""));
    QcdSetMargins(m_panel.Get(), 1, 1, 1, 1);

    RefPtr<IQuiControl> treeBorder = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    QcdFillBoth(QcdWrap(treeBorder.Get(), tree));
    QcdPlaceInPanel(m_panel.Get(), treeBorder.Get(), 3, 3, 227, 434);

    RefPtr<IQuiControl> column = QcdMakeBox(gui, "", 1, 3);
    QcdSetHorz(QcdAddItem(column.Get(), MakePathBar().Get()), kQcdFill);
    QcdFillBoth(QcdAddItem(column.Get(), MakeFileList().Get()));
    QcdSetHorz(QcdAddItem(column.Get(), MakeNameRow(showCancel).Get()), kQcdFill);
    QcdPlaceInPanel(m_panel.Get(), column.Get(), 230, 3, 675, 434);
    return m_panel.Get();
}

// The type combo lists the types of the shown folder's items; the buttons step back, up and
// make a new folder. They carry no ids: in a dialog a button's id closes the window.
RefPtr<IQuiControl> CQcdFilePanelImpl::MakePathBar()
{
    IQXVGui* gui = Gui();
    RefPtr<IQuiControl> bar = QcdMakeBox(gui, "top_box", 0, 3);
    RefPtr<IQuiControl> label =
        QcdMakeStatic(gui, "file_type", CQcdCaption::LoadQcdString("IDS_FILEDLG_PATH"));
    QcdAlign(QcdAddItem(bar.Get(), label.Get()), false, kQcdAlignCentre);

    RefPtr<IQuiControl> comboBorder = RefPtr<IQuiControl>::Adopt(gui->CreateBorder("combo_border"));
    m_typeCombo = RefPtr<IQuiControl>::Adopt(gui->CreateCombo("combo_filetype", false));
    QcdFillBoth(QcdWrap(comboBorder.Get(), m_typeCombo.Get()));
    if (auto* parts = dynamic_cast<IQuiCombo*>(m_typeCombo.Get())) {
        RefPtr<IQuiControl> shown = QcdMakeBox(gui, "combo_box", 0, 3);
        QcdAlign(QcdAddItem(shown.Get(),
                            QcdMakeNamedPicture(gui, "image_filetype", "filesystem/allfile.ico").Get()),
                 false, kQcdAlignCentre);
        m_typeText = QcdMakeStatic(gui, "text_filetype", CQcdCaption::LoadQcdString("IDS_FILEDLG_ALLFILES"));
        QcdAlign(QcdAddItem(shown.Get(), m_typeText.Get()), false, kQcdAlignCentre);
        parts->SetTextControl(shown.Get());
        parts->SetButtonContentControl(QcdMakeNamedPicture(gui, "image_combo", "combo_arrow.bmp").Get());
        MakeTypeList(parts);
    }
    IGPWidgetSeat* comboSeat = QcdAddItem(bar.Get(), comboBorder.Get());
    QcdSetHorz(comboSeat, kQcdFill);
    QcdAlign(comboSeat, false, kQcdAlignCentre);

    const struct
    {
        const char* button;
        const char* picture;
        const char* image;
        RefPtr<IQuiControl>* kept;
    } kQcdPathButtons[] = {
        {"button_backward", "image_backward", "filesystem/backward.bmp", &m_back},
        {"button_up", "image_up", "filesystem/upward.bmp", &m_up},
        {"button_newfolder", "image_newfolder", "filesystem/newfolder.bmp", &m_newFolder},
    };
    for (const auto& entry : kQcdPathButtons) {
        *entry.kept = RefPtr<IQuiControl>::Adopt(gui->CreateButton(entry.button));
        QcdWrap(entry.kept->Get(), QcdMakeNamedPicture(gui, entry.picture, entry.image).Get());
        QcdAlign(QcdAddItem(bar.Get(), entry.kept->Get()), false, kQcdAlignCentre);
        Listen(entry.kept->Get());
    }
    return bar;
}

IQuiList* CQcdFilePanelImpl::GetTypeList() const
{
    auto* parts = dynamic_cast<IQuiCombo*>(m_typeCombo.Get());
    return dynamic_cast<IQuiList*>(parts != nullptr ? parts->GetListControl() : nullptr);
}

void CQcdFilePanelImpl::MakeTypeList(IQuiCombo* combo)
{
    IQXVGui* gui = Gui();
    auto* list = dynamic_cast<IQuiList*>(combo->GetListControl());
    if (list == nullptr)
        return;
    RefPtr<CQuiSelectionChooser> chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(0));
    list->SetChooser(chooser.Get());
    // A list starts without columns; a control set at the column count heads a new one.
    (void)list->SetColumnControl(0, QcdMakeBox(gui, "", 0, 0).Get());
    if (IGPWidgetSeat* column = list->GetColumnSeat(0))
        QcdSetHorz(column, kQcdFill);
    Listen(combo->GetListControl());
    FillTypeList();
}

// "All files" first, then each type of the shown folder.
void CQcdFilePanelImpl::FillTypeList()
{
    IQuiList* list = GetTypeList();
    if (list == nullptr)
        return;
    if (CQuiSelectionChooser* chooser = list->GetChooser())
        chooser->ClearSelection();
    list->RemoveAllRows();
    std::vector<std::string> texts{CQcdCaption::LoadQcdString("IDS_FILEDLG_ALLFILES")};
    texts.insert(texts.end(), m_types.begin(), m_types.end());
    int32_t index = 0;
    for (const std::string& text : texts) {
        IGPWidgetSeat* row = list->AppendRow();
        if (row == nullptr)
            break;
        RefPtr<IQuiControl> label = QcdMakeStatic(Gui(), "", text.c_str());
        QcdSetMargins(label.Get(), 3, 2, 3, 2);
        if (list->SetCellControl(index, 0, label.Get()))
            QcdSetHorz(list->GetCellSeat(index, 0), kQcdFill);
        QcdSetHorz(row, kQcdFill);
        ++index;
    }
}

void CQcdFilePanelImpl::ChooseType(int index)
{
    if (index < 0 || index > static_cast<int>(m_types.size()))
        return;
    m_typeFilter = index == 0 ? std::string() : m_types[index - 1];
    QcdSetText(m_typeText.Get(),
               index == 0 ? CQcdCaption::LoadQcdString("IDS_FILEDLG_ALLFILES") : m_typeFilter.c_str());
    if (auto* parts = dynamic_cast<IQuiCombo*>(m_typeCombo.Get()))
        (void)parts->ClosePopup();
    UpdateBracket bracket(m_list.Get());
    ShowItems();
    MakeFirstRows();
}

RefPtr<IQuiControl> CQcdFilePanelImpl::MakeFileList()
{
    IQXVGui* gui = Gui();
    m_list = RefPtr<IQuiControl>::Adopt(gui->CreateList("", true, false));
    IQuiList* list = GetList();
    RefPtr<IQuiControl> frame = QcdMakeScrollFrame(gui, m_list.Get());
    m_listFrame = frame;
    IGPWidgetSeat* listSeat = m_list ? m_list->GetSeat() : nullptr;
    QcdSetHorz(listSeat, kQcdFillGtSize);
    QcdSetVert(listSeat, kQcdFillGtSize);
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    QcdFillBoth(QcdWrap(border.Get(), frame.Get()));
    if (list == nullptr)
        return border;

    AddColumns(list);
    RefPtr<IQuiControl> headerBack = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    QcdSetBackgroundColor(dynamic_cast<IQuiBackground*>(headerBack.Get()), kQcdHeaderColor);
    list->TieFirstSeat(headerBack.Get());
    list->SetTableFlag(true);
    // Several rows may be chosen to open, one to save over.
    m_chooser = RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(m_save ? 0 : 1));
    list->SetChooser(m_chooser.Get());
    Listen(m_list.Get());
    list->SetRowSource(this);

    if (IGPStyleFactory* factory = gui->GetStyleFactory()) {
        m_fileRowStyle = RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle());
        for (int flagB = 0; flagB < 2; ++flagB) {
            QcdSetPlain(QcdMostBrush(m_fileRowStyle.Get(), 0, 0, flagB), 0xffffffff);
            QcdSetPlain(QcdMostBrush(m_fileRowStyle.Get(), 0, 1, flagB), 0xff94e6fb);
            QcdSetPlain(QcdMostBrush(m_fileRowStyle.Get(), 1, 0, flagB), 0xff5bc0f7);
            QcdSetPlain(QcdMostBrush(m_fileRowStyle.Get(), 1, 1, flagB), 0xff087fe8);
        }
    }
    return border;
}

void CQcdFilePanelImpl::AddColumns(IQuiList* list)
{
    IQXVGui* gui = Gui();
    RefPtr<IQuiControl> nameHeader = QcdMakeHeader(gui, "IDS_FILEDLG_NAME", 3, 3);
    IGPWidgetSeat* name =
        CQcdList::AddColumn(gui, list, nameHeader.Get(), 300, 1, true, true, 0xffeec3a4, 0xffe7b491);
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(name)) {
        placer->SetMinSize(true, 60);
        placer->SetMaxSize(true, 360);
    }
    // The name column's grip, which AddColumn put at position 1 of the header's area, is the
    // file list's own size.
    auto* area = dynamic_cast<IQuiBuddy*>(nameHeader.Get());
    auto* row = dynamic_cast<IQuiBoxBase*>(area != nullptr ? area->GetControl() : nullptr);
    IGPWidgetSeat* grip = row != nullptr ? row->GetSeatAt(1) : nullptr;
    QcdSetHorz(grip, kQcdFixed, 6);
    QcdSetVert(grip, kQcdFixed, 13);
    RefPtr<IQuiControl> typeHeader = QcdMakeHeader(gui, "IDS_FILEDLG_TYPE", 6, 3);
    CQcdList::AddColumn(gui, list, typeHeader.Get(), 120, 1, false, false, 0, 0);
}

RefPtr<IQuiControl> CQcdFilePanelImpl::MakeNameRow(bool showCancel)
{
    IQXVGui* gui = Gui();
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", CQcdCaption::LoadQcdString("IDS_FILEDLG_FILENAME"));
    QcdAlign(QcdAddItem(row.Get(), label.Get()), false, kQcdAlignCentre);

    RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser(""));
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* edges = dynamic_cast<IQuiBuddy*>(border.Get()))
        edges->SetOptions(2, 0, 2, 0);
    m_edit = RefPtr<IQuiControl>::Adopt(gui->CreateEdit("", nullptr));
    IGPWidgetSeat* editSeat = QcdWrap(border.Get(), m_edit.Get());
    QcdSetHorz(editSeat, kQcdFill);
    QcdAlign(editSeat, false, kQcdAlignCentre);
    QcdFillBoth(QcdWrap(focuser.Get(), border.Get()));
    IGPWidgetSeat* focuserSeat = QcdAddItem(row.Get(), focuser.Get());
    QcdSetHorz(focuserSeat, kQcdFill);
    QcdSetVert(focuserSeat, kQcdFixed, 23);
    QcdAlign(focuserSeat, false, kQcdAlignCentre);

    const char* okKey = m_save ? "IDS_FILEDLG_SAVE" : "IDS_FILEDLG_OPEN";
    RefPtr<IQuiControl> ok = RefPtr<IQuiControl>::Adopt(
        CQcdButton::CreateButton(gui, nullptr, CQcdCaption::LoadQcdString(okKey), 5));
    RefPtr<IQuiControl> cancel = RefPtr<IQuiControl>::Adopt(
        CQcdButton::CreateButton(gui, nullptr, CQcdCaption::LoadQcdString("IDS_FILEDLG_CANCEL"), 5));
    int id = 1;
    for (IQuiControl* button : {ok.Get(), cancel.Get()}) {
        if (button == nullptr)
            continue;
        QcdSetCommandId(button, id++);
        Listen(button);
        QcdAlign(QcdAddItem(row.Get(), button), false, kQcdAlignCentre);
    }
    if (!showCancel) {
        if (auto* shown = dynamic_cast<IQuiControlX*>(cancel.Get()))
            shown->SetVisibility(2);
    }
    return row;
}

RefPtr<IQuiControl> CQcdFilePanelImpl::MakeRowControl(IQuiControl* content, IGPBrushStyle* style)
{
    IQXVGui* gui = Gui();
    RefPtr<IQuiControl> mouser = RefPtr<IQuiControl>::Adopt(gui->CreateMouser(""));
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* edges = dynamic_cast<IQuiBorder*>(border.Get())) {
        edges->SetEdges(0, 0, 0, 1);
        QcdSetBorderColor(edges, 0xffd4d4d4);
    }
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    QcdSetBackgroundStyle(dynamic_cast<IQuiBackground*>(background.Get()), style);
    QcdFillBoth(QcdWrap(mouser.Get(), border.Get()));
    QcdFillBoth(QcdWrap(border.Get(), background.Get()));
    QcdFillBoth(QcdWrap(background.Get(), content));
    return mouser;
}

// The item is described: the picture has the icons' size whether or not the shell gave one.
RefPtr<IQuiControl> CQcdFilePanelImpl::MakeNameCell(CQcdFileItem* item, RefPtr<IQuiControl>* picture,
                                                    RefPtr<IQuiControl>* name)
{
    IQXVGui* gui = Gui();
    RefPtr<IQuiControl> cell = QcdMakeBox(gui, "", 0, 3);
    QcdSetMargins(cell.Get(), 3, 3, 3, 3);
    *picture = QcdMakePicture(gui, "", item->GetIcon());
    IGPWidgetSeat* pictureSeat = QcdAddItem(cell.Get(), picture->Get());
    QcdAlign(pictureSeat, false, kQcdAlignCentre);
    if (m_iconWidth > 0 && m_iconHeight > 0) {
        QcdSetHorz(pictureSeat, kQcdFixed, m_iconWidth);
        QcdSetVert(pictureSeat, kQcdFixed, m_iconHeight);
    }
    *name = QcdMakeStatic(gui, "", item->GetName().c_str());
    IGPWidgetSeat* nameSeat = QcdAddItem(cell.Get(), name->Get());
    QcdAlign(nameSeat, false, kQcdAlignCentre);
    QcdSetHorz(nameSeat, kQcdFill);
    return cell;
}

void CQcdFilePanelImpl::AddFileItem(const char* path, const COShellItemRecord* item, IGPImage*)
{
    m_items.push_back(RefPtr<CQcdFileItem>::Adopt(
        new CQcdFileItem(FileSystem(), item->item, path, QcdText(item->typeName))));
}

// The shown folder's items of the chosen type (every item without one) become the rows.
void CQcdFilePanelImpl::ShowItems()
{
    ClearList();
    for (const RefPtr<CQcdFileItem>& item : m_items) {
        if (m_typeFilter.empty() || item->GetType() == m_typeFilter)
            AddRow(item.Get());
    }
}

void CQcdFilePanelImpl::AddRow(CQcdFileItem* item)
{
    IQuiList* list = GetList();
    IGPWidgetSeat* rowSeat = list != nullptr ? list->AppendRow() : nullptr;
    if (rowSeat == nullptr)
        return;
    m_rows.push_back(rowSeat);
    m_rowItems.emplace_back(item);
    m_rowsMade.push_back(false);
    QcdSetHorz(rowSeat, kQcdFill);
    QcdSetVert(rowSeat, kQcdFixed, RowHeight());
    QcdAlign(rowSeat, false, kQcdAlignCentre);
}

int32_t CQcdFilePanelImpl::RowHeight() const
{
    return m_rowHeight > 0 ? m_rowHeight : m_iconHeight + kQcdRowChrome;
}

bool CQcdFilePanelImpl::MakeRow(size_t index)
{
    IQuiList* list = GetList();
    if (list == nullptr || index >= m_rows.size() || m_rowsMade[index])
        return false;
    m_rowsMade[index] = true;
    // Before the rows' height is known the first rows made take their own: see note [rows
    // made when first seen].
    if (m_rowHeight <= 0)
        QcdSetVert(m_rows[index], kQcdSize);
    CQcdFileItem* item = m_rowItems[index].Get();
    item->Describe();
    const auto at = static_cast<int>(index);
    IQXVGui* gui = Gui();
    RefPtr<IQuiControl> anchoret = RefPtr<IQuiControl>::Adopt(gui->CreateAnchoret("path", 6));
    QcdSetText(anchoret.Get(), item->GetPath().c_str());
    RefPtr<IQuiControl> picture;
    RefPtr<IQuiControl> name;
    RefPtr<IQuiControl> nameCell = MakeNameCell(item, &picture, &name);
    RefPtr<IQuiControl> typeCell = QcdMakeStatic(gui, "", item->GetType().c_str());

    // The name and the type fill their columns' cells; a missing type static (a toolkit
    // without text controls) leaves its cell empty.
    IQuiControl* cells[] = {nameCell.Get(), typeCell.Get()};
    for (int column = 0; column < 2; ++column) {
        if (cells[column] != nullptr && list->SetCellControl(at, column, cells[column]))
            QcdSetHorz(list->GetCellSeat(at, column), kQcdFill);
    }
    list->SetRowControl(at, MakeRowControl(anchoret.Get(), m_fileRowStyle.Get()).Get());
    return true;
}

void CQcdFilePanelImpl::ClearList()
{
    if (m_chooser)
        m_chooser->ClearSelection();
    if (IQuiList* list = GetList())
        list->RemoveAllRows();
    m_rows.clear();
    m_rowItems.clear();
    m_rowsMade.clear();
}

void CQcdFilePanelImpl::TakeFolder(IGPWidgetSeat* node)
{
    if (!m_goingBack && m_currentNode != nullptr && m_currentNode != node)
        m_history.push_back(m_currentNode);
    m_currentNode = node;
    if (m_save) {
        // No folder goes in front of the name when its path cannot be read whole.
        ICOPlatform* platform = Gui()->GetPlatform();
        if (ReadFolderPath(node, &m_currentFolder) && platform != nullptr)
            m_currentFolder = QcdEndWithSeparator(m_currentFolder, QcdText(platform->GetPathSeparator()));
    }
    m_items.clear();
    WalkFiles(node);
    MeasureIcons();
    // The types of this folder; a chosen type it lacks gives way to every type.
    m_types.clear();
    for (const RefPtr<CQcdFileItem>& item : m_items) {
        const std::string& type = item->GetType();
        if (!type.empty() && std::find(m_types.begin(), m_types.end(), type) == m_types.end())
            m_types.push_back(type);
    }
    FillTypeList();
    if (!m_typeFilter.empty() && std::find(m_types.begin(), m_types.end(), m_typeFilter) == m_types.end()) {
        m_typeFilter.clear();
        QcdSetText(m_typeText.Get(), CQcdCaption::LoadQcdString("IDS_FILEDLG_ALLFILES"));
    }
    ShowItems();
    MakeFirstRows();
}

void CQcdFilePanelImpl::OnFolderArranged()
{
    TakeRowHeight();
}

// The scroll frame's view of the list, in the window; empty before the window arranged it.
CGPRect CQcdFilePanelImpl::ViewRect() const
{
    CGPRect view;
    auto* frame = dynamic_cast<IQuiScrollFrame*>(m_listFrame.Get());
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(frame != nullptr ? frame->GetScrollerCell() : nullptr))
        placer->GetRectInWindow(nullptr, &view);
    return view;
}

// Before the rows are arranged: the rows from the top that the view, as last arranged, can
// show at the rows' height.
void CQcdFilePanelImpl::MakeFirstRows()
{
    const CGPRect view = ViewRect();
    if (view.IsEmpty())
        return;
    const size_t count = static_cast<size_t>(view.Height() / std::max(RowHeight(), 1)) + 1;
    for (size_t index = 0; index < count && index < m_rows.size(); ++index)
        (void)MakeRow(index);
}

// The first made row, as arranged, gives the rows their height; when the rows not made yet
// stand another, the rows are laid again at that height in a bracket of their own, so that
// the paint that follows finds every row where it stays.
void CQcdFilePanelImpl::TakeRowHeight()
{
    if (m_rowHeight > 0)
        return;
    const auto made = std::find(m_rowsMade.begin(), m_rowsMade.end(), true);
    auto* placer =
        made != m_rowsMade.end()
            ? dynamic_cast<IGPWidgetPlacer*>(m_rows[static_cast<size_t>(made - m_rowsMade.begin())])
            : nullptr;
    if (placer == nullptr)
        return;
    CGPRect rect;
    placer->GetRectInWindow(nullptr, &rect);
    if (rect.Height() <= 0)
        return;
    const int32_t estimate = RowHeight();
    m_rowHeight = rect.Height();
    if (m_rowHeight == estimate)
        return;
    // A seat's new height asks for no arrangement: the rows are laid anew, which does.
    UpdateBracket bracket(m_list.Get());
    ShowItems();
    MakeFirstRows();
}

// The panel is the row source of its own list only.
bool CQcdFilePanelImpl::OnRowsInView(IQuiList*, int32_t first, int32_t end)
{
    if (first < 0)
        return false;
    bool made = false;
    for (auto index = static_cast<size_t>(first); index < static_cast<size_t>(end) && index < m_rows.size();
         ++index)
        made = MakeRow(index) || made;
    return made;
}

std::string CQcdFilePanelImpl::GetRowPath(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_rowItems.size())
        return {};
    return m_rowItems[static_cast<size_t>(index)]->GetPath();
}

// The shell's small icons share one size: the first item's, described here, sizes the
// pictures of the rows not yet described.
void CQcdFilePanelImpl::MeasureIcons()
{
    if (m_iconWidth > 0 || m_items.empty())
        return;
    m_items.front()->Describe();
    if (IGPImage* icon = m_items.front()->GetIcon()) {
        m_iconWidth = icon->GetWidth();
        m_iconHeight = icon->GetHeight();
    }
}

bool CQcdFilePanelImpl::GoBack()
{
    // A node that went with its folder is skipped: the tree no longer holds it.
    while (!m_history.empty()) {
        IGPWidgetSeat* node = m_history.back();
        m_history.pop_back();
        if (node != GetRootNode() && ShellOf(node) == nullptr)
            continue;
        m_goingBack = true;
        SelectNode(node);
        m_goingBack = false;
        return true;
    }
    return false;
}

bool CQcdFilePanelImpl::GoUp()
{
    IGPWidgetSeat* parent = ParentOf(m_currentNode);
    if (parent == nullptr)
        return false;
    SelectNode(parent);
    return true;
}

// The folder is named "New folder", or "New folder (2)" and on when that is taken.
bool CQcdFilePanelImpl::MakeNewFolder()
{
    ICOFileSystem* files = FileSystem();
    ICOPlatform* platform = Gui() != nullptr ? Gui()->GetPlatform() : nullptr;
    std::string folder;
    if (files == nullptr || platform == nullptr || m_currentNode == nullptr ||
        !ReadFolderPath(m_currentNode, &folder))
        return false;
    const std::string base = QcdEndWithSeparator(folder, QcdText(platform->GetPathSeparator())) +
                             CQcdCaption::LoadQcdString("IDS_FILEDLG_NEWFOLDER");
    constexpr int kQcdNewFolderTries = 100;
    std::string path = base;
    for (int number = 2; files->Exists(path.c_str()); ++number) {
        if (number > kQcdNewFolderTries)
            return false;
        path = base + " (" + std::to_string(number) + ")";
    }
    if (!files->CreateFolder(path.c_str()))
        return false;
    (void)AddNewFolders(m_currentNode);
    IGPWidgetSeat* made = FindChildByPath(m_currentNode, path);
    if (made != nullptr)
        SelectNode(made);
    return true;
}

bool CQcdFilePanelImpl::OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data)
{
    IQuiControl* clicked = record != nullptr ? record->registrar : nullptr;
    if (clicked != nullptr &&
        (clicked == m_back.Get() || clicked == m_up.Get() || clicked == m_newFolder.Get())) {
        RefPtr<CQcdFolderPanelBase> protector(this);
        if (clicked == m_back.Get())
            (void)GoBack();
        else if (clicked == m_up.Get())
            (void)GoUp();
        else
            (void)MakeNewFolder();
        return true;
    }
    return CQcdFolderPanelBase::OnClick(id, record, data);
}

bool CQcdFilePanelImpl::OnSelectionChanged(int32_t id, QuiEventRecord* record, IBDPropBag* data)
{
    IQuiList* types = GetTypeList();
    if (record == nullptr || types == nullptr || record->registrar != dynamic_cast<IQuiControl*>(types))
        return CQcdFolderPanelBase::OnSelectionChanged(id, record, data);
    CQuiSelectionChooser* chooser = types->GetChooser();
    IGPWidgetSeat* chosen = chooser != nullptr ? chooser->GetCurrent() : nullptr;
    for (int index = 0; chosen != nullptr && types->GetRow(index) != nullptr; ++index) {
        if (types->GetRow(index) == chosen) {
            RefPtr<CQcdFolderPanelBase> protector(this);
            ChooseType(index);
            return true;
        }
    }
    return false;
}

// The chooser keeps its seats in the order they were selected and its iterator answers
// them as untyped pointers to the seat objects; each is matched to the list's row seat that
// is the same object.
std::vector<size_t> CQcdFilePanelImpl::SelectedRows() const
{
    std::vector<size_t> rows;
    IteratorGuard selected(m_chooser ? m_chooser->CreateIterator() : nullptr);
    if (!selected)
        return rows;
    std::unordered_map<const void*, size_t> byObject;
    for (size_t index = 0; index < m_rows.size(); ++index)
        byObject.emplace(dynamic_cast<const void*>(m_rows[index]), index);
    for (selected->First(0); !selected->IsEnd(0); selected->Next()) {
        auto found = byObject.find(selected->GetCurrent());
        if (found != byObject.end())
            rows.push_back(found->second);
    }
    return rows;
}

std::string CQcdFilePanelImpl::TypedName() const
{
    if (!m_edit)
        return {};
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    m_edit->GetValue(value.Get());
    return QcdText(value->GetString());
}

// The data library makes the array on the first request: its texts compare without regard
// to case, as the file system's paths do.
IBDStringArray* CQcdFilePanelImpl::GetSelectedPaths()
{
    if (!m_paths) {
        IQXVData* data = QcdDataFactory();
        m_paths = RefPtr<IBDStringArray>::Adopt(data != nullptr ? data->NewStringArray(nullptr) : nullptr);
    }
    if (!m_paths)
        return nullptr;
    m_paths->RemoveAll();
    if (m_save || !m_chooser) {
        m_paths->Add(QcdJoinSavePath(m_currentFolder, TypedName()).c_str());
        return m_paths.Get();
    }
    for (size_t index : SelectedRows())
        m_paths->Add(m_rowItems[index]->GetPath().c_str());
    return m_paths.Get();
}

void CQcdFilePanelImpl::ReportOk(IQcdEvent* event, IQuiWindow* window, void* user)
{
    event->OnFilesSelected(GetSelectedPaths(), window, user);
}
