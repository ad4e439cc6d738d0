#include "QCD/CQcdMenuBox.h"

#include <utility>

#include "BD/IBDPropBag.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPPainterImage.h"
#include "GP/IGPPopupSetting.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiPopupper.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiShadow.h"
#include "QUI/IQuiViewport.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common_dialog/kit/QcdKit.h"

// note [menu closer]
// The popup closes once an item is chosen, that is on an item's click (an item that opens a
// sub-menu takes its own click and raises none). The closer is added to the menu with the
// lowest priority and "always", so the application's handlers hear the choice first, handled
// or not. The menu's user bag holds it, so it lives as long as the menu, which may outlive
// every copy of the box; its popupper is borrowed, and the last box to let the popupper go
// tells it to forget it.

namespace {

// Below every handler an application adds (they use 0 and above).
constexpr int8_t kQcdCloserPriority = -128;
constexpr char kQcdCloserName[] = "qcd_menu_closer";

class MenuCloser final : public CLQRefCountImpl<MenuCloser, CLQObjectImpl<IQXVObject>>,
                         public IQuiControlEvent
{
public:
    explicit MenuCloser(IQuiPopupper* popupper) : m_popupper(popupper) {}

    void Forget() { m_popupper = nullptr; }

    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        if (m_popupper == nullptr)
            return false;
        RefPtr<MenuCloser> protector(this);
        m_popupper->Close();
        return false;
    }

private:
    friend class CLQRefCountImpl<MenuCloser, CLQObjectImpl<IQXVObject>>;
    ~MenuCloser() = default;

    int m_count = 1;
    IQuiPopupper* m_popupper; // borrowed: see note [menu closer]
};

MenuCloser* CloserOf(IQuiControl* menu)
{
    IBDPropBag* bag = menu != nullptr ? menu->GetUserBag(false) : nullptr;
    return bag != nullptr ? dynamic_cast<MenuCloser*>(bag->GetObject(kQcdCloserName)) : nullptr;
}

void AttachCloser(IQuiControl* menu, IQuiPopupper* popupper)
{
    IBDPropBag* bag = menu != nullptr ? menu->GetUserBag(true) : nullptr;
    if (bag == nullptr || popupper == nullptr)
        return;
    RefPtr<MenuCloser> closer = RefPtr<MenuCloser>::Adopt(new MenuCloser(popupper));
    bag->SetObject(kQcdCloserName, closer.Get());
    menu->AddEventHandler(closer.Get(), 0, kQcdCloserPriority, true);
}

RefPtr<IQuiControl> MakeSidePicture(IQXVGui* gui, const char* name)
{
    RefPtr<IQuiControl> picture = QcdMakePicture(gui, name, nullptr);
    auto* face = dynamic_cast<IQuiPicture*>(picture.Get());
    if (auto* painter = face != nullptr ? dynamic_cast<IGPPainterImage*>(face->GetPainter()) : nullptr)
        painter->SetModeAndSlices(1, -1, 0);
    return picture;
}

// A row of the side picture and the scroll arrow, which scrolls the viewport.
RefPtr<IQuiControl> MakeArrowRow(IQXVGui* gui, const char* sideName, const char* arrowPictureName,
                                 int8_t arrowKind, IQuiViewport* viewport)
{
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 0);
    QcdSetVert(QcdAddItem(row.Get(), MakeSidePicture(gui, sideName).Get()), kQcdFill);
    RefPtr<IQuiControl> arrow = RefPtr<IQuiControl>::Adopt(gui->CreateScrollArrow("", arrowKind));
    if (auto* scrolling = dynamic_cast<IQuiScrollArrow*>(arrow.Get())) {
        scrolling->SetDirection(1);
        if (viewport != nullptr)
            scrolling->SetScroller(viewport->GetScrollerControl());
        scrolling->SetControl(QcdMakePicture(gui, arrowPictureName, nullptr).Get());
        scrolling->SetAutoDisable(true);
    }
    QcdSetHorz(QcdAddItem(row.Get(), arrow.Get()), kQcdFill);
    return row;
}

void FillBothWays(IGPWidgetSeat* seat)
{
    QcdSetHorz(seat, kQcdFill);
    QcdSetVert(seat, kQcdFill);
}

void ShowImage(IQuiControl* picture, IGPImage* image)
{
    if (auto* face = dynamic_cast<IQuiPicture*>(picture))
        face->SetImage(image);
}

} // namespace

CQcdMenuBox::CQcdMenuBox(IQXVGui* gui, const char* name, bool sashMode)
{
    if (gui == nullptr)
        return;
    RefPtr<IQuiControl> menu = RefPtr<IQuiControl>::Adopt(gui->CreateMenu("m"));
    RefPtr<IQuiControl> view = RefPtr<IQuiControl>::Adopt(gui->CreateViewport(""));
    auto* viewport = dynamic_cast<IQuiViewport*>(view.Get());
    if (viewport != nullptr) {
        viewport->SetContent(menu.Get());
        QcdSetVert(menu ? menu->GetSeat() : nullptr, kQcdFill);
    }
    if (auto* items = dynamic_cast<IQuiMenu*>(menu.Get()))
        items->SetIconColumnControl(MakeSidePicture(gui, "pbk").Get());
    RefPtr<IQuiControl> box = QcdMakeBox(gui, name, 1, 0);
    QcdSetHorz(QcdAddItem(box.Get(), MakeArrowRow(gui, "pt", "pu", 2, viewport).Get()), kQcdFill);
    QcdSetVert(QcdAddItem(box.Get(), view.Get()), kQcdFill);
    QcdSetHorz(QcdAddItem(box.Get(), MakeArrowRow(gui, "pb", "pd", 1, viewport).Get()), kQcdFill);
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    if (auto* decoration = dynamic_cast<IQuiBackground*>(background.Get()))
        decoration->SetOptions(1, 0, 1, 0);
    // The decorations fill the popup, so that a popup held lower than its menu (by the
    // screen or its arrangement) gives the viewport less room and the menu scrolls, rather
    // than cutting off the box at its full height with the down arrow out of sight.
    FillBothWays(QcdWrap(background.Get(), box.Get()));
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    FillBothWays(QcdWrap(border.Get(), background.Get()));
    m_box = box.Leak();
    m_popupper = gui->CreatePopupper(sashMode, border.Get());
    if (m_popupper == nullptr)
        return;
    m_popupper->SetDocking(true);
    AttachCloser(menu.Get(), m_popupper);
    if (IGPPopupSetting* setting = m_popupper->GetPopupSetting())
        setting->SetVertical(sashMode ? 0 : 1);
    if (IQuiArrangeSetting* arrange = m_popupper->GetArrangeSetting()) {
        arrange->SetHorzMode(kQcdSize, 0);
        arrange->SetVertMode(kQcdSize, 0);
    }
}

// Each copy holds references of its own, so the two destructors release one each.
CQcdMenuBox::CQcdMenuBox(const CQcdMenuBox& other) : m_box(other.m_box), m_popupper(other.m_popupper)
{
    if (m_box != nullptr)
        m_box->AddRef();
    if (m_popupper != nullptr)
        m_popupper->AddRef();
}

CQcdMenuBox& CQcdMenuBox::operator=(const CQcdMenuBox& other)
{
    CQcdMenuBox copy(other);
    std::swap(m_box, copy.m_box);
    std::swap(m_popupper, copy.m_popupper);
    return *this;
}

CQcdMenuBox::~CQcdMenuBox()
{
    MenuCloser* closer = CloserOf(dynamic_cast<IQuiControl*>(GetMenu()));
    if (m_popupper != nullptr && m_popupper->Release() == 0 && closer != nullptr)
        closer->Forget();
    if (m_box != nullptr)
        m_box->Release();
}

IQuiControl* CQcdMenuBox::FindPicture(const char* name)
{
    return m_box != nullptr ? m_box->FindControl(name, nullptr, false) : nullptr;
}

void CQcdMenuBox::AddLeftImage(IGPImage* image)
{
    if (m_box == nullptr || image == nullptr)
        return;
    IQuiMenu* menu = GetMenu();
    IQuiControl* left = menu != nullptr ? menu->GetIconColumnControl() : nullptr;
    ShowImage(left, image);
    if (left != nullptr)
        QcdSetHorz(left->GetSeat(), kQcdFixed, image->GetWidth() + 1);
    ShowImage(FindPicture("pt"), image);
    ShowImage(FindPicture("pb"), image);
}

void CQcdMenuBox::AddScrollImage(IGPImage* up, IGPImage* down)
{
    ShowImage(FindPicture("pu"), up);
    ShowImage(FindPicture("pd"), down);
}

IQuiMenu* CQcdMenuBox::GetMenu()
{
    return dynamic_cast<IQuiMenu*>(m_box != nullptr ? m_box->FindControl("m", nullptr, false) : nullptr);
}

IQuiBox* CQcdMenuBox::GetMenuBox()
{
    return dynamic_cast<IQuiBox*>(m_box);
}

IQuiBackground* CQcdMenuBox::GetMenuBackground()
{
    return dynamic_cast<IQuiBackground*>(m_box != nullptr ? m_box->GetParent() : nullptr);
}

IQuiBorder* CQcdMenuBox::GetMenuBorder()
{
    IQuiBackground* background = GetMenuBackground();
    return dynamic_cast<IQuiBorder*>(background != nullptr ? background->GetParent() : nullptr);
}

IQuiShadow* CQcdMenuBox::GetMenuShadow()
{
    IQuiBorder* border = GetMenuBorder();
    return dynamic_cast<IQuiShadow*>(border != nullptr ? border->GetParent() : nullptr);
}

IQuiPopupper* CQcdMenuBox::GetPopupper()
{
    return m_popupper;
}
