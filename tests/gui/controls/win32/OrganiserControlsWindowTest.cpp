// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlSupplier.h"
#include "QUI/IQuiRefrence.h"
#include "QUI/IQuiSupplyRoom.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The organiser controls in a real window: a supply room over a row of twenty demanders of
// which five fit, supplied with buttons around faces, and a reference showing the part of a
// plug-in library loaded through the platform.

namespace {

// Shows a supply room filling its demanders with buttons made by the test, next to a part loaded
// from a plug-in library. The supplier counts what it is asked for and records the buttons it
// makes, and one click handler shared by those buttons records the senders. The window is captured
// and the second button clicked inside the running loop; colours, counts and sender are then
// checked while the controls still exist. The teardown has an order: handlers come off the buttons
// first, then the row leaves the room, and the registry is freed last.
constexpr int32_t kOrganiserWidth = 300;
constexpr int32_t kOrganiserHeight = 120;
constexpr int32_t kDemanderWidth = 40;
constexpr int kDemanders = 20;
// The two tables run in parallel and must keep the same order. The first has red in the lowest
// byte, so 0xFFFF0000 is blue and pairs with RGB(0, 0, 255).
const uint32_t kFaceColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF};
const COLORREF kFaceScreen[] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 255, 0),
                                RGB(255, 0, 255)};

class SuppliedClicks final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t, QuiEventRecord* record, IBDPropBag*) override
    {
        // A click without a record is stored as null, so it still counts. The pointers are
        // borrowed and hold no reference.
        senders.push_back(record != nullptr ? record->sender : nullptr);
        return false;
    }

    std::vector<IQuiControl*> senders;
};

// Buttons around faces coloured by the item's id; each made button reports its clicks.
class ButtonSupplier final : public IQuiControlSupplier
{
public:
    void AddRef() override { ++m_count; }
    // The count does not delete anything at zero, because the supplier is a local variable of the
    // test and its lifetime is the test's scope.
    int Release() override { return --m_count; }
    // The item's id picks the colour and the button's id: item 7 gives (7 - 1) % 5 = 1, green, and
    // button id 107. Ids must start at 1, as 0 would index before the table; a missing item counts
    // as 1.
    IQuiControl* CreateControl(IQuiControl* item) override
    {
        const int32_t id = item != nullptr ? item->GetID() : 1;
        RefPtr<IQuiControl> face;
        RefPtr<IQuiControl> button = MakeKitWrapping("button", kFaceColours[(id - 1) % 5], &face);
        button->SetID(100 + id);
        button->AddEventHandler(&m_clicks, 0, 2, false);
        // A borrowed pointer, usable as long as the room keeps the button. The test is finished
        // with these before it empties the room.
        m_made.push_back(button.Get());
        ++m_created;
        // This reference is for the caller. Without it the button would lose its last local owner
        // when the RefPtr goes out of scope.
        button->AddRef();
        return button.Get();
    }
    // Counted and otherwise ignored, as the test expects no call at all.
    void UpdateControl(IQuiControl*, IQuiControl*) override { ++m_updated; }
    bool MeasureItem(IQuiControl*, int32_t* width, int32_t* height) override
    {
        *width = kDemanderWidth;
        *height = kOrganiserHeight;
        return true;
    }

    int m_count = 1;
    int m_created = 0;
    int m_updated = 0;
    SuppliedClicks m_clicks;
    std::vector<IQuiControl*> m_made;
};

// Draws RGB(0, 128, 0), the green that the test looks for in the plug-in's area.
IQuiControl* CreateKitSwatch(IBDValueList*)
{
    return KitFaceControl::Make(0xFF008000);
}

TEST(OrganiserControlsWindowTest, SuppliedFacesAndAPluginPartShowAndASuppliedButtonClicks)
{
    UseKitPlatform();
    GetControlKindRegistry()->RegisterKind("kit_swatch", CreateKitSwatch, "CreateKitSwatch");
    // Declared outside the block so that it outlives the room and the buttons, which point to it
    // and to its click handler.
    ButtonSupplier supplier;
    {
        ControlKitWindow window(RECT{60, 60, 60 + kOrganiserWidth, 60 + kOrganiserHeight});
        RefPtr<IQuiControl> roomControl = MakeKitControl("supply_room", "room");
        dynamic_cast<IQuiSupplyRoom*>(roomControl.Get())->SetSupplier(&supplier);
        auto row = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{0}, 1u));
        std::vector<RefPtr<IQuiControl>> demanders;
        for (int index = 0; index < kDemanders; ++index) {
            demanders.push_back(MakeKitControl("demander", ""));
            // The ids run from 1 to 20 and reach the supplier through the item, so the first five
            // demanders show the five colours in table order.
            demanders.back()->SetID(index + 1);
            IGPWidgetSeatImpl* seat = row->InsertChild(WidgetFromControl(demanders.back().Get()), false);
            ASSERT_NE(seat, nullptr);
            // Twenty seats of 40 pixels make a row of 800, while the room gets 200, so five are in
            // view.
            seat->SetHorzMode(1, kDemanderWidth);
            seat->SetVertMode(7, 0);
        }
        dynamic_cast<CLQWidgetIncarnate*>(WidgetFromControl(roomControl.Get()))->SetInnerWidget(row.Get());

        RefPtr<IQuiControl> reference = MakeKitControl("refrence", "part");
        auto* refrence = dynamic_cast<IQuiRefrence*>(reference.Get());
        // Names the platform refuses: a path that leaves the home folder, a separator, none.
        for (const char* name : {"../x", "a/b", ""}) {
            SCOPED_TRACE(name);
            // The refused names are tried before the good one, while the reference is still empty;
            // a null inner widget then proves that nothing was loaded.
            refrence->LoadPlugin("", name, "swatch", nullptr);
            EXPECT_EQ(WidgetFromControl(reference.Get())->GetInnerWidget(), nullptr);
        }
        refrence->LoadPlugin("", "qxv_organiser_plugin", "swatch", nullptr);
        ASSERT_NE(WidgetFromControl(reference.Get())->GetInnerWidget(), nullptr) << "the plug-in's part";

        // The room takes x 0 to 200 and the plug-in's part the remaining 100, which is why its
        // colour is read at x 250.
        window.Add(roomControl.Get(), 5 * kDemanderWidth);
        window.Add(reference.Get(), kOrganiserWidth - 5 * kDemanderWidth);

        std::vector<uint32_t> shown;
        RunStepsWhenSettled({
            [&] {
                shown = window.Capture();
                // The point (60, 60) is the middle of the second demander, which spans x 40 to 80.
                // The window closes in the next step, so the loop can deliver the click first.
                window.ClickAt(kDemanderWidth + kDemanderWidth / 2, kOrganiserHeight / 2);
            },
            [&] { window.GetQuiWindow()->Close(0); },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kOrganiserWidth) * kOrganiserHeight);
        EXPECT_TRUE(SavePngToTestResults("OrganiserControlsWindowTest", shown.data(), kOrganiserWidth,
                                         kOrganiserHeight));
        // Reads the middle of each visible demander, at x 20, 60, 100, 140 and 180.
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE("demander " + std::to_string(index + 1));
            EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, kOrganiserWidth,
                                                            index * kDemanderWidth + kDemanderWidth / 2,
                                                            kOrganiserHeight / 2),
                                           kFaceScreen[index]));
        }
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, kOrganiserWidth, 250, kOrganiserHeight / 2),
                                       RGB(0, 128, 0)))
            << "the plug-in's part";
        // Joining the window walks every demander for its names, which supplies it once; the
        // room keeps them all, so drawing asks the application for nothing more.
        EXPECT_EQ(supplier.m_created, kDemanders);
        EXPECT_EQ(supplier.m_updated, 0);
        ASSERT_EQ(supplier.m_clicks.senders.size(), 1u) << "OnClick through the real loop";
        // Buttons are recorded in the order they were made, so index 1 is the second demander's as
        // long as the room supplies them from left to right.
        IQuiControl* secondButton = supplier.m_made[1];
        IQuiControl* sender = supplier.m_clicks.senders[0];
        EXPECT_TRUE(sender == secondButton ||
                    sender == dynamic_cast<IQuiControlY*>(secondButton)->GetControl())
            << "the second demander's button or its face";
        // The handlers are removed while the room still holds the buttons, because m_made has no
        // references of its own.
        for (IQuiControl* button : supplier.m_made)
            button->RemoveEventHandler(&supplier.m_clicks);
        // Takes the row out of the room before the local references to the row, the demanders and
        // the room are dropped.
        dynamic_cast<CLQWidgetIncarnate*>(WidgetFromControl(roomControl.Get()))->SetInnerWidget(nullptr);
    }
    FreeWidgetRegistry();
}

} // namespace
