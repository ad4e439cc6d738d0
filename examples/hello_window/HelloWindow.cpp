// A window with a static and an edit: the application README.md's "Writing an application"
// walks through. The host starts it by its library's name: QXVHost HelloWindow.
#include <memory>

#include "GP/IGPWidgetPlacer.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"

namespace {

// What the library tells the toolkit: its name; it makes no controls of its own.
class HelloPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return "HelloWindow"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

HelloPlugin g_plugin;

// A control comes with one reference for its maker; whatever holds it (a box, a
// background, a sash) takes one of its own, so the maker's goes when it is done.
struct ReleaseControl
{
    void operator()(IQuiControl* control) const { control->Release(); }
};
using Control = std::unique_ptr<IQuiControl, ReleaseControl>;

Control Make(IQXVGui* gui, const char* kind, const char* name)
{
    return Control(gui->CreateControlByKind(kind, name, nullptr));
}

class HelloWindow final : public CQuiWindowBase
{
public:
    HelloWindow() : CQuiWindowBase(&g_plugin)
    {
        // The base does not register the window for its own events: without this line no
        // event of it reaches this object.
        if (IQuiWindow* window = GetQuiWindow()) {
            window->AddWindowEvent(this);
            window->SetWindowText("Hello");
        }
    }

    // The native window's kind, and its place and size on the screen in pixels: the
    // platform draws no frame or caption, so the whole window is client area.
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kOverlapped;
        record.left = 100;
        record.top = 100;
        record.width = 320;
        record.height = 140;
    }
};

// A white background under a column of a static and a framed edit, in the window's main
// sash.
bool PlaceContent(IQXVGui* gui, IQuiWindow* window)
{
    Control background = Make(gui, "background", "background");
    Control column = Make(gui, "box", "column");
    Control label = Make(gui, "static", "label");
    Control frame = Make(gui, "border", "frame");
    Control name = Make(gui, "edit", "name");
    auto* under = dynamic_cast<IQuiBuddy*>(background.get());
    auto* box = dynamic_cast<IQuiBoxBase*>(column.get());
    auto* around = dynamic_cast<IQuiBuddy*>(frame.get());
    auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetParent());
    if (under == nullptr || box == nullptr || label == nullptr || around == nullptr || name == nullptr ||
        sash == nullptr)
        return false;

    column->SetPropertyText("direction", "vert");
    label->SetPropertyText("text", "Your name:");
    name->SetPropertyText("text", "Ada Lovelace");
    for (IQuiControl* item : {label.get(), frame.get()}) {
        auto* seat = dynamic_cast<IGPWidgetPlacer*>(box->AddItem(item, false));
        if (seat == nullptr)
            return false;
        seat->SetHorzMode(7, 0);  // 7 "fill": the column's whole width
        seat->SetVertMode(1, 24); // 1 "fixed": 24 pixels high
    }
    // A wrapped control sits in its wrapper's one seat, sized as a box's seats are.
    around->SetControl(name.get());
    around->SetOptions(4, 4, 4, 4); // pixels between the frame and the text: left, top, right, bottom
    under->SetControl(column.get());
    under->SetOptions(8, 8, 8, 8); // a margin round the column
    for (IQuiControl* wrapped : {name.get(), column.get()}) {
        auto* seat = dynamic_cast<IGPWidgetPlacer*>(wrapped->GetSeat());
        if (seat == nullptr)
            return false;
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(7, 0);
    }
    sash->SetControl(background.get());
    return true;
}

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui*)
{
    return &g_plugin;
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform*, IQXVGui* gui)
{
    HelloWindow window;
    if (gui == nullptr || window.GetQuiWindow() == nullptr || !PlaceContent(gui, window.GetQuiWindow()))
        return 1;
    // Runs the window's loop until it closes.
    return window.Show(nullptr, nullptr, true);
}
