/*
 * Exercises the toolkit object through its IQXVGui interface: its single instance, the platform
 * and resource manager it holds, making controls by kind or creator name, moving controls between
 * seats, and the helper objects it makes. The fixture starts each test with a new object, so what
 * one test sets on it does not reach the next. Much of the checking is about ownership: tests read
 * reference counts before and after a call, and release what the create calls hand them.
 */
#include "gui/toolkit/object/CQXVGuiImpl.h"

#include <string>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "GP/IGPGraphObject.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiControl.h"
#include "common/object/MakeRef.h"
#include "common/patterns/IPATFactoryImpl.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/controls/organisers/CQuiOverlayManager.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "gui/graph/limner/IGPShapeLimnerImpl.h"
#include "gui/graph/shapes/CLimnerGraphFactory.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/toolkit/ToolkitAnimatorFactory.h"
#include "gui/toolkit/ToolkitStyleFactory.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/NullResource.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestWidgets.h"
#include "parsing/interpret/CLQInterpretBase.h"

namespace {

// Each test starts without a toolkit object and with the test kinds registered.
class CQXVGuiImplTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The order matters: a leftover object goes first, then a new one is made, and only then
        // is the test kind registered. Freeing the object drops kinds registered by hand, so an
        // earlier registration would be lost.
        FreeToolkitObject();
        gui = GetToolkitObject();
        ASSERT_NE(gui, nullptr);
        GetControlKindRegistry()->RegisterKind("testkind", TestBoxControl::Create, "CreateTestKind");
    }
    void TearDown() override
    {
        FreeToolkitObject();
        WidgetTest::TearDown();
    }

    IQXVGui* gui = nullptr;
};

RefPtr<IBDValueList> Names(std::initializer_list<const char*> texts)
{
    auto list = MakeRef<CLQValueList>();
    for (const char* text : texts)
        list->AddTail(MakeRef<CLQValue>(text, CLQValue::Flag::Clear).Get());
    return list;
}

TEST_F(CQXVGuiImplTest, OneObjectForTheProcessThatCountsNothing)
{
    EXPECT_EQ(GetToolkitObject(), gui);
    gui->AddRef();
    // Release answers 0, yet the object is still there on the next line. Its life ends with
    // FreeToolkitObject, not with a count.
    EXPECT_EQ(gui->Release(), 0);
    EXPECT_EQ(GetToolkitObject(), gui);
    EXPECT_EQ(gui->GetStyleFactory(), GetToolkitStyleFactory());
    EXPECT_EQ(gui->GetAnimatorFactory(), GetToolkitAnimatorFactory());
    EXPECT_EQ(gui->GetProperty("x"), nullptr);
    EXPECT_EQ(gui->SetProperty("x", nullptr, 0, 0), 0);
}

TEST_F(CQXVGuiImplTest, TheFirstPlatformStays)
{
    // Static, because the toolkit object and the library's holder keep the pointers after the test
    // body has ended.
    static FakePlatform first;
    static FakePlatform second;
    EXPECT_EQ(gui->SetPlatform(&first), &first);
    // The answer is the platform in force, not the one passed in, so a caller can see that its own
    // was not taken.
    EXPECT_EQ(gui->SetPlatform(&second), &first);
    EXPECT_EQ(gui->GetPlatform(), &first);
    EXPECT_EQ(GetPlatform(), &first) << "kept in the library's holder";
}

TEST_F(CQXVGuiImplTest, TheResourceManagerIsHeldOnceAndLetGo)
{
    auto first = MakeRef<NullResource>();
    auto second = MakeRef<NullResource>();
    gui->SetResource(first.Get());
    // Setting the same manager again must not add a reference: 1 from MakeRef and 1 for the
    // toolkit object make 2.
    gui->SetResource(first.Get());
    EXPECT_EQ(CountOf(first.Get()), 2) << "one reference for the toolkit object";
    EXPECT_EQ(GetGPResource(), first.Get());
    gui->SetResource(second.Get());
    EXPECT_EQ(CountOf(first.Get()), 1);
    EXPECT_EQ(gui->GetResource(), second.Get());
    // Freeing the object drops its reference to the second manager, which leaves the test's own,
    // and clears the library's holder too.
    FreeToolkitObject();
    EXPECT_EQ(CountOf(second.Get()), 1);
    EXPECT_EQ(GetGPResource(), nullptr) << "the holder does not keep a manager that may go";
}

TEST_F(CQXVGuiImplTest, CreatorsByNameTakeTheControlNameLast)
{
    auto result = MakeRef<CLQValue>(nullptr, CLQValue::Flag::Clear);
    EXPECT_EQ(gui->Call("CreateTestKind", Names({"ok"}).Get(), result.Get(), nullptr, 0), 0);
    EXPECT_EQ(result->GetType(), kValueObject);
    // Borrowed from the result value, which holds the control, so the test does not release it.
    auto* made = dynamic_cast<IQuiControl*>(result->GetObject());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetName(), "ok");

    auto empty = MakeRef<CLQValue>(nullptr, CLQValue::Flag::Clear);
    // With an empty list the control is still made, and its name is an empty string rather than
    // null.
    EXPECT_EQ(gui->Call("CreateTestKind", Names({}).Get(), empty.Get(), nullptr, 0), 0);
    auto* unnamed = dynamic_cast<IQuiControl*>(empty->GetObject());
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed->GetName(), "");

    auto none = MakeRef<CLQValue>(nullptr, CLQValue::Flag::Clear);
    // An unknown creator also returns 0, so the return value does not tell success. Only the
    // result value without an object does.
    EXPECT_EQ(gui->Call("NoSuchCreator", Names({"x"}).Get(), none.Get(), nullptr, 0), 0);
    EXPECT_EQ(none->GetObject(), nullptr);
    EXPECT_EQ(gui->Call("CreateTestKind", nullptr, nullptr, nullptr, 0), 0)
        << "no list and no result place: the control made is not kept";
    EXPECT_EQ(gui->Call(nullptr, nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(CQXVGuiImplTest, KindsAreFoundWithTheirLetterCaseOnly)
{
    // The caller owns the reference it gets here and has to release it.
    IQuiControl* control = gui->CreateControlByKind("testkind", "named", nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->GetName(), "named");
    control->Release();
    EXPECT_EQ(gui->CreateControlByKind("TestKind", "x", nullptr), nullptr);
    EXPECT_EQ(gui->CreateControlByKind("unknown", "x", nullptr), nullptr);
    EXPECT_EQ(gui->CreateControlByKind(kQuiControlTable, "x", nullptr), nullptr)
        << "a base table makes nothing";
    EXPECT_EQ(gui->CreateControlByKind(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(gui->CreateLayout("x"), nullptr);
    EXPECT_EQ(gui->CreateActionShower("x"), nullptr);
    // 10240 letters for both kind and name: the answer is null, like for any other kind that is
    // not registered.
    const std::string longName(10 * 1024, 'k');
    EXPECT_EQ(gui->CreateControlByKind(longName.c_str(), longName.c_str(), nullptr), nullptr);
}

// The kinds registered at load come back with a new object; one registered by hand does not.
TEST_F(CQXVGuiImplTest, AFreedToolkitObjectComesBackWithTheKindsOfTheLoad)
{
    FreeToolkitObject();
    // The second call finds no object to free and must do nothing.
    FreeToolkitObject();
    // The pointer taken in SetUp went with the old object, so it has to be fetched again before
    // use.
    gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->CreateControlByKind("testkind", "x", nullptr), nullptr);
    auto button = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("button", "b", nullptr));
    EXPECT_NE(button.Get(), nullptr);
    EXPECT_NE(GetControlKindRegistry()->FindConfiger(kQuiControlTable), nullptr);
}

TEST_F(CQXVGuiImplTest, SeatHelpersWorkOnTheSeatedControls)
{
    // The test keeps its own reference to each control, apart from the one a seat takes. That is
    // why controls can still be used after a seat lets go of them, and why they are released at
    // the end.
    IQuiControl* parent = gui->CreateControlByKind("testkind", "parent", nullptr);
    IQuiControl* a = gui->CreateControlByKind("testkind", "a", nullptr);
    IQuiControl* b = gui->CreateControlByKind("testkind", "b", nullptr);
    IQuiControl* c = gui->CreateControlByKind("testkind", "c", nullptr);
    IGPWidgetSeat* seatA = parent->AddChild(a, false);
    IGPWidgetSeat* seatB = parent->AddChild(b, false);
    EXPECT_EQ(gui->GetNextSeat(seatA), seatB);
    EXPECT_EQ(gui->GetPrevSeat(seatB), seatA);
    EXPECT_EQ(gui->GetPrevSeat(seatA), nullptr);
    EXPECT_EQ(gui->GetSeatControl(nullptr), nullptr);
    EXPECT_EQ(gui->GetSeatControl(seatA), a);
    // The control is named with a small letter and still found by the capital, unlike kind names,
    // which must match exactly.
    EXPECT_EQ(gui->SeatFindControl(seatA, "A", "", true), a);
    EXPECT_EQ(gui->SeatFindControl(nullptr, "A", "", true), nullptr);

    // Unwrapping: a's children take a's place, in order, and a goes.
    IQuiControl* x = gui->CreateControlByKind("testkind", "x", nullptr);
    IQuiControl* y = gui->CreateControlByKind("testkind", "y", nullptr);
    a->AddChild(x, false);
    a->AddChild(y, false);
    IGPWidgetImpl* aWidget = WidgetFromControl(a);
    // Taken before the control is released, so that the widget outlives the unwrapping and its
    // count can still be read.
    aWidget->AddRef();
    a->Release(); // the parent's seat holds it now
    // The seat goes together with its control, so seatA is not used after this call.
    EXPECT_EQ(gui->UnwrapSeat(seatA), 0);
    EXPECT_EQ(CountOf(aWidget), 1) << "released by the seat; only the test holds it";
    aWidget->Release();
    std::vector<std::string> names;
    IQuiControlIterator* children = parent->CreateChildIterator(1);
    for (children->Begin(); !children->IsAtEnd(); children->Next())
        names.emplace_back(children->GetCurrent()->GetName());
    // The iterator is not counted: Destroy ends it, not Release.
    children->Destroy();
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "b"}));

    // The new control takes the place of b in the seat. The test's own reference keeps b valid
    // until the loop below.
    gui->SetSeatControl(seatB, c);
    EXPECT_EQ(gui->GetSeatControl(seatB), c);
    gui->SetSeatControl(seatB, nullptr);
    EXPECT_EQ(gui->GetSeatControl(seatB), nullptr);
    EXPECT_EQ(gui->UnwrapSeat(nullptr), 0);
    // The control a is left out, since its reference was given back before the unwrapping.
    for (IQuiControl* control : {parent, b, c, x, y})
        control->Release();
}

TEST_F(CQXVGuiImplTest, WrappingASeatPutsTheWrapperInTheSeatAndTheChildInsideIt)
{
    IQuiControl* parent = gui->CreateControlByKind("testkind", "parent", nullptr);
    IQuiControl* a = gui->CreateControlByKind("testkind", "a", nullptr);
    IGPWidgetSeat* seat = parent->AddChild(a, false);
    // From here the seat, and after the wrapping the wrapper, keeps the control alive, so the
    // pointer can still be compared below.
    a->Release();
    IQuiControl* wrapper = gui->CreateControlByKind("testkind", "wrapper", nullptr);
    // Two steps in one call: the wrapper takes over the seat and the old control becomes its
    // child. The answer is a borrowed pointer, which the test does not release.
    EXPECT_EQ(gui->WrapSeatControl(seat, wrapper, nullptr), a) << "the moved widget's control";
    EXPECT_EQ(gui->GetSeatControl(seat), wrapper);
    EXPECT_EQ(wrapper->GetChildByName("a"), a);
    EXPECT_EQ(a->GetParent(), wrapper);
    EXPECT_EQ(gui->WrapSeatControl(nullptr, wrapper, nullptr), nullptr);
    wrapper->Release();
    parent->Release();
}

TEST_F(CQXVGuiImplTest, APopupAnchorIsTheAnchorControlsWidget)
{
    IQuiControl* anchor = gui->CreateControlByKind("testkind", "anchor", nullptr);
    IGPWidgetImpl* widget = WidgetFromControl(anchor);
    // Compared against a starting count rather than a fixed number, since the control may hold
    // references of its own.
    const int count = CountOf(widget);
    {
        // The inner block ends the setting's life, so the count after it shows that the reference
        // to the widget was dropped.
        IGPPopupSettingImpl setting;
        EXPECT_EQ(gui->SetPopupAnchor(&setting, anchor, 5), 0);
        EXPECT_EQ(setting.GetAnchorKind(), IGPPopupSettingImpl::kAnchorWidget);
        EXPECT_EQ(setting.GetAnchorWidget(), widget);
        EXPECT_EQ(setting.GetSide(), 5);
        EXPECT_EQ(CountOf(widget), count + 1) << "kept with a reference";
        EXPECT_EQ(gui->SetPopupAnchor(nullptr, anchor, 5), 0);
    }
    EXPECT_EQ(CountOf(widget), count);
    anchor->Release();
}

TEST_F(CQXVGuiImplTest, CreatePopupperMakesACountedPopupperWithItsModeAndBody)
{
    for (bool sashMode : {true, false}) {
        SCOPED_TRACE(sashMode ? "sash mode" : "window mode");
        CQuiPopupper* popupper = gui->CreatePopupper(sashMode, nullptr);
        ASSERT_NE(popupper, nullptr);
        EXPECT_EQ(popupper->IsSashMode(), sashMode);
        // Starts as a pointer that is not null, so the null below proves that BodyHaveSet wrote to
        // it even though it answers false.
        void* body = popupper;
        EXPECT_FALSE(popupper->BodyHaveSet(&body));
        EXPECT_EQ(body, nullptr);
        popupper->AddRef();
        EXPECT_EQ(popupper->Release(), 1);
        EXPECT_EQ(popupper->Release(), 0) << "made with count 1: freed here (LeakSanitizer)";
    }
}

TEST_F(CQXVGuiImplTest, SlotsWhoseObjectsComeLaterAnswerNothing)
{
    EXPECT_EQ(gui->CreateActivity(nullptr), nullptr);
    EXPECT_EQ(gui->LoadGuiObject(nullptr, nullptr), nullptr);
    // SetUp made a new toolkit object and this test sets no platform on it, so there is nothing to
    // load a plug-in with.
    EXPECT_EQ(gui->CreatePluginControl("", "NoSuchPlugin", "part", 0), nullptr) << "no platform, no plug-in";
}

TEST_F(CQXVGuiImplTest, TheLimnerSlotsMakeCountedLimnersAndShapeFactories)
{
    IGPShapeLimnerImpl* limner = gui->CreateShapeLimner();
    ASSERT_NE(limner, nullptr);
    EXPECT_EQ(limner->GetCommandCount(), 0);
    limner->AddRef();
    EXPECT_EQ(limner->Release(), 1) << "made with one reference, the caller's";
    EXPECT_EQ(limner->Release(), 0);

    CLimnerGraphFactory* twice = gui->CreateLimnerGraphFactory(2);
    ASSERT_NE(twice, nullptr);
    // Made with count 2, so one release leaves 1, and Adopt takes over that last reference without
    // adding another.
    EXPECT_EQ(twice->Release(), 1) << "made with the count given";
    RefPtr<CLimnerGraphFactory> factory = RefPtr<CLimnerGraphFactory>::Adopt(twice);
    EXPECT_TRUE(factory->IsNameEmpty());
    factory->SetName("10");
    RefPtr<IQXVObject> ellipse = RefPtr<IQXVObject>::Adopt(factory->CreateDefault(0));
    EXPECT_NE(dynamic_cast<IGPGraphObject*>(ellipse.Get()), nullptr);

    // Doodles made while the toolkit object lives get a shape factory of their own.
    RefPtr<CLQDoodle> doodle = RefPtr<CLQDoodle>::Adopt(new CLQDoodle());
    EXPECT_NE(dynamic_cast<CLimnerGraphFactory*>(doodle->GetShapeFactory()), nullptr);
}

// The manager comes with the object and goes with it (LeakSanitizer); it is the widget side's
// report sink meanwhile, again after the widget registry was freed and made anew.
TEST_F(CQXVGuiImplTest, TheOverlayManagerIsMadeWithTheObjectAndListensToTheWidgetSide)
{
    CQuiOverlayManager* manager = gui->GetOverlayManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(gui->GetOverlayManager(), manager);
    // The registry's overlay manager goes with it, and GetWidgetRegistry makes a new one below.
    // The sink therefore has to be set again and can't be left from the first registry.
    FreeWidgetRegistry();
    EXPECT_EQ(gui->GetOverlayManager(), manager);
    // The cast brings both sides to the same base, so that the addresses can be compared.
    EXPECT_EQ(GetWidgetRegistry()->GetOverlayManager()->GetSink(), static_cast<IQXVObject*>(manager));
    // The manager is freed here as well, so after this line only the registry is asked and the old
    // pointer is not used.
    FreeToolkitObject();
    EXPECT_EQ(GetWidgetRegistry()->GetOverlayManager()->GetSink(), nullptr)
        << "it stopped listening as it went";
}

// Graph files find the factories registered through the toolkit; an object that is no factory
// leaves the name as it was, and a null object empties it.
TEST_F(CQXVGuiImplTest, GraphObjectsRegisterTheirFactoriesForGraphFiles)
{
    // What the name finds before anything is registered. Taken first, so the last check compares
    // with this answer instead of assuming null.
    IPATFactory* fallback = FindGraphFactory("toolkit graph kind");
    auto factory = RefPtr<IPATFactoryImpl>::Adopt(new IPATFactoryImpl());
    gui->RegisterGraphObject("toolkit graph kind", factory.Get());
    EXPECT_EQ(FindGraphFactory("toolkit graph kind"), factory.Get());
    auto value = MakeRef<CLQValue>("not a factory", CLQValue::Flag::Clear);
    gui->RegisterGraphObject("toolkit graph kind", value.Get());
    EXPECT_EQ(FindGraphFactory("toolkit graph kind"), factory.Get());
    // Takes the registration away again, which also keeps the factory from being found by later
    // tests.
    gui->RegisterGraphObject("toolkit graph kind", nullptr);
    EXPECT_EQ(FindGraphFactory("toolkit graph kind"), fallback);
}
// A resource manager that knows one language and notes the kinds it is asked for.
class OneLanguageResource final : public NullResource
{
public:
    CLQInterpretBase* CreateParser(const char* kind) override
    {
        asked += kind;
        // The separator keeps the requests apart, so one string shows their order and number.
        asked += ';';
        // Each request for xml makes a new parser and hands it to the caller. The kind must not be
        // null, since a string is built from it.
        return std::string(kind) == "xml" ? new CLQInterpretBase(nullptr) : nullptr;
    }
    std::string asked;
};

TEST_F(CQXVGuiImplTest, TexterColouringTakesItsParserFromTheResourceManager)
{
    const auto colouring = [this](const char* language) {
        // The language travels as an integer holding the address of its text, so that text has to
        // stay valid during the call. Adopt takes over the reference the new object comes with.
        return RefPtr<CExTexterParsing>::Adopt(
            gui->CreateTexterParsing(reinterpret_cast<uintptr_t>(language), 1));
    };
    // Without a manager the colouring object is still made and only lacks its parser, so callers
    // have to ask HasParser and not just test for null.
    RefPtr<CExTexterParsing> before = colouring("xml");
    ASSERT_NE(before.Get(), nullptr);
    EXPECT_FALSE(before->HasParser()) << "no resource manager";
    auto resource = MakeRef<OneLanguageResource>();
    gui->SetResource(resource.Get());
    RefPtr<CExTexterParsing> xml = colouring("xml");
    ASSERT_NE(xml.Get(), nullptr);
    EXPECT_TRUE(xml->HasParser());
    EXPECT_EQ(xml->GetCount(), 1);
    RefPtr<CExTexterParsing> unknown = colouring("cobol");
    EXPECT_FALSE(unknown->HasParser());
    // The first xml request is not in the list, since no manager was set then. Each later one
    // asked exactly once.
    EXPECT_EQ(resource->asked, "xml;cobol;");
}

} // namespace
