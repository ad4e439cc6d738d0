/*
 * Builds the designer's window and passes calls between its two halves. The constructor makes the
 * tree and the flip as plain objects; PrepareCreateWindow then has the caption and body built and
 * hands both to a frame. BuildBody sets the tree's pane on the left and the flip's pages on the
 * right of one splitter, then picks the page to show. Later calls are forwarded to the tree or the
 * flip, and closing hides the current page before the base class goes on.
 */
#include "form_builder/window/CMainWindow.h"

#include "GP/IGPResource.h"
#include "GP/QuiCreateParam.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPUnitLength.h"
#include "common/object/RefPtr.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/pages/CMainFlip.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/tree/CMainTree.h"

CMainWindow::CMainWindow(IQXVGui* gui)
    : m_gui(gui), m_tree(std::make_unique<CMainTree>()), m_flip(std::make_unique<CMainFlip>(gui))
{
    if (IQuiWindow* window = GetQuiWindow()) {
        window->AddWindowEvent(this);
        window->SetWindowText(CQcdCaption::LoadStringW("IDS_MAINWND_TITLE"));
    }
}

CMainWindow::~CMainWindow()
{
    FreeFormBuilderResource();
    if (IQuiWindow* window = GetQuiWindow())
        window->RemoveWindowEvent(this);
    // The window's references to its controls go before the tree and flip that built the panes
    // inside them. The explicit resets also destroy the tree before the flip; leaving it to the
    // members would do the reverse, as the flip is declared later.
    m_caption = nullptr;
    m_body = nullptr;
    m_tree.reset();
    m_flip.reset();
}

void CMainWindow::OnLoadFromConfig(ICOPlatform*) {}

void CMainWindow::PrepareCreateWindow(ICOPlatform*, void**)
{
    IQuiWindow* window = GetQuiWindow();
    if (m_gui == nullptr || window == nullptr)
        return;
    RefPtr<IQuiFrame> frame = RefPtr<IQuiFrame>::Adopt(CQcdCaption::CreateFrame(m_gui, window));
    if (!frame)
        return;
    frame->SetCaptionControl(BuildCaption());
    frame->SetBodyControl(BuildBody());
}

void CMainWindow::OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*)
{
    IGPResource* resource = m_gui != nullptr ? m_gui->GetResource() : nullptr;
    // The path is resolved into a member, so it stays valid after this call returns. If it cannot
    // be resolved, the record keeps the icon it came with.
    if (resource != nullptr && resource->ResolveBitmapPath("main.ico", m_iconPath) != nullptr)
        record.icon = m_iconPath;
}

void CMainWindow::OnWillClose(IGPWindow* window, uint32_t code)
{
    // Hiding the page saves the open form, so it comes before the base class carries on with the
    // close.
    m_flip->HideCurrent();
    CQuiWindowBase::OnWillClose(window, code);
}

// A window closed by the system (Alt+F4, the window manager, another program) is destroyed
// without passing through Close, so the open form is saved here as well; a page already
// hidden has nothing left to save.
void CMainWindow::OnBeforeDestroy()
{
    if (m_flip)
        m_flip->HideCurrent();
    CQuiWindowBase::OnBeforeDestroy();
}

IQuiControl* CMainWindow::BuildCaption()
{
    if (m_caption || m_gui == nullptr)
        return m_caption.Get();
    RefPtr<IQuiControl> titles = FbMakeBox(m_gui, "", 1, 5);
    RefPtr<IQuiControl> title = FbMakeStatic(
        m_gui, "", CQcdCaption::LoadStringW(kFormBuilderName, "IDS_MAINWND_TITLE"), {16, true, 0xff080808});
    FbSetMargins(title.Get(), 3, 1, 3, 1);
    FbAddItem(titles.Get(), title.Get());
    RefPtr<IQuiControl> subtitle = FbMakeStatic(
        m_gui, "", CQcdCaption::LoadStringW(kFormBuilderName, "IDS_MAINWND_TITLE2"), {9, false, 0xff3a3a3a});
    FbSetMargins(subtitle.Get(), 3, 1, 3, 1);
    FbAddItem(titles.Get(), subtitle.Get());
    m_caption = RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(m_gui, titles.Get(), 2, 0));
    return m_caption.Get();
}

IQuiControl* CMainWindow::BuildBody()
{
    if (m_body || m_gui == nullptr)
        return m_body.Get();
    // Storing the splitter first makes a repeated call return at the check above instead of
    // building the panes again.
    m_body = RefPtr<IQuiControl>::Adopt(m_gui->CreateSplitter("", 0));
    IGPWidgetSeat* left = FbSetSplitterItem(m_body.Get(), true, m_tree->BuildLeftPane(m_gui));
    FbSetHorz(left, kFbFill);
    FbSetVert(left, kFbFill);
    IGPWidgetSeat* right = FbSetSplitterItem(m_body.Get(), false, m_flip->Build());
    FbSetHorz(right, kFbFill);
    FbSetVert(right, kFbFill);
    if (auto* splitter = dynamic_cast<IQuiSplitter*>(m_body.Get())) {
        // The bar starts 243 pixels from the splitter's start, which is the left pane's first
        // width.
        const CGPUnitLength position(CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 243);
        splitter->SetPosition(&position);
        RefPtr<IQuiControl> dragger = FbMakeBorder(m_gui, 1, 0, nullptr);
        FbWrap(dragger.Get(), FbMakeBackground(m_gui, 0xfffce1cb, 0, 0, 0, 0).Get());
        if (IQuiControl* bar = splitter->GetBar())
            FbWrap(bar, dragger.Get());
        FbSetHorz(splitter->GetBarSeat(), kFbFixed, 6);
        FbSetVert(splitter->GetBarSeat(), kFbFill);
    }
    // Page 0 is the fallback: it stays when the tree answers that it has no entry to show. The
    // question comes last because both panes must be built by then.
    m_flip->SelectPage(0);
    if (m_tree->ShowInitialEntry(m_gui))
        m_flip->SelectPage(1);
    return m_body.Get();
}

void CMainWindow::ToggleToolPane()
{
    m_tree->TogglePane();
}

// A null parent puts the folder at the top level. AddEntry also selects the new row.
void CMainWindow::NewFolder(IQXVGui* gui, IGPWidgetSeat* parent)
{
    m_tree->AddEntry(gui, parent, CQcdCaption::LoadStringW("IDS_NEWNAME_FOLDER"), CFormStore::kTypeFolder,
                     "");
}

void CMainWindow::NewForm(IQXVGui* gui, IGPWidgetSeat* parent)
{
    m_tree->AddEntry(gui, parent, CQcdCaption::LoadStringW("IDS_NEWNAME_FORM"), CFormStore::kTypeForm, "");
}

// The palette sits in the tree's pane, but the choice is acted on in the page area, so the window
// hands it across.
void CMainWindow::OnToolChosen(IQXVGui* gui, int32_t toolIndex)
{
    m_flip->OnToolChosen(gui, toolIndex);
}

void CMainWindow::ShowEntry(int32_t pageIndex, IGPWidgetSeat* node, const char* title)
{
    m_flip->ShowEntry(pageIndex, node, title);
}

CFormTools* CMainWindow::GetTools() const
{
    return m_tree->GetTools();
}
