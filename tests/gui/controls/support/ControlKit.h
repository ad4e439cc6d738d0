#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiControlEvent.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
#include "gui/layouts/panel/CLKLayoutPanel.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/TrackingWindow.h"

// The control test kit: controls made by kind and creator name through the toolkit object,
// seated in a window root on a tracking window over a spy surface, driven by input records
// at points and by the manual clock, their events recorded as the application hears them.

// A control with one reference for the test; null when the kind made none.
RefPtr<IQuiControl> MakeKitControl(const char* kind, const char* name, IBDValueList* arguments = nullptr);
// The same through the toolkit object's call by name: the creator name, the control's name
// last in the argument list, before it the values of the creator.
RefPtr<IQuiControl> MakeKitControlByCreator(const char* creator, const char* name,
                                            const std::vector<RefPtr<IBDValue>>& values = {});
// Values of a creator's argument list.
RefPtr<IBDValue> KitByte(uint8_t value);
RefPtr<IBDValue> KitBool(bool value);
RefPtr<IBDValueList> KitArguments(const std::vector<RefPtr<IBDValue>>& values);

// Fills its rectangle with its colour (0xAABBGGRR); measures 10 x 10.
class KitFaceWidget final : public CLQWidgetRect
{
public:
    explicit KitFaceWidget(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override;

    int m_draws = 0;

private:
    ~KitFaceWidget() override = default;

    CGPBrush m_brush;
};

// The face control of the tests: a standing control over a face widget of the colour.
class KitFaceControl final : public CQuiControlX
{
public:
    // The control with its widget's one reference.
    static IQuiControl* Make(uint32_t argb);

    IQuiControl* GetInner() override { return &m_inner; }
    KitFaceWidget* Face() { return static_cast<KitFaceWidget*>(GetWidget()); }

private:
    explicit KitFaceControl(KitFaceWidget* widget) { AttachWidget(widget); }
    ~KitFaceControl() override = default;

    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    Impl m_inner{this};
};

RefPtr<IQuiControl> MakeKitFace(uint32_t argb, int32_t id = 0);
// A wrapping control of the kind (without name) around a new face of the colour, which
// *face receives.
RefPtr<IQuiControl> MakeKitWrapping(const char* kind, uint32_t argb, RefPtr<IQuiControl>* face);

// One control event as the application's handler heard it.
struct KitEvent
{
    std::string operation;
    int32_t value;
    uintptr_t context;
    IQuiControl* sender;
    int32_t senderId;
    RefPtr<IBDPropBag> bag;
};

// Records every operation it is asked, answering false so that events go on.
class KitEventHandler final : public IQuiControlEvent
{
public:
#define QXV_KIT_RECORD(Operation)                                                                            \
    bool Operation(int32_t value, QuiEventRecord* record, IBDPropBag* bag) override                          \
    {                                                                                                        \
        Record(#Operation, value, record, bag);                                                              \
        return false;                                                                                        \
    }
    QXV_KIT_RECORD(OnPress)
    QXV_KIT_RECORD(OnClick)
    QXV_KIT_RECORD(OnRelease)
    QXV_KIT_RECORD(OnSpare)
    QXV_KIT_RECORD(OnDragStart)
    QXV_KIT_RECORD(OnDragEnd)
    QXV_KIT_RECORD(OnIndexChanging)
    QXV_KIT_RECORD(OnIndexChanged)
    QXV_KIT_RECORD(OnOpenChanging)
    QXV_KIT_RECORD(OnOpenChanged)
    QXV_KIT_RECORD(OnSelectionChanging)
    QXV_KIT_RECORD(OnSelectionChanged)
    QXV_KIT_RECORD(OnSeatMoved)
    QXV_KIT_RECORD(OnValueChanging)
    QXV_KIT_RECORD(OnValueChanged)
    QXV_KIT_RECORD(OnDrag)
    QXV_KIT_RECORD(OnDragOver)
    QXV_KIT_RECORD(OnDrop)
    QXV_KIT_RECORD(OnKeyDown)
    QXV_KIT_RECORD(OnKeyMessage)
    QXV_KIT_RECORD(OnGotFocus)
    QXV_KIT_RECORD(OnLostFocus)
    QXV_KIT_RECORD(OnCustomEvent)
#undef QXV_KIT_RECORD

    // The operations heard, in order.
    std::vector<std::string> Operations() const;

    std::vector<KitEvent> m_events;

private:
    void Record(const char* operation, int32_t value, QuiEventRecord* record, IBDPropBag* bag);
};

// A call by name's status and result value in one line: "<status> <value>", the value as
// its integer, or "object" or "none" for an object value.
std::string KitCall(IQuiControl* control, const char* name, IBDValueList* arguments = nullptr);

// A window root over a panel layout whose seats stand at the rectangles given, on a tracking window whose
// spy surface records drawing and whose timer publisher runs on a manual clock.
class ControlKitTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Seats the control's widget at the rectangle. Seat every control before the first
    // input or drawing: they bind the root to the window, which the seated widgets join.
    IGPWidgetSeatImpl* Seat(IQuiControl* control, const CGPRect& rect);
    // Binds the root on first use, then arranges and draws the window.
    void Redraw();
    bool Input(uint8_t kind, uint8_t detail, uint8_t second, CGPPoint point);
    bool Press(CGPPoint point) { return Input(2, 1, 0, point); }
    bool Release(CGPPoint point) { return Input(2, 1, 1, point); }
    bool DoubleClick(CGPPoint point) { return Input(2, 1, 2, point); }
    bool Enter(CGPPoint point) { return Input(3, 0, 0, point); }
    bool MoveTo(CGPPoint point) { return Input(3, 0, 1, point); }
    bool Leave(CGPPoint point) { return Input(3, 0, 2, point); }
    bool Wheel(CGPPoint point) { return Input(4, 0, 0, point); }
    // Drag-and-drop input as the drop-target window hands it on: the phase (GPDragRecord),
    // the left button, no key held, the dragged data (borrowed) as the extra value.
    bool Drag(uint8_t phase, CGPPoint point, IBDDragData* data);
    // A left press at the point whose drag loop plays the script (a release where it ends).
    bool Click(CGPPoint point, std::vector<TrackStep> script = {});
    // A key offered to the widget of the control, with the key state (1 a key going down, as
    // the platform passes key-downs and typed characters).
    bool Key(IQuiControl* control, uint32_t code, uint32_t state = 1);
    // Publishes the manual clock's time in milliseconds.
    void Tick(uint64_t milliseconds) { window.m_publisher.Tick(milliseconds); }
    WindowWidgetContext* Context() { return root->GetWindowContext(); }

    void Start();

    bool m_started = false;
    RootLog log;
    TrackingWindow window;
    RootWindowObject windowObject;
    RecordingCursorSupplier supplier;
    RefPtr<CLKLayoutPanel> top;
    RefPtr<TestWidget> tooltip;
    RefPtr<CLKLayoutRooter> root;
};

// The kit's window root held by a test of another fixture, which sets it up and tears it
// down itself.
class HeldControlKit : public ControlKitTest
{
public:
    void TestBody() override {}
    using ControlKitTest::Click;
    using ControlKitTest::Redraw;
    using ControlKitTest::Seat;
    using ControlKitTest::SetUp;
    using ControlKitTest::TearDown;
};

// A plug-in of the kit's plug-in platform: records what it is asked ("part <name>" and
// "attach <name>") and answers parts through makePart (none without it).
class KitPlugin final : public IQXVGuiPlugin
{
public:
    explicit KitPlugin(std::string name) : m_name(std::move(name)) {}

    const char* GetPluginName() override { return m_name.c_str(); }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char* partName, uintptr_t argument) override;
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject* target, const char* partName) override;

    // The part's control with a reference for the caller, or null.
    std::function<IQuiControl*(const std::string& partName, uintptr_t argument)> makePart;
    std::vector<std::string> m_requests;
    IQXVObject* m_attachTarget = nullptr;

private:
    std::string m_name;
};

// The kit's platform, the library's only one in the kit's tests (a library keeps the first
// platform it is handed): plug-in loads are recorded as "<folder>|<name>" and answered from
// the table by name, no library loaded; shell targets opened are recorded as "<kind> <text>";
// the time of day is the test's (hour -1 answers none, as does the date without m_hasDate).
class KitPlatform final : public FakePlatform
{
public:
    IQXVGuiPlugin* LoadGuiPlugin(IQXVGui* gui, const char* prefix, const char* name) override;
    bool OpenShellTarget(int kind, const char* text) override;
    bool GetUtcDate(int32_t* year, int32_t* month, int32_t* day) override;
    bool GetTimeOfDay(int32_t* hour, int32_t* minute, int32_t* second) override;
    // The addin window service a test plugs in; none while null.
    IGPAddinWindow* GetAddinWindow() override { return m_addinWindow; }

    std::map<std::string, IQXVGuiPlugin*> m_plugins;
    std::vector<std::string> m_loads;
    std::vector<std::string> m_opened;
    int32_t m_hour = 0;
    int32_t m_minute = 0;
    int32_t m_second = 0;
    bool m_hasDate = true;
    IGPAddinWindow* m_addinWindow = nullptr; // the test's
};

// The process's kit platform, handed to the library on first use.
KitPlatform& GetKitPlatform();
// The same with its plug-in table and its records emptied.
KitPlatform& UseKitPluginPlatform();

// More values of argument lists: an int, a plain text, a text flagged as property texts
// are (SetPropertyText's form), an object (borrowed by the value with a reference).
RefPtr<IBDValue> KitInt(int32_t value);
RefPtr<IBDValue> KitText(const char* text);
RefPtr<IBDValue> KitFlaggedText(const char* text);
RefPtr<IBDValue> KitObject(IQXVObject* object);

// A call by name whose result is a seat: the status, and in *seat the seat the unsigned
// 64-bit result value holds (0 when the result is of another kind).
int KitSeatCall(IQuiControl* control, const char* name, IBDValueList* arguments, uint64_t* seat);
// A property set by name with the value; its status.
int KitSetProperty(IQuiControl* control, const char* name, IBDValue* value);

// The control as the kind's interface; null for null or a control of another kind.
template <typename Interface> Interface* KitAs(IQuiControl* control)
{
    return dynamic_cast<Interface*>(control);
}
template <typename Interface> Interface* KitAs(const RefPtr<IQuiControl>& control)
{
    return dynamic_cast<Interface*>(control.Get());
}
// Whether the control answers the kind's interface.
template <typename Interface> bool KitAnswers(IQuiControl* control)
{
    return dynamic_cast<Interface*>(control) != nullptr;
}

// The centre of the widget's rectangle in the window, as the last arrangement placed it.
CGPPoint KitCentreOf(IGPWidgetImpl* widget);
// The object's reference count, read without changing it.
int KitCountOf(IQXVObjectRef* object);

// The spy surface's calls that begin with one of the prefixes, in order.
std::vector<std::string> KitCallsStartingWith(const std::vector<std::string>& calls,
                                              const std::vector<std::string>& prefixes);

class CLKLayoutBox;

// A standing control over a vertical box layout with the one reference for the test, and
// the box of such a control.
RefPtr<IQuiControl> MakeKitBox();
CLKLayoutBox* KitBoxOf(IQuiControl* control);

// The test creators of the kinds that show text through the rich-text engine, made over the
// stand-in engine as the library will make them over the real one: the control with one
// reference for the test, its kind name set.
RefPtr<IQuiControl> MakeKitProgress(const char* name);

// The test creators of the menu (its text items) and the combo (its text part) over the
// stand-in engine, as MakeKitProgress; the arguments are read as the creators read them.
RefPtr<IQuiControl> MakeKitMenu(const char* name);
RefPtr<IQuiControl> MakeKitCombo(const char* name, IBDValueList* arguments = nullptr);

// Content of the size given, drawn as 8 x 8 cells whose colour names the cell: blue the
// column, green the row (each counted modulo 128, times 2), so that a pixel read back tells
// which part of the content is shown there. Only the cells inside the clip are drawn.
class KitStripesWidget final : public CLQWidgetRect
{
public:
    static constexpr int32_t kCell = 8;

    KitStripesWidget(int32_t width, int32_t height) : CLQWidgetRect(1), m_width(width), m_height(height) {}

    // The colour (0xAABBGGRR) of the content point.
    static uint32_t ColourAt(int32_t x, int32_t y);

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // The passes need the whole size, so that a scroller takes the excess as its range.
    int32_t OnHorzArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) override { return m_width; }
    int32_t OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) override { return m_height; }

    // Where the content's corner was drawn last, in the surface's coordinates.
    CGPPoint m_drawnAt;

private:
    ~KitStripesWidget() override = default;

    int32_t m_width;
    int32_t m_height;
};

// A standing control over new stripes of the size, with the one reference for the test.
RefPtr<IQuiControl> MakeKitStripes(int32_t width, int32_t height);
KitStripesWidget* KitStripesOf(IQuiControl* control);

// A kind of a control group: its kind name, its creator name and whether a control
// answers the kind's interface.
struct KitKindRow
{
    const char* kind;
    const char* creator;
    bool (*answers)(IQuiControl*);
};
// Forms load their controls through creators with a null list: each kind is made by kind
// name and by creator name (with the creator values given) and answers its interface under
// its kind name and the name it was given.
void ExpectKindsMadeWithANullList(std::span<const KitKindRow> rows,
                                  const std::vector<RefPtr<IBDValue>>& creatorValues = {});

// An unsigned 64-bit value, as seats are answered.
RefPtr<IBDValue> KitUInt64(uint64_t value);
// The kind name the control answers as its object identifier; "(null)" for null.
std::string KitKindOf(IQuiControl* control);

// A standing control over a vertical box that keeps "l,t,r,b" of every final seat move its
// children ask for (in window coordinates) and answers them as done, where a form would
// move the child: what a test of a moving or resizing child reads.
RefPtr<IQuiControl> MakeKitMoveRecorder(std::vector<std::string>* finalMoves);

// The same for the modular counter over the stand-in engine (its stand-in creator takes the
// kind's row first, so that its calls by name find their table), and for the shape over the
// stand-in limner of the element widgets' tests, which waits for the graph editor's limner.
RefPtr<IQuiControl> MakeKitModular(const char* name);
RefPtr<IQuiControl> MakeKitShape(const char* name);

// "left,top,right,bottom" of the rectangle, as the tests compare rectangles.
std::string KitRectText(const CGPRect& rect);

class CQuiControlBag;
class IQuiControlBag;

// A new control bag holding the control where form readers leave what they load: the main
// sash of the bag's phony window, which keeps a reference. The bag with one reference for
// the test; the control lives until the bag goes.
RefPtr<CQuiControlBag> HoldInKitBag(IQuiControl* control);
// The bag's control of the name (without regard to case) at the first position holding
// one, at or below the position's control; null when there is none.
IQuiControl* FindInKitBag(IQuiControlBag* bag, const char* name);

// What every sub-control getter promises: the first call answers a control of the fixed
// name, the second the same control; neither hands the caller a reference; the control is
// its widget's own public control, so that it goes with the widget (LeakSanitizer watches
// when the owner is released). The control, or null after a failed expectation.
IQuiControl* ExpectSubControlGetter(const std::function<IQuiControl*()>& get, const char* name);
