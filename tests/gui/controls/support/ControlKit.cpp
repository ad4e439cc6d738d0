#include "gui/controls/support/ControlKit.h"
#include "gui/controls/common/CQuiCombo.h"
#include "gui/controls/common/CQuiMenu.h"
#include "gui/controls/common/CQuiProgress.h"
#include "gui/controls/elements/CQuiModular.h"
#include "gui/controls/elements/CQuiShape.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/IGPSurface.h"
#include "QUI/IQXVGui.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/elements/ElementDoubles.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiControlBag.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include <algorithm>

// The Windows tests compile this file after <windows.h>, whose GetObject macro would rename
// the value's operation called here.
#undef GetObject

namespace {

const CGPRect kKitWindow{0, 0, 300, 200};

// Gives an empty value of the wanted kind, to be filled by a setter or handed to a call as the
// place for its result.
RefPtr<IBDValue> KitValue(int16_t kind)
{
    return RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kind));
}

} // namespace

// The toolkit hands over a reference with the new control, so it is adopted and not counted again.
// A null argument list is passed on as it is.
RefPtr<IQuiControl> MakeKitControl(const char* kind, const char* name, IBDValueList* arguments)
{
    return RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind(kind, name, arguments));
}

RefPtr<IBDValue> KitByte(uint8_t value)
{
    RefPtr<IBDValue> made = KitValue(kValueByte);
    made->SetByte(&value);
    return made;
}

RefPtr<IBDValue> KitBool(bool value)
{
    RefPtr<IBDValue> made = KitValue(kValueBool);
    made->SetBool(&value);
    return made;
}

// Keeps the order of the vector, which is the order of the arguments. An empty vector gives an
// empty list and not a null one, a difference the callee can see.
RefPtr<IBDValueList> KitArguments(const std::vector<RefPtr<IBDValue>>& values)
{
    RefPtr<IBDValueList> list = MakeRef<CLQValueList>();
    for (const RefPtr<IBDValue>& value : values)
        list->AddTail(value.Get());
    return list;
}

// The name goes in after the given values, so {KitBool(true)} with "w" calls the creator with
// (true, "w"). The call's status is not looked at; a test that expects a control must check the
// returned pointer for null.
RefPtr<IQuiControl> MakeKitControlByCreator(const char* creator, const char* name,
                                            const std::vector<RefPtr<IBDValue>>& values)
{
    RefPtr<IBDValueList> list = KitArguments(values);
    RefPtr<IBDValue> last = KitValue(kValueString);
    last->SetString(name);
    list->AddTail(last.Get());
    RefPtr<IBDValue> result = KitValue(kValueObject);
    GetToolkitObject()->Call(creator, list.Get(), result.Get(), nullptr, 0);
    // The value holds the control's only reference: the test takes one of its own.
    return RefPtr<IQuiControl>(dynamic_cast<IQuiControl*>(result->GetObject()));
}

// A fixed size lets tests work out positions by hand: with side margins of 15 a face takes 15 + 10
// + 15 = 40 pixels.
bool KitFaceWidget::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    *width = 10;
    *height = 10;
    return true;
}

// Counts each pass, so a test can tell whether a face was drawn again, and fills its whole
// rectangle with one colour that can be looked for on the surface.
bool KitFaceWidget::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*)
{
    ++m_draws;
    surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
    return true;
}

// Returns the inner interface with the new control's reference still on it, so the caller must
// adopt it, as MakeKitFace does. Wrapping it in a plain RefPtr would count it twice and leak the
// control.
IQuiControl* KitFaceControl::Make(uint32_t argb)
{
    auto* face = new KitFaceWidget(argb);
    return (new KitFaceControl(face))->GetInner();
}

RefPtr<IQuiControl> MakeKitFace(uint32_t argb, int32_t id)
{
    auto face = RefPtr<IQuiControl>::Adopt(KitFaceControl::Make(argb));
    face->SetID(id);
    return face;
}

// The kind must answer IQuiControlY, because the result of the cast is used without a check. The
// inner face is handed back through the last parameter so the test can look at it apart from its
// wrapper.
RefPtr<IQuiControl> MakeKitWrapping(const char* kind, uint32_t argb, RefPtr<IQuiControl>* face)
{
    RefPtr<IQuiControl> control = MakeKitControl(kind, "");
    *face = MakeKitFace(argb);
    dynamic_cast<IQuiControlY*>(control.Get())->SetControl(face->Get());
    return control;
}

std::vector<std::string> KitEventHandler::Operations() const
{
    std::vector<std::string> operations;
    for (const KitEvent& event : m_events)
        operations.push_back(event.operation);
    return operations;
}

// The sender's ID is read now and stored beside the pointer, so that later checks need not call
// into the sender. An event without a record gets context 0, and one without a sender gets ID -1.
// The bag is held by a counted reference and can be examined after the event has ended.
void KitEventHandler::Record(const char* operation, int32_t value, QuiEventRecord* record, IBDPropBag* bag)
{
    IQuiControl* sender = record != nullptr ? record->sender : nullptr;
    m_events.push_back({operation, value, record != nullptr ? record->context : 0, sender,
                        sender != nullptr ? sender->GetID() : -1, RefPtr<IBDPropBag>(bag)});
}

// Joins status and result into one text, so a single comparison covers both: status 0 with the
// integer 7 reads "0 7". The result starts as an integer; if the method turns it into an object,
// the text says "object" or "none" instead, since a pointer would differ from run to run.
std::string KitCall(IQuiControl* control, const char* name, IBDValueList* arguments)
{
    RefPtr<IBDValue> result = KitValue(kValueInt);
    const int status = control->Call(name, arguments, result.Get(), nullptr, 0);
    std::string value = std::to_string(result->GetInt());
    if (result->GetType() == kValueObject)
        value = result->GetObject() != nullptr ? "object" : "none";
    return std::to_string(status) + " " + value;
}

// Builds the tree but does not attach it to a window. That waits for Start, which gives a test the
// chance to prepare the window or seat controls first.
void ControlKitTest::SetUp()
{
    top = MakeRef<CLKLayoutPanel>(1u);
    tooltip = MakeRef<TestWidget>();
    root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), tooltip.Get(), nullptr));
}

// The flag makes later calls return at once, so Redraw can call this each time without attaching
// the root again.
void ControlKitTest::Start()
{
    if (m_started)
        return;
    m_started = true;
    root->SetWindowObject(&windowObject);
    root->SetGPWindow(&window);
    Context()->cursorSupplier = &supplier;
}

// The order matters: the root is closed while its panel and tooltip still exist, then the children
// leave the panel, then the references are dropped. The widget registry is freed last, after the
// fixture has let go of its widgets.
void ControlKitTest::TearDown()
{
    if (root)
        root->Close();
    if (top)
        top->RemoveAllChildren(false);
    root = nullptr;
    top = nullptr;
    tooltip = nullptr;
    FreeWidgetRegistry();
}

// Puts the control's widget into the top panel at the given rectangle. If the panel refuses the
// widget, no rectangle is set and null is returned. Nothing is arranged until the next Redraw.
IGPWidgetSeatImpl* ControlKitTest::Seat(IQuiControl* control, const CGPRect& rect)
{
    IGPWidgetSeatImpl* seat = top->InsertChild(WidgetFromControl(control), false);
    if (seat != nullptr)
        top->SetSeatRect(seat, rect);
    return seat;
}

void ControlKitTest::Redraw()
{
    Start();
    root->Arrange(&window.m_surface, &kKitWindow);
    root->Draw(&window.m_surface, &kKitWindow);
}

// The first input draws once beforehand, because the root can find the widget under a point only
// after the tree has been arranged. Later inputs do not redraw, so a test that moves or adds
// controls in between must call Redraw itself.
bool ControlKitTest::Input(uint8_t kind, uint8_t detail, uint8_t second, CGPPoint point)
{
    if (!m_started)
        Redraw();
    CRootInputEvent record(kind, detail, second, 0, 0);
    return root->OnInput(&window, &point, &record);
}

// The phase travels in the record's second detail and the drag data as a pointer packed into its
// last argument. The data stays the caller's and must live until the call returns.
bool ControlKitTest::Drag(uint8_t phase, CGPPoint point, IBDDragData* data)
{
    if (!m_started)
        Redraw();
    CRootInputEvent record(kInputDragDrop, 1, phase, 0, reinterpret_cast<uintptr_t>(data));
    return root->OnInput(&window, &point, &record);
}

// The script has to be in place before the press, since a control may start tracking the mouse
// inside it. Without a script, tracking ends at once at the clicked point. The answer is that of
// the press; the release's answer is dropped.
bool ControlKitTest::Click(CGPPoint point, std::vector<TrackStep> script)
{
    window.m_script = script.empty() ? std::vector<TrackStep>{TrackEnd(point.x, point.y)} : std::move(script);
    const bool pressed = Press(point);
    Release(point);
    return pressed;
}

// Hands the key directly to the control's widget, so neither focus nor the root's routing decides
// who gets it. Unlike Input, it does not start or draw the tree.
bool ControlKitTest::Key(IQuiControl* control, uint32_t code, uint32_t state)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (widget == nullptr)
        return false;
    CWidgetKeyEvent record(&window, 1, Context(), root.Get());
    record.state.mark = 1;
    return widget->OnKey(code, 0, state, &record);
}

// The request is written down before the part is made, so it shows up even when no control
// results. A null part name is treated as empty, and without a makePart function the answer is
// null.
IQuiControl* KitPlugin::CreateControl(const char* partName, uintptr_t argument)
{
    const std::string part = partName != nullptr ? partName : "";
    m_requests.push_back("part " + part);
    return makePart ? makePart(part, argument) : nullptr;
}

void KitPlugin::AttachControl(IQXVObject* target, const char* partName)
{
    m_requests.push_back(std::string("attach ") + (partName != nullptr ? partName : ""));
    m_attachTarget = target;
}

// Each attempt is logged as prefix|name, found or not: prefix "a" and name "b" read "a|b". The
// lookup uses the name alone, so the prefix affects the log but not the plugin returned.
IQXVGuiPlugin* KitPlatform::LoadGuiPlugin(IQXVGui*, const char* prefix, const char* name)
{
    const std::string plugin = name != nullptr ? name : "";
    m_loads.push_back(std::string(prefix != nullptr ? prefix : "") + "|" + plugin);
    auto found = m_plugins.find(plugin);
    return found != m_plugins.end() ? found->second : nullptr;
}

// Reports success after logging the kind and the text, so nothing is opened on the machine that
// runs the tests.
bool KitPlatform::OpenShellTarget(int kind, const char* text)
{
    m_opened.push_back(std::to_string(kind) + " " + (text != nullptr ? text : ""));
    return true;
}

// With the date switched off this fails before the base is asked, and the three outputs keep what
// the caller put there.
bool KitPlatform::GetUtcDate(int32_t* year, int32_t* month, int32_t* day)
{
    return m_hasDate && FakePlatform::GetUtcDate(year, month, day);
}

// A negative hour stands for a platform that cannot tell the time: the call fails and leaves the
// outputs untouched.
bool KitPlatform::GetTimeOfDay(int32_t* hour, int32_t* minute, int32_t* second)
{
    if (m_hour < 0)
        return false;
    *hour = m_hour;
    *minute = m_minute;
    *second = m_second;
    return true;
}

// One platform serves the whole test program, so what a test sets on it is still there for the
// next one. Each call installs it in the toolkit again, which also puts it back after a test has
// installed another.
KitPlatform& GetKitPlatform()
{
    static KitPlatform platform;
    GetToolkitObject()->SetPlatform(&platform);
    return platform;
}

// Clears the plugins and both logs that an earlier test may have left. The date and time settings
// are not reset here.
KitPlatform& UseKitPluginPlatform()
{
    KitPlatform& platform = GetKitPlatform();
    platform.m_plugins.clear();
    platform.m_loads.clear();
    platform.m_opened.clear();
    return platform;
}

RefPtr<IBDValue> KitInt(int32_t value)
{
    RefPtr<IBDValue> made = KitValue(kValueInt);
    made->SetInt(&value);
    return made;
}

RefPtr<IBDValue> KitText(const char* text)
{
    return RefPtr<IBDValue>::Adopt(new CLQValue(text, CLQValue::Flag::Clear));
}

RefPtr<IBDValue> KitFlaggedText(const char* text)
{
    return RefPtr<IBDValue>::Adopt(new CLQValue(text, CLQValue::Flag::Set));
}

RefPtr<IBDValue> KitObject(IQXVObject* object)
{
    RefPtr<IBDValue> made = KitValue(kValueObject);
    made->SetObject(object);
    return made;
}

// A seat comes back from a call by name as an unsigned 64-bit number. The output is written in
// either case, becoming 0 when the result is of another kind, so a value from an earlier call
// cannot be mistaken for a seat.
int KitSeatCall(IQuiControl* control, const char* name, IBDValueList* arguments, uint64_t* seat)
{
    RefPtr<IBDValue> result = KitValue(kValueInt);
    const int status = control->Call(name, arguments, result.Get(), nullptr, 0);
    *seat = result->GetType() == kValueUInt64 ? result->GetUInt64() : 0;
    return status;
}

int KitSetProperty(IQuiControl* control, const char* name, IBDValue* value)
{
    return control->SetProperty(name, value, 0, 0);
}

// Gives a point in window coordinates that suits Click: a widget from (10, 20) to (20, 40) yields
// (15, 30). The tree must have been arranged before, or the rectangle has no meaningful place.
CGPPoint KitCentreOf(IGPWidgetImpl* widget)
{
    CGPRect rect;
    widget->GetRectInWindow(nullptr, &rect);
    return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Release reports the count that is left, so adding one reference and dropping it again reads the
// count without changing it: 2 goes to 3 and back, and 2 is returned.
int KitCountOf(IQXVObjectRef* object)
{
    object->AddRef();
    return object->Release();
}

// Keeps the calls in their order. The break stops after the first matching prefix, so a call that
// fits two prefixes is kept once. A call shorter than a prefix does not match it.
std::vector<std::string> KitCallsStartingWith(const std::vector<std::string>& calls,
                                              const std::vector<std::string>& prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
        for (const std::string& prefix : prefixes) {
            if (call.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(call);
                break;
            }
        }
    }
    return kept;
}

namespace {

// Puts a bare layout box behind the control interface so that it can be seated like a real
// control. The destructor is private, so the object goes away through its reference count and
// cannot be placed on the stack.
class KitBoxControl final : public CQuiControlX
{
public:
    explicit KitBoxControl(CLKLayoutBox* widget) { AttachWidget(widget); }

    IQuiControl* GetInner() override { return &m_inner; }

private:
    ~KitBoxControl() override = default;

    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    Impl m_inner{this};
};

} // namespace

RefPtr<IQuiControl> MakeKitBox()
{
    auto* box = new CLKLayoutBox(uint8_t{1}, 1u);
    return RefPtr<IQuiControl>::Adopt((new KitBoxControl(box))->GetInner());
}

CLKLayoutBox* KitBoxOf(IQuiControl* control)
{
    return dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control));
}

// Calls the creator directly so that the control is built over the recording text engine. That
// bypasses creation by kind, so the name and the kind name are set by hand.
RefPtr<IQuiControl> MakeKitProgress(const char* name)
{
    RefPtr<IQuiControl> control =
        RefPtr<IQuiControl>::Adopt(CQuiProgress<RecordingTextEngine>::Create(nullptr));
    if (control) {
        control->SetName(name);
        OuterFromInterface(control.Get())->SetKindName("progress");
    }
    return control;
}

namespace {

// The control with its kind and name set; null stays null.
RefPtr<IQuiControl> NameKitControl(IQuiControl* made, const char* kind, const char* name)
{
    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(made);
    if (control) {
        control->SetName(name);
        OuterFromInterface(control.Get())->SetKindName(kind);
    }
    return control;
}

} // namespace

RefPtr<IQuiControl> MakeKitMenu(const char* name)
{
    return NameKitControl(CQuiMenu::CreateOver<RecordingTextEngine>(nullptr), "menu", name);
}

RefPtr<IQuiControl> MakeKitCombo(const char* name, IBDValueList* arguments)
{
    return NameKitControl(CQuiCombo::CreateOver<RecordingTextEngine>(arguments), "combo", name);
}

// Makes a pixel's colour tell its cell: the column goes into red and the row into green, each
// doubled to spread over 0 to 254. Column 3, row 5 gives red 6 and green 10. The pattern repeats
// after 128 cells either way, and the coordinates must not be negative.
uint32_t KitStripesWidget::ColourAt(int32_t x, int32_t y)
{
    const auto column = static_cast<uint32_t>((x / kCell) % 128);
    const auto row = static_cast<uint32_t>((y / kCell) % 128);
    return 0xFF000000u | (column * 2) << 16 | (row * 2) << 8;
}

bool KitStripesWidget::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    *width = m_width;
    *height = m_height;
    return true;
}

// Draws just the cells that meet the clip, counted from the widget's own corner, so a cell keeps
// its colour whatever part is redrawn. If the clip starts two and a half cells in, drawing starts
// at column 2. The max keeps a clip that begins before the widget from giving a negative column.
// Without a context the whole rectangle is drawn.
bool KitStripesWidget::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    m_drawnAt = CGPPoint{rect->left, rect->top};
    const CGPRect clip = context != nullptr ? context->clip : *rect;
    const int32_t firstColumn = std::max(0, (clip.left - rect->left) / kCell);
    const int32_t firstRow = std::max(0, (clip.top - rect->top) / kCell);
    for (int32_t y = rect->top + firstRow * kCell; y < std::min(rect->bottom, clip.bottom); y += kCell) {
        for (int32_t x = rect->left + firstColumn * kCell; x < std::min(rect->right, clip.right);
             x += kCell) {
            CGPBrush brush(ColourAt(x - rect->left, y - rect->top));
            // Cells at the right and lower edges are cut to the widget's rectangle, so a size that
            // is no multiple of the cell does not spill over its neighbours.
            surface->FillRect(x, y, std::min(x + kCell, rect->right), std::min(y + kCell, rect->bottom),
                              &brush);
        }
    }
    return true;
}

namespace {

class KitStripesControl final : public CQuiControlX
{
public:
    explicit KitStripesControl(KitStripesWidget* widget) { AttachWidget(widget); }

    IQuiControl* GetInner() override { return &m_inner; }

private:
    ~KitStripesControl() override = default;

    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    Impl m_inner{this};
};

} // namespace

RefPtr<IQuiControl> MakeKitStripes(int32_t width, int32_t height)
{
    auto* stripes = new KitStripesWidget(width, height);
    return RefPtr<IQuiControl>::Adopt((new KitStripesControl(stripes))->GetInner());
}

KitStripesWidget* KitStripesOf(IQuiControl* control)
{
    return dynamic_cast<KitStripesWidget*>(WidgetFromControl(control));
}

RefPtr<IBDValue> KitUInt64(uint64_t value)
{
    RefPtr<IBDValue> made = KitValue(kValueUInt64);
    made->SetUInt64(&value);
    return made;
}

// The returned string is a copy, so it stays valid after the local buffer is gone. A null control
// gives a readable text that a failed comparison can print.
std::string KitKindOf(IQuiControl* control)
{
    char id[kObjectIdBufferSize] = {};
    return control != nullptr ? control->GetObjectId(id, sizeof id, 0) : "(null)";
}

// Makes each kind twice, by kind with a null list and by creator with the given values, and
// expects both to answer the same interface and kind. A null control ends this function at once,
// skipping the remaining rows, but the calling test goes on.
void ExpectKindsMadeWithANullList(std::span<const KitKindRow> rows,
                                  const std::vector<RefPtr<IBDValue>>& creatorValues)
{
    for (const KitKindRow& row : rows) {
        SCOPED_TRACE(row.kind);
        RefPtr<IQuiControl> byKind = MakeKitControl(row.kind, "made", nullptr);
        ASSERT_NE(byKind.Get(), nullptr);
        EXPECT_TRUE(row.answers(byKind.Get()));
        EXPECT_EQ(KitKindOf(byKind.Get()), row.kind);
        RefPtr<IQuiControl> byCreator = MakeKitControlByCreator(row.creator, "named", creatorValues);
        ASSERT_NE(byCreator.Get(), nullptr);
        EXPECT_TRUE(row.answers(byCreator.Get()));
        EXPECT_EQ(KitKindOf(byCreator.Get()), row.kind);
        EXPECT_STREQ(byCreator->GetName(), "named");
    }
}

namespace {

// Notes where its layout wants to put a child and reports success without moving anything. Moves
// that are not final, or that carry no rectangle, are left out of the list. The list belongs to
// the test and must outlive the box.
class KitMoveRecordingBox final : public CLKLayoutBox
{
public:
    explicit KitMoveRecordingBox(std::vector<std::string>* moves)
        : CLKLayoutBox(uint8_t{1}, 1u), m_moves(moves)
    {
    }

    bool MoveChildSeat(SeatStackRecord*, const CGPRect* rect, IGPWidgetImpl*, bool, bool final) override
    {
        if (final && rect != nullptr)
            m_moves->push_back(std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                               std::to_string(rect->right) + "," + std::to_string(rect->bottom));
        return true;
    }

private:
    std::vector<std::string>* m_moves; // the test's
};

} // namespace

RefPtr<IQuiControl> MakeKitMoveRecorder(std::vector<std::string>* finalMoves)
{
    return RefPtr<IQuiControl>::Adopt((new KitBoxControl(new KitMoveRecordingBox(finalMoves)))->GetInner());
}

namespace {

template <typename Control> RefPtr<IQuiControl> MakeKitStandIn(const char* name, const char* kind)
{
    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(Control::Create(nullptr));
    if (control) {
        control->SetName(name);
        OuterFromInterface(control.Get())->SetKindName(kind);
    }
    return control;
}

} // namespace

RefPtr<IQuiControl> MakeKitModular(const char* name)
{
    // The kind's row has no creator yet, so its calls by name have no table: the stand-in
    // creator takes the row, as the library's will.
    CControlKindRegistry* registry = GetControlKindRegistry();
    // The row is filled only while it has no creator, so one that is already registered is not
    // replaced. The control itself is still made directly below; the registration serves its later
    // calls by name.
    if (registry != nullptr && registry->FindConfiger("modular") == nullptr)
        registry->RegisterKind("modular", CQuiModular<RecordingTextEngine>::Create, "CreateModular");
    return MakeKitStandIn<CQuiModular<RecordingTextEngine>>(name, "modular");
}

RefPtr<IQuiControl> MakeKitShape(const char* name)
{
    return MakeKitStandIn<CQuiShape<RecordingLimner>>(name, "shape");
}

// Uses the same left,top,right,bottom form as the move recorder, so an expected rectangle can be
// compared with a recorded move as text: {0, 0, 100, 20} reads "0,0,100,20".
std::string KitRectText(const CGPRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

// Places the control in the main sash of the bag's phony window, which puts it inside a bag
// without opening a window. If no bag could be made, null is returned and the control is not
// placed.
RefPtr<CQuiControlBag> HoldInKitBag(IQuiControl* control)
{
    auto bag = RefPtr<CQuiControlBag>::Adopt(GetToolkitObject()->CreateControlBag());
    if (bag)
        bag->GetPhonyWindow()->GetActivity()->GetMainSash()->SetControl(control);
    return bag;
}

// Asks for the name at each index in turn and returns the first hit. A null bag counts as empty,
// so the answer is null.
IQuiControl* FindInKitBag(IQuiControlBag* bag, const char* name)
{
    const int32_t count = bag != nullptr ? bag->GetCount() : 0;
    for (int32_t index = 0; index < count; ++index) {
        if (IQuiControl* found = bag->GetControl(index, name))
            return found;
    }
    return nullptr;
}

// Checks that a getter makes its control once and lends it afterwards. It uses EXPECT and early
// returns because ASSERT cannot be used in a function that returns a value. The control is
// returned only if both calls gave the same one.
IQuiControl* ExpectSubControlGetter(const std::function<IQuiControl*()>& get, const char* name)
{
    IQuiControl* first = get();
    EXPECT_NE(first, nullptr) << "the getter made no control";
    if (first == nullptr)
        return nullptr;
    // Measured after the first call, when the control already exists, so that the second call
    // should leave it unchanged. A rise from 1 to 2 would mean that the getter adds a reference
    // its caller has to release.
    const int count = KitCountOf(first);
    IQuiControl* second = get();
    EXPECT_EQ(second, first) << "the getter made a second control";
    EXPECT_EQ(KitCountOf(first), count) << "the getter handed out a reference";
    EXPECT_STREQ(first->GetName(), name);
    IGPWidgetImpl* widget = WidgetFromControl(first);
    EXPECT_NE(widget, nullptr) << "the control stands over no widget";
    EXPECT_EQ(widget != nullptr ? ControlFromWidget(widget, false) : nullptr, first)
        << "the widget does not hold the control, which outlives it";
    return second == first ? first : nullptr;
}
