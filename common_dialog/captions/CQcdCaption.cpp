#include "QCD/CQcdCaption.h"

#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiFore.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiWindow.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/captions/CaptionParts.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/kit/QcdKit.h"

// The caption buttons' image sets, in the order normal, pointer over, pushed.
namespace {

struct CaptionImages
{
    const char* stem;
    const char* normal;
    const char* over;
    const char* pushed;
};

constexpr CaptionImages kMinImages{"min", "caption/min.png", "caption/min_over.png", "caption/min_push.png"};
constexpr CaptionImages kMaxImages{"max", "caption/max.png", "caption/max_over.png", "caption/max_push.png"};
constexpr CaptionImages kRestoreImages{"restore", "caption/restore.png", "caption/restore_over.png",
                                       "caption/restore_push.png"};
constexpr CaptionImages kCloseImages{"close", "caption/close.png", "caption/close_over.png",
                                     "caption/close_push.png"};

RefPtr<IQuiControl> MakeStateSet(IQXVGui* gui, const CaptionImages& images)
{
    return QcdMakeStateSet(gui, images.stem, images.normal, images.over, images.pushed, true);
}

IQuiControl* MakeCaptionButton(IQXVGui* gui, const char* name, int id, IQuiControl* content)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* button = gui->CreateButton(name);
    if (button == nullptr)
        return nullptr;
    if (auto* wrapper = dynamic_cast<IQuiButton*>(button))
        wrapper->SetControl(content);
    QcdSetCommandId(button, id);
    return button;
}

// An empty control that takes the room its seat gives it.
RefPtr<IQuiControl> MakeSpacer(IQXVGui* gui)
{
    return QcdMakeBox(gui, "", 0, 0);
}

// Adds the control, then lets go of the caller's reference.
IGPWidgetSeat* AddOwned(IQuiControl* box, IQuiControl* control)
{
    RefPtr<IQuiControl> held = RefPtr<IQuiControl>::Adopt(control);
    return QcdAddItem(box, held.Get());
}

void SetDirection(IQuiControl* box, uint8_t direction)
{
    if (auto* items = dynamic_cast<IQuiBoxBase*>(box))
        items->SetDirection(direction);
}

} // namespace

CQcdCaption& CQcdCaption::operator=(const CQcdCaption&)
{
    return *this;
}

CQcdCaption& CQcdCaption::operator=(CQcdCaption&&)
{
    return *this;
}

const char* CQcdCaption::LoadQcdString(const char* key)
{
    return LoadUrlString("common_dialog.txt", key);
}

const char* CQcdCaption::LoadUrlString(const char* file, const char* key)
{
    if (key == nullptr)
        return "";
    IGPResource* resource = QcdStringResource();
    const char* text = resource != nullptr ? resource->LoadString(QcdText(file), key, true) : nullptr;
    return text != nullptr ? text : key;
}

const char* CQcdCaption::LoadStringW(const char* key)
{
    return LoadUrlString("main.txt", key);
}

const char* CQcdCaption::LoadStringW(const char* folder, const char* key)
{
    return LoadStringW(folder, "main.txt", key);
}

namespace {

// Whether the string file is missing where the resource manager resolves its name to. The
// manager answers "" for every key of a file it cannot read when not asked for the key, as
// it does for a key that a file it read lacks, so only the file system tells the two apart.
// Without a file system or a resolved path the manager's answers decide alone.
bool StringFileMissing(IGPResource* resource, const char* name)
{
    ICOPlatform* platform = GetPlatform();
    ICOFileSystem* files = platform != nullptr ? platform->GetFileSystem() : nullptr;
    if (files == nullptr)
        return false;
    char buffer[4096] = {};
    const char* path = resource->ResolveStringPath(name, buffer);
    return path != nullptr && path[0] != '\0' && !files->Exists(path);
}

} // namespace

// Only a folder's file that exists without a value for the key sends the lookup on to the
// bare file: a missing folder file answers the key.
const char* CQcdCaption::LoadStringW(const char* folder, const char* file, const char* key)
{
    if (key == nullptr)
        return "";
    IGPResource* resource = QcdStringResource();
    if (resource == nullptr)
        return key;
    char path[2048];
    // A path that does not fit reads as a missing file.
    if (!QcdFormat(path, sizeof path, "%s/%s", QcdText(folder), QcdText(file)) ||
        StringFileMissing(resource, path))
        return key;
    const char* text = resource->LoadString(path, key, false);
    if (text == nullptr || text[0] == '\0')
        text = resource->LoadString(QcdText(file), key, true);
    return text != nullptr && text[0] != '\0' ? text : key;
}

// note [window frame]
// The window's main sash is no control of the toolkit (IQuiBase::GetParent of a window
// answers null), so the frame takes the main sash's place as an item of the window's fore
// control: the rectangle (0, 0, 800, 600), anchored to fill. A window whose parent does
// answer a popup sash gets the frame there. Caption on top stays (side 1); option bit 4 is
// the offset drag of the caption (drag type 4).
IQuiFrame* CQcdCaption::CreateFrame(IQXVGui* gui, IQuiWindow* window)
{
    if (gui == nullptr || window == nullptr)
        return nullptr;
    IQuiControl* made = gui->CreateFrame("frame");
    auto* frame = dynamic_cast<IQuiFrame*>(made);
    if (frame == nullptr) {
        if (made != nullptr)
            made->Release();
        return nullptr;
    }
    if (auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetParent())) {
        sash->SetRect(0, 0, 800, 600);
        sash->SetControl(frame);
        sash->SetAlignment(0, true);
    } else if (auto* fore = dynamic_cast<IQuiFore*>(window->GetTopControl())) {
        IGPWidgetSeat* seat = fore->AddItem(frame, 0);
        fore->SetItemRect(seat, 0, 0, 800, 600);
        fore->SetItemAnchor(seat, 0, true);
    }
    frame->SetCaptionSide(1);
    frame->SetOffsetDragEnabled(true);
    if (auto* border = dynamic_cast<IQuiBorder*>(frame->GetBorder()))
        border->SetEdges(6, 6, 6, 6);
    QcdSetHorz(frame->GetCaptionSeat(), kQcdFill);
    return frame;
}

IQuiControl* CQcdCaption::CreateCaption(IQXVGui* gui, const char* title)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> box = QcdMakeBox(gui, "", 0, 3);
    QcdSetMargins(box.Get(), 1, 1, 1, 2);
    RefPtr<IGPBitmap> icon = QcdLoadBitmap(gui, "main.ico", false);
    QcdAddItem(box.Get(), QcdMakePicture(gui, "", icon.Get(), 24, 24).Get());
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", title, {0, false, 0xffffffff});
    IGPWidgetSeat* labelSeat = QcdAddItem(box.Get(), label.Get());
    QcdSetHorz(labelSeat, kQcdFill);
    QcdAlign(labelSeat, false, kQcdAlignCentre);
    AddOwned(box.Get(), CreateButtonClose(gui));
    RefPtr<IQuiControl> background = QcdWrapCaption(gui, box.Get(), 3, 3, 3, 1);
    QcdAlign(box->GetSeat(), false, kQcdAlignCentre);
    return background.Leak();
}

IQuiControl* CQcdCaption::CreateCaption(IQXVGui* gui, IQuiControl* title, char layout, char running)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> box = QcdMakeBox(gui, "", 0, 3);
    QcdSetMargins(box.Get(), 0, 0, 1, 0);
    QcdAlign(QcdAddItem(box.Get(), QcdMakeLogo(gui).Get()), false, kQcdAlignCentre);
    IGPWidgetSeat* titleSeat = QcdAddItem(box.Get(), title);
    QcdAlign(titleSeat, false, kQcdAlignCentre);
    QcdSetHorz(titleSeat, kQcdFill);
    QcdSetVert(AddOwned(box.Get(), CreateButtons(gui, layout, running)), kQcdFill);
    return QcdWrapCaption(gui, box.Get(), 3, 3, 0, 3).Leak();
}

// Layout 1: minimise, maximise, close in a row (running 1: the running pair first; running
// 2: the pair centred below the row). Layout 2: a column maximise, minimise, close (running
// 2: the pair at the bottom). Others: minimise and close in a row over maximise, right.
IQuiControl* CQcdCaption::CreateButtons(IQXVGui* gui, char layout, char running)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> box = QcdMakeBox(gui, "", 0, 1);
    RefPtr<IQuiControl> pair;
    if (running != 0) {
        pair = RefPtr<IQuiControl>::Adopt(gui->CreateCheck("", false, true));
        const unsigned char index = layout == 1 && running == 1 ? 17 : 0;
        if (auto* check = dynamic_cast<IQuiCheck*>(pair.Get())) {
            RefPtr<IQuiControl> left = RefPtr<IQuiControl>::Adopt(CreateButtonRunning(gui, "_left", index));
            RefPtr<IQuiControl> right = RefPtr<IQuiControl>::Adopt(CreateButtonRunning(gui, "", index));
            check->AddState(left.Get());
            check->AddState(right.Get());
        }
    }
    if (layout == 1) {
        if (running == 1)
            QcdAlign(QcdAddItem(box.Get(), pair.Get()), false, kQcdAlignCentre);
        IQuiControl* row = box.Get();
        RefPtr<IQuiControl> inner;
        if (running == 2) {
            inner = QcdMakeBox(gui, "", 0, 1);
            row = inner.Get();
        }
        AddOwned(row, CreateButtonMin(gui));
        AddOwned(row, CreateButtonMax(gui));
        AddOwned(row, CreateButtonClose(gui));
        if (running == 2) {
            SetDirection(box.Get(), 1);
            QcdAddItem(box.Get(), inner.Get());
            QcdSetVert(QcdAddItem(box.Get(), MakeSpacer(gui).Get()), kQcdFill);
            QcdAlign(QcdAddItem(box.Get(), pair.Get()), true, kQcdAlignCentre);
        }
    } else if (layout == 2) {
        SetDirection(box.Get(), 1);
        AddOwned(box.Get(), CreateButtonMax(gui));
        AddOwned(box.Get(), CreateButtonMin(gui));
        AddOwned(box.Get(), CreateButtonClose(gui));
        QcdSetVert(QcdAddItem(box.Get(), MakeSpacer(gui).Get()), kQcdFill);
        if (running == 2)
            QcdAddItem(box.Get(), pair.Get());
    } else {
        RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 1);
        AddOwned(row.Get(), CreateButtonMin(gui));
        AddOwned(row.Get(), CreateButtonClose(gui));
        SetDirection(box.Get(), 1);
        QcdSetMargins(box.Get(), 0, 3, 0, 0);
        QcdAddItem(box.Get(), row.Get());
        QcdAlign(AddOwned(box.Get(), CreateButtonMax(gui)), true, kQcdAlignEnd);
    }
    return box.Leak();
}

IQuiControl* CQcdCaption::CreateButtonMin(IQXVGui* gui)
{
    return MakeCaptionButton(gui, "button_min", kQcdCommandMinimise, MakeStateSet(gui, kMinImages).Get());
}

IQuiControl* CQcdCaption::CreateButtonMax(IQXVGui* gui)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* changer = gui->CreateChanger("flip_mr");
    auto* faces = dynamic_cast<IQuiChanger*>(changer);
    if (faces == nullptr)
        return changer;
    changer->SetID(kQcdCommandMaximise);
    RefPtr<IQuiControl> maximise = MakeStateSet(gui, kMaxImages);
    RefPtr<IQuiControl> restore = MakeStateSet(gui, kRestoreImages);
    if (maximise)
        maximise->SetID(kQcdCommandMaximise);
    if (restore)
        restore->SetID(kQcdCommandRestore);
    faces->AddFace(maximise.Get());
    faces->AddFace(restore.Get());
    return changer;
}

IQuiControl* CQcdCaption::CreateButtonClose(IQXVGui* gui)
{
    return MakeCaptionButton(gui, "button_close", kQcdCommandClose, MakeStateSet(gui, kCloseImages).Get());
}

IQuiControl* CQcdCaption::CreateButtonRunning(IQXVGui* gui, const char* suffix, unsigned char index)
{
    if (gui == nullptr)
        return nullptr;
    char normal[512];
    char over[512];
    char pushed[512];
    const char* tail = QcdText(suffix);
    const bool named = QcdFormat(normal, sizeof normal, "caption/running%u%s.ico", index, tail) &&
                       QcdFormat(over, sizeof over, "caption/running%u%s_over.ico", index, tail) &&
                       QcdFormat(pushed, sizeof pushed, "caption/running%u%s_push.ico", index, tail);
    RefPtr<IQuiControl> states = named ? QcdMakeStateSet(gui, "running", normal, over, pushed, false)
                                       : QcdMakeStateSet(gui, "running", "", "", "", false);
    IQuiControl* button = MakeCaptionButton(gui, "", kQcdCommandRunning, states.Get());
    // The caption under the button still hears the press, so the window can be dragged.
    if (auto* wrapper = dynamic_cast<IQuiButton*>(button))
        wrapper->SetPassInput(true);
    return button;
}

IQuiTabPages* CQcdCaption::CreateTabCaption(IQXVGui* gui, IQuiControl* title, IQuiControl* side, bool running)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* made = gui->CreateTabPages("", false);
    auto* pages = dynamic_cast<IQuiTabPages*>(made);
    if (pages == nullptr) {
        if (made != nullptr)
            made->Release();
        return nullptr;
    }
    RefPtr<IQuiControl> captionBox = QcdMakeBox(gui, "", 0, 3);
    RefPtr<IQuiControl> titleRow = QcdMakeBox(gui, "", 0, 3);
    RefPtr<IQuiControl> column = QcdMakeBox(gui, "", 1, 0);
    QcdSetHorz(QcdAddItem(titleRow.Get(), title), kQcdFill);
    AddOwned(titleRow.Get(), CreateButtons(gui, 1, running ? 1 : 0));
    QcdSetHorz(QcdAddItem(column.Get(), titleRow.Get()), kQcdFill);
    RefPtr<IQuiControl> tabsPlace = column;
    if (side != nullptr) {
        tabsPlace = QcdMakeBox(gui, "", 0, 0);
        QcdSetHorz(QcdAddItem(column.Get(), tabsPlace.Get()), kQcdFill);
    }
    QcdAddItem(captionBox.Get(), QcdMakeLogo(gui).Get());
    QcdSetHorz(QcdAddItem(captionBox.Get(), column.Get()), kQcdFill);
    RefPtr<IQuiControl> background = QcdWrapCaption(gui, captionBox.Get(), 3, 3, 1, 0);
    // The tab pages wrap their tab list in containers only: a box around the caption
    // background takes the list's place.
    RefPtr<IQuiControl> strip = QcdMakeBox(gui, "", 0, 0);
    IGPWidgetSeat* backgroundSeat = QcdAddItem(strip.Get(), background.Get());
    QcdSetHorz(backgroundSeat, kQcdFill);
    QcdSetVert(backgroundSeat, kQcdFill);
    pages->WrapTabs(strip.Get(), tabsPlace.Get());
    // The tab list is the place's last item.
    auto* place = dynamic_cast<IQuiBoxBase*>(tabsPlace.Get());
    IGPWidgetSeat* tabsSeat = place != nullptr ? place->GetSeatAt(side != nullptr ? 0 : 1) : nullptr;
    if (side != nullptr) {
        QcdSetHorz(tabsSeat, kQcdFillLtSize);
        QcdAlign(tabsSeat, false, kQcdAlignEnd);
        QcdAlign(QcdAddItem(tabsPlace.Get(), side), false, kQcdAlignEnd);
    } else {
        QcdSetHorz(tabsSeat, kQcdFill);
    }
    return pages;
}

IQuiTabPages* CQcdCaption::CreateTabCaption(IQXVGui* gui, const char* title, IQuiControl* side, bool running)
{
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", title, {9, true, 0xff080808});
    QcdSetParagraphOption(label.Get(), true, 4);
    return CreateTabCaption(gui, label.Get(), side, running);
}

IQuiControl* CQcdCaption::CreateTitle1(IQXVGui* gui, const char*, IQuiControl** titleStatic)
{
    if (titleStatic != nullptr)
        *titleStatic = nullptr;
    if (gui == nullptr)
        return nullptr;
    IQuiControl* made = gui->CreateEmptyTip("empty_tip");
    auto* tip = dynamic_cast<IQuiEmptyTip*>(made);
    if (tip == nullptr)
        return made;
    tip->SetMargins(2, 0, 0, 0);
    RefPtr<IQuiControl> title = QcdMakeStatic(gui, "title1", "", {10, true, 0xffffffff});
    QcdSetParagraphOption(title.Get(), true, 4);
    RefPtr<IQuiControl> hint = QcdMakeStatic(gui, "tip", "1", {10, true, 0xff000080});
    tip->SetContent(title.Get());
    tip->SetWatchedControl(title.Get());
    tip->SetTipControl(hint.Get());
    if (titleStatic != nullptr)
        *titleStatic = title.Get();
    return made;
}

IQuiControl* CQcdCaption::CreateTitle2(IQXVGui* gui, const char*)
{
    RefPtr<IQuiControl> title = QcdMakeStatic(gui, "title2", "2", {9, false, 0xffeeeeee});
    QcdSetMargins(title.Get(), 3, 0, 0, 0);
    return title.Leak();
}
