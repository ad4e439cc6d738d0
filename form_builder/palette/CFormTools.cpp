/*
 * Builds a scrolling palette of tool menus in collapsible sections, answers lookups by control
 * kind, and supplies what a dragged tool carries. A tool's table index joins the parts: its
 * control id is kIdFirstTool plus that index, and the same index reaches its kind, caption and
 * icon. The constructor fills the kind codes, so code lookups need no palette. Kinds and captions
 * are read by the first RegisterTool or GetToolInfo, icons one at a time when asked for. During a
 * drag, GetDragImage has a picture to hand out only once BeginDrag has loaded one.
 */
#include "form_builder/palette/CFormTools.h"

#include <cctype>

#include "BD/IBDDragData.h"
#include "BD/IBDPropBag.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPResource.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiLayer.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollBase.h"
#include "QUI/IQuiTaskPanel.h"
#include "QXV/IQXVData.h"
#include "form_builder/entry/FormBuilderIds.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"

namespace {

constexpr uint8_t kKindHoldsNoChildren = 0x80;
// The menus' first column, which holds the tools' icons.
constexpr int32_t kIconColumnWidth = 22;

// Falls back to the form builder's own resource, so a picture can be loaded before a toolkit is
// known, as the constructor does with a null gui.
IGPResource* ToolResource(IQXVGui* gui)
{
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    return resource != nullptr ? resource : FormBuilderResource();
}

RefPtr<IGPBitmap> LoadToolBitmap(IQXVGui* gui, const char* name)
{
    IGPResource* resource = ToolResource(gui);
    if (resource == nullptr || name == nullptr || name[0] == '\0')
        return {};
    return RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(name, false, nullptr));
}

// The kind names of the maps are matched without regard to case.
bool SameKind(const char* left, const char* right)
{
    for (; *left != '\0' && *right != '\0'; ++left, ++right) {
        // The casts are needed because tolower is undefined for negative values other than EOF,
        // and a plain char above 0x7F may be negative.
        if (std::tolower(static_cast<unsigned char>(*left)) !=
            std::tolower(static_cast<unsigned char>(*right)))
            return false;
    }
    // The loop stops at the first terminator; this is true only if both texts end there, so "Edit"
    // does not match "EditBox".
    return *left == *right;
}

} // namespace

CFormTools::CFormTools()
{
    IQXVData* data = FormBuilderData();
    // Without library data both maps stay null, and GetKindCode then answers code 0 and true for
    // each kind.
    if (data != nullptr) {
        m_kindMap = RefPtr<IBDPropBag>::Adopt(data->NewPropBag());
        m_indexMap = RefPtr<IBDPropBag>::Adopt(data->NewPropBag());
    }
    m_dragCursor = LoadToolBitmap(nullptr, "pointer_add.ico");
    if (m_kindMap) {
        for (const KindCodeDefinition& entry : kKindCodes)
            m_kindMap->SetByte(entry.kind, &entry.code);
    }
}

// The controls are counted and may outlive this object, which they know by bare pointers that its
// empty AddRef does not protect. Handlers and drag callbacks are therefore taken back here, or a
// later event would reach a destroyed object.
CFormTools::~CFormTools()
{
    if (m_panel && m_treeHandler != nullptr)
        m_panel->RemoveEventHandler(m_treeHandler);
    for (const RefPtr<IQuiControl>& menu : m_menus) {
        if (menu)
            menu->RemoveEventHandler(this);
        if (auto* items = dynamic_cast<IQuiMenu*>(menu.Get()))
            items->SetDragCallback(nullptr);
    }
}

IQuiControl* CFormTools::BuildPalette(IQXVGui* gui, IQuiControlEvent* treeHandler)
{
    // A second call returns the palette already made and ignores its arguments, so another
    // treeHandler is not attached.
    if (m_palette || gui == nullptr)
        return m_palette.Get();
    m_gui = gui;
    m_palette = FbMakeBox(gui, "", 0, 0);
    RefPtr<IQuiControl> bar = RefPtr<IQuiControl>::Adopt(gui->CreateScrollBar("", 1));
    // The shipped skin is the plain set (0); a numbered set names a folder of its own.
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(bar.Get()), 0);
    FbSetMargins(bar.Get(), 1, 0, 1, 1);
    RefPtr<IQuiControl> scroller = RefPtr<IQuiControl>::Adopt(gui->CreateScroller(""));
    // The bar drives the scroller; a scroller's own links join only other scrollers.
    if (auto* driver = dynamic_cast<IQuiScrollBase*>(bar.Get()))
        driver->SetScroller(scroller.Get());
    m_panel = RefPtr<IQuiControl>::Adopt(gui->CreateTaskPanel(""));
    // A task panel lines its sections up across; the groups go down the pane.
    if (auto* sections = dynamic_cast<IQuiTaskPanel*>(m_panel.Get()))
        sections->SetDirection(1);
    // The groups keep their own height, past the pane's foot when several are open, so the
    // scroller has something to scroll; across they take the pane's width.
    IGPWidgetSeat* panelSeat = FbWrap(scroller.Get(), m_panel.Get());
    FbSetHorz(panelSeat, kFbFill);
    FbSetVert(panelSeat, kFbFillBeyondPreferred);
    // Every menu made below is given this same chooser, which is what makes the selection single
    // across the groups.
    RefPtr<CQuiSelectionChooser> chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(0));

    const GroupPictures pictures{LoadToolBitmap(gui, "tools/btn_back.bmp"),
                                 LoadToolBitmap(gui, "tools/btn_sub.bmp"),
                                 LoadToolBitmap(gui, "tools/btn_plus.bmp")};
    // The id and the definition pointer both run on from group to group: after a first group of 10
    // tools, the second starts at kIdFirstTool + 10 and definition 10. The counts in kToolGroups
    // must not add up to more than kToolCount, or the pointer leaves the table.
    int32_t nextId = kIdFirstTool;
    const ToolDefinition* tool = kToolDefinitions;
    for (int32_t group = 0; group < kToolGroupCount; ++group) {
        m_menus[group] = RefPtr<IQuiControl>::Adopt(gui->CreateMenu(""));
        IQuiControl* menu = m_menus[group].Get();
        FbSetMargins(menu, 13, 0, 0, 2);
        if (auto* items = dynamic_cast<IQuiMenu*>(menu)) {
            FbSetHorz(items->GetIconColumn(), kFbFixed, kIconColumnWidth);
            items->SetSelectionChooser(chooser.Get());
            items->SetDragCallback(this);
        }
        if (menu != nullptr)
            menu->AddEventHandler(this, 0, 0, false);
        for (int32_t index = 0; index < kToolGroups[group].toolCount; ++index, ++tool)
            RegisterTool(gui, menu, &nextId, *tool);
        AddGroup(gui, menu, kToolGroups[group].captionKey, group == 0, pictures);
    }
    // Selected before the tree handler is attached to the panel below, so the handler gets no
    // event from the panel for this first choice.
    if (auto* first = dynamic_cast<IQuiMenu*>(m_menus[0].Get()))
        first->SelectItem(0);
    if (m_panel && treeHandler != nullptr) {
        // Remembered only when it is really attached, so that the destructor can detach it.
        m_treeHandler = treeHandler;
        m_panel->AddEventHandler(treeHandler, 0, 0, false);
    }

    IGPWidgetSeat* scrollerSeat = FbAddItem(m_palette.Get(), scroller.Get());
    FbSetHorz(scrollerSeat, kFbFill);
    FbSetVert(scrollerSeat, kFbFill);
    FbSetVert(FbAddItem(m_palette.Get(), bar.Get()), kFbFill);
    return m_palette.Get();
}

// Adds one row to the menu and moves *nextId on. The caption comes from the slot the id points at,
// not from the tool argument, so tools must be registered in table order for the two to agree.
void CFormTools::RegisterTool(IQXVGui* gui, IQuiControl* menu, int32_t* nextId, const ToolDefinition& tool)
{
    const int32_t index = *nextId - kIdFirstTool;
    // A refused id leaves *nextId as it was, so later calls with the same counter are refused too.
    if (index < 0 || index >= kToolTableSize)
        return;
    // Comes first because the caption is read below, and because a later fill would overwrite the
    // kind stored here.
    FillTable();
    m_kinds[index] = tool.kind;
    if (m_indexMap)
        m_indexMap->SetInt(tool.kind, &index);
    RefPtr<IQuiControl> picture = FbMakePicture(gui, "", ToolIcon(gui, index, tool));
    auto* items = dynamic_cast<IQuiMenu*>(menu);
    // A menu made by kind has no maker of text cells: the caption goes in a static then.
    if (items != nullptr &&
        items->AddTextItem(*nextId, m_captions[index].c_str(), picture.Get(), nullptr) < 0) {
        RefPtr<IQuiControl> cell = FbMakeStatic(gui, "", m_captions[index].c_str());
        items->AddItem(*nextId, cell.Get(), picture.Get(), nullptr);
    }
    // Counts on even when the control was no menu and got no row, which keeps ids in step with the
    // definitions.
    ++*nextId;
}

// The header is the look of the section's head button, whose press turns the section's page;
// the sign's flip is bound to the same step, so it shows "tools/btn_sub.bmp" (page 0) while
// the group is open and "tools/btn_plus.bmp" (page 1) while it is shut.
void CFormTools::AddGroup(IQXVGui* gui, IQuiControl* menu, const char* captionKey, bool expanded,
                          const GroupPictures& pictures)
{
    auto* panel = dynamic_cast<IQuiTaskPanel*>(m_panel.Get());
    if (panel == nullptr || menu == nullptr)
        return;
    RefPtr<IQuiControl> holder = FbMakeBackground(gui, 0, 0, 1, 0, 1);
    FbSetBackgroundStyle(holder.Get(), nullptr);
    FbAlign(FbWrap(holder.Get(), menu), false, kFbAlignCentre);
    IGPWidgetSeat* section = panel->AddSection(holder.Get(), false);
    auto* openshut = dynamic_cast<IQuiOpenshut*>(panel->GetSectionControl(section));
    if (openshut == nullptr)
        return;

    RefPtr<IQuiControl> header = RefPtr<IQuiControl>::Adopt(gui->CreateLayer("", false));
    auto* layers = dynamic_cast<IQuiLayer*>(header.Get());
    if (layers == nullptr)
        return;
    // The picture and the line with sign and caption both fill the layer, so they share one area
    // instead of standing side by side.
    IGPWidgetSeat* backSeat = layers->AddItem(FbMakePicture(gui, "", pictures.back.Get()).Get(), false);
    FbSetHorz(backSeat, kFbFill);
    FbSetVert(backSeat, kFbFill);
    RefPtr<IQuiControl> line = FbMakeBox(gui, "", 0, 5);
    FbSetMargins(line.Get(), 3, 0, 3, 0);
    RefPtr<IQuiControl> sign = RefPtr<IQuiControl>::Adopt(gui->CreateFlip("", false, false));
    if (auto* pages = dynamic_cast<IQuiFlip*>(sign.Get())) {
        pages->AddItem(FbMakePicture(gui, "", pictures.sub.Get()).Get(), 0, false);
        pages->AddItem(FbMakePicture(gui, "", pictures.plus.Get()).Get(), 0, false);
    }
    FbAlign(FbAddItem(line.Get(), sign.Get()), false, kFbAlignCentre);
    RefPtr<IQuiControl> caption = FbMakeStatic(gui, "", CQcdCaption::LoadStringW(captionKey), {11, false, 0});
    IGPWidgetSeat* captionSeat = FbAddItem(line.Get(), caption.Get());
    FbSetHorz(captionSeat, kFbFill);
    FbAlign(captionSeat, false, kFbAlignCentre);
    IGPWidgetSeat* lineSeat = layers->AddItem(line.Get(), false);
    FbSetHorz(lineSeat, kFbFill);
    FbSetVert(lineSeat, kFbFill);
    IQuiControl* head = openshut->GetHeadControl();
    IGPWidgetSeat* headerSeat = FbWrap(head, header.Get());
    FbSetHorz(headerSeat, kFbFill);
    FbSetVert(headerSeat, kFbFill);
    if (auto* button = dynamic_cast<IQuiActionButton*>(head); button != nullptr && button->GetBinding())
        button->GetBinding()->BindNextControl(sign.Get(), 0);
    FbSetVert(openshut->GetHeadSeat(), kFbFixed, 26);
    openshut->SetOpen(expanded);
}

// Runs once; the flag makes later calls free. The slot at kOtherControlIndex gets a caption but
// keeps an empty kind, because GetToolInfo chooses it by index and not by name.
void CFormTools::FillTable()
{
    if (m_tableFilled)
        return;
    m_tableFilled = true;
    for (int32_t index = 0; index < kToolCount; ++index) {
        const ToolDefinition& tool = kToolDefinitions[index];
        m_kinds[index] = tool.kind;
        m_captions[index] = CQcdCaption::LoadStringW(tool.captionKey);
        if (m_indexMap)
            m_indexMap->SetInt(tool.kind, &index);
    }
    m_captions[kOtherControlIndex] = CQcdCaption::LoadStringW(kOtherControl.captionKey);
}

// The flag is set whatever the load gives, so a missing icon is looked for once and answered as
// null from then on. The index must lie within the tables; the callers check that.
IGPBitmap* CFormTools::ToolIcon(IQXVGui* gui, int32_t index, const ToolDefinition& tool)
{
    if (!m_iconRead[index]) {
        m_iconRead[index] = true;
        m_icons[index] = LoadToolBitmap(gui, tool.icon);
    }
    return m_icons[index].Get();
}

bool CFormTools::GetKindCode(const char* kind, int32_t* code)
{
    // A stored 0x83 gives code 3 and the answer false; a stored 0x05 gives code 5 and true.
    const uint8_t stored = m_kindMap ? m_kindMap->GetByte(kind != nullptr ? kind : "") : 0;
    if (code != nullptr)
        *code = stored & 0x7f;
    return (stored & kKindHoldsNoChildren) == 0;
}

bool CFormTools::GetToolInfo(const char* kind, int32_t* code, const char** caption, IGPBitmap** icon)
{
    FillTable();
    const char* name = kind != nullptr ? kind : "";
    // The map answers 0 for a name it does not hold, which is also the first tool's index.
    int32_t index = m_indexMap ? m_indexMap->GetInt(name) : 0;
    // Comparing the name with the kind at the index found tells the first tool from an unknown
    // name: both give 0, but only the first tool's kind matches slot 0. Anything else moves to the
    // slot after the tools.
    if (index < 0 || index >= kToolCount || !SameKind(name, m_kinds[index].c_str()))
        index = kOtherControlIndex;
    // Points into m_captions, which is written once, so it stays valid as long as this object
    // lives.
    if (caption != nullptr)
        *caption = m_captions[index].c_str();
    if (icon != nullptr)
        *icon = ToolIcon(m_gui, index, index < kToolCount ? kToolDefinitions[index] : kOtherControl);
    return GetKindCode(kind, code);
}

void CFormTools::BeginDrag(uint32_t toolId, IBDDragData* data, uint16_t* effects)
{
    // Written before the id is checked, so a drag refused below still reports 3.
    if (effects != nullptr)
        *effects = 3;
    // Subtracting in 64 bits lets an id below the first tool give a negative index; in unsigned 32
    // bits it would wrap round to a large one.
    const int64_t index = static_cast<int64_t>(toolId) - kIdFirstTool;
    if (data == nullptr || index < 0 || index >= kToolCount)
        return;
    // Both texts are of the same text kind, so only their order tells the caption from the kind.
    data->AddText(m_captions[index].c_str(), BDTextKind::Multibyte);
    data->AddText(m_kinds[index].c_str(), BDTextKind::Multibyte);
    data->AddBitmap(ToolIcon(m_gui, static_cast<int32_t>(index), kToolDefinitions[index]));
    m_dragImage = LoadToolBitmap(m_gui, "logo.png");
}

void CFormTools::DragFeedback(uintptr_t, uint16_t kind, uintptr_t* cursor)
{
    constexpr uintptr_t kLastStandardCursor = 11;
    if (kind != 1 || cursor == nullptr)
        return;
    // Adopting the earlier bitmap takes over its reference, which is released on return, after the
    // new one is counted. If both are the same bitmap, its count therefore cannot touch zero in
    // between.
    RefPtr<IGPBitmap> previous;
    if (*cursor > kLastStandardCursor)
        previous = RefPtr<IGPBitmap>::Adopt(reinterpret_cast<IGPBitmap*>(*cursor));
    // The copy adds a reference and Leak passes it to *cursor, while m_dragCursor keeps its own.
    // Without a loaded cursor, *cursor becomes 0.
    RefPtr<IGPBitmap> held = m_dragCursor;
    *cursor = reinterpret_cast<uintptr_t>(held.Leak());
}

void CFormTools::FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects)
{
    uint16_t effects = 0;
    BeginDrag(id, data, &effects);
    if (allowedEffects != nullptr)
        *allowedEffects = effects;
}

// The answer is false either way; an image handed out shows only in *image, with a reference that
// *owned passes to the caller. Without an image both outputs stay untouched.
bool CFormTools::GetDragImage(IGPWindow*, IGPBitmap** image, bool* owned)
{
    if (image != nullptr && m_dragImage) {
        RefPtr<IGPBitmap> handed = m_dragImage;
        *image = handed.Leak();
        if (owned != nullptr)
            *owned = true;
    }
    return false;
}

bool CFormTools::OnClick(int32_t id, QuiEventRecord*, IBDPropBag*)
{
    // Turns the id into a row by taking off the length of each menu passed. With menus of 10 and 8
    // rows, the id kIdFirstTool + 12 gives 12, which is past the first menu, then row 2 of the
    // second. This needs each menu to hold just its own tools in id order; an id past the last
    // menu selects nothing.
    int32_t row = id - kIdFirstTool;
    for (const RefPtr<IQuiControl>& menu : m_menus) {
        auto* items = dynamic_cast<IQuiMenu*>(menu.Get());
        if (items == nullptr || row < 0)
            break;
        if (row < items->GetItemCount()) {
            items->SelectItem(row);
            break;
        }
        row -= items->GetItemCount();
    }
    return false;
}

IQuiControl* CFormTools::GetMenu(int32_t group) const
{
    return group >= 0 && group < kToolGroupCount ? m_menus[group].Get() : nullptr;
}
