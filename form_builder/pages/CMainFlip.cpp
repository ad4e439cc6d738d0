/*
 * Builds the title band and the two flips, makes pages on demand and tracks the current one. Build
 * has to come first, since GetPage answers null without both flips. SwitchTo moves both flips;
 * SelectPage then runs from the body flip's index event through OnIndexChanging or, when no event
 * came, from SwitchTo itself. SelectPage hides the old page, places the new one's controls on
 * first use and shows it.
 */
#include "form_builder/pages/CMainFlip.h"

#include "BD/IBDPropBag.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiFlip.h"
#include "form_builder/form/CPanelForm.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/pages/CPanelBase.h"
#include "form_builder/pages/CPanelFolder.h"
#include "form_builder/pages/CPanelWelcome.h"

namespace {

constexpr uint32_t kHeaderBandColor = 0xffeec3a4;

IQuiFlip* AsFlip(IQuiControl* control)
{
    return dynamic_cast<IQuiFlip*>(control);
}

RefPtr<IQuiControl> MakeEmptyFlip(IQXVGui* gui)
{
    RefPtr<IQuiControl> flip = RefPtr<IQuiControl>::Adopt(gui->CreateFlip("", false, false));
    if (IQuiFlip* pages = AsFlip(flip.Get())) {
        // One empty item for each possible page, so SetItem and GetItemSeat can address a page by
        // its index in whatever order pages are first used.
        for (int32_t index = 0; index < CMainFlip::kPageCount; ++index)
            pages->AddItem(nullptr, 0, false);
    }
    return flip;
}

} // namespace

CMainFlip::CMainFlip(IQXVGui* gui) : m_gui(gui)
{
    m_factories[0] = CPanelWelcome::Create;
    m_factories[1] = CPanelFolder::Create;
    m_factories[2] = CPanelForm::Create;
}

CMainFlip::~CMainFlip()
{
    // Other references can keep the flip alive longer than this object, so its pointer to this
    // handler is taken off first.
    if (m_bodyFlip)
        m_bodyFlip->RemoveEventHandler(this);
    for (CPanelBase*& page : m_pages) {
        delete page;
        page = nullptr;
    }
}

IQuiControl* CMainFlip::Build()
{
    if (m_area || m_gui == nullptr)
        return m_area.Get();
    m_area = FbMakeBox(m_gui, "", 1, 0);
    RefPtr<IQuiControl> band = FbMakeBackground(m_gui, kHeaderBandColor, 3, 3, 3, 3);
    FbSetHorz(FbAddItem(m_area.Get(), band.Get()), kFbFill);
    RefPtr<IQuiControl> header = FbMakeBox(m_gui, "", 0, 5);
    FbWrap(band.Get(), header.Get());
    m_titleStatic = FbMakeStatic(m_gui, "", "");
    FbSetVert(FbAddItem(header.Get(), m_titleStatic.Get()), kFbFixed, 24);
    m_headerFlip = MakeEmptyFlip(m_gui);
    IGPWidgetSeat* headerSeat = FbAddItem(header.Get(), m_headerFlip.Get());
    FbSetHorz(headerSeat, kFbFill);
    FbAlign(headerSeat, false, kFbAlignCentre);
    m_bodyFlip = MakeEmptyFlip(m_gui);
    IGPWidgetSeat* bodySeat = FbAddItem(m_area.Get(), m_bodyFlip.Get());
    FbSetHorz(bodySeat, kFbFill);
    FbSetVert(bodySeat, kFbFill);
    if (m_bodyFlip)
        m_bodyFlip->AddEventHandler(this, 0, 0, false);
    return m_area.Get();
}

CPanelBase* CMainFlip::GetPage(int32_t index)
{
    if (index < 0 || index >= kPageCount || m_factories[index] == nullptr || !m_bodyFlip || !m_headerFlip)
        return nullptr;
    if (m_pages[index] != nullptr)
        return m_pages[index];
    IQuiFlip* body = AsFlip(m_bodyFlip.Get());
    IGPWidgetSeat* seat = body != nullptr ? body->GetItemSeat(index) : nullptr;
    // A factory that fails leaves null here, so the next call tries again; a page once made is
    // kept until the destructor.
    m_pages[index] = m_factories[index](m_gui, m_bodyFlip.Get(), seat);
    return m_pages[index];
}

void CMainFlip::SelectPage(int32_t index)
{
    // Set before the page lookup, so an index without a page also counts as selected and SwitchTo
    // does not run this twice.
    m_selected = index;
    if (m_current != nullptr)
        m_current->Hide();
    m_current = nullptr;
    CPanelBase* page = GetPage(index);
    if (page == nullptr) {
        SetTitle("");
        return;
    }
    IQuiFlip* header = AsFlip(m_headerFlip.Get());
    IQuiFlip* body = AsFlip(m_bodyFlip.Get());
    if (!m_placed[index] && header != nullptr && body != nullptr) {
        m_placed[index] = true;
        header->SetItem(index, page->GetHeader());
        FbSetHorz(header->GetItemSeat(index), page->GetHeaderWidthMode(), 0);
        body->SetItem(index, page->GetBody());
        FbSetHorz(body->GetItemSeat(index), kFbFill);
        FbSetVert(body->GetItemSeat(index), kFbFill);
    }
    // The header flip's own seat is shared by the pages, so its alignment is set again at each
    // selection; the end applies when a page writes none.
    uint8_t alignment = kFbAlignEnd;
    page->GetHeaderAlign(&alignment);
    FbAlign(m_headerFlip ? m_headerFlip->GetSeat() : nullptr, true, alignment);
    FbAlign(m_headerFlip ? m_headerFlip->GetSeat() : nullptr, false, kFbAlignCentre);
    m_current = page;
    page->Show();
}

void CMainFlip::SwitchTo(int32_t index)
{
    if (IQuiFlip* header = AsFlip(m_headerFlip.Get()))
        header->SetCurrent(index, false);
    if (IQuiFlip* body = AsFlip(m_bodyFlip.Get()))
        body->SetCurrent(index, true);
    // A flip in no platform window raises no change event, and an unchanged index none
    // either: the page is selected here then.
    if (m_selected != index)
        SelectPage(index);
}

void CMainFlip::ShowEntry(int32_t index, IGPWidgetSeat* node, const char* title)
{
    // Going from one folder to another with index 0, SetItem hides page 1 for the old node and
    // shows it for the new one; SwitchTo(1) then finds m_selected already 1 and leaves the page
    // alone. An index of -1 reaches page 0.
    if (CPanelBase* page = GetPage(index + 1))
        page->SetItem(node);
    SwitchTo(index + 1);
    // Comes after the switch because SelectPage clears the title when the index has no page.
    SetTitle(title);
}

void CMainFlip::HideCurrent()
{
    if (m_current != nullptr)
        m_current->Hide();
}

void CMainFlip::OnToolChosen(IQXVGui* gui, int32_t toolIndex)
{
    if (m_current != nullptr)
        m_current->OnToolChosen(gui, toolIndex);
}

int32_t CMainFlip::GetShownIndex()
{
    IQuiFlip* body = AsFlip(m_bodyFlip.Get());
    if (body == nullptr)
        return -1;
    int32_t count = 0;
    int32_t current = -1;
    body->QueryPages(&count, &current);
    return current;
}

void CMainFlip::SetFactory(int32_t index, PageFactory factory)
{
    // Affects only a page not made yet; GetPage keeps answering an existing one.
    if (index >= 0 && index < kPageCount)
        m_factories[index] = factory;
}

bool CMainFlip::OnClick(int32_t id, QuiEventRecord*, IBDPropBag* data)
{
    // The id is 1000 plus the page index: 1002 switches to page 2. Offsets from 32 up have no
    // page, yet the click still counts as handled.
    if (id < 1000 || id > 1100)
        return false;
    SwitchTo(id - 1000);
    if (CPanelBase* page = GetPage(id - 1000))
        page->OnPageClick(id, data);
    return true;
}

bool CMainFlip::OnIndexChanging(int32_t, QuiEventRecord* record, IBDPropBag* data)
{
    if (record == nullptr || data == nullptr || !m_bodyFlip)
        return false;
    IQuiControl* sender = record->sender;
    // The sender may be the flip or its direct child; index events from controls deeper inside a
    // page are left unhandled.
    const bool fromBody =
        sender == m_bodyFlip.Get() || (sender != nullptr && sender->GetParent() == m_bodyFlip.Get());
    if (!fromBody)
        return false;
    SelectPage(data->GetInt("new_index"));
    return true;
}

void CMainFlip::SetTitle(const char* title)
{
    FbSetText(m_titleStatic.Get(), title);
}

std::string CMainFlip::GetTitle() const
{
    return FbGetText(m_titleStatic.Get());
}
