#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GP/CLQMadePainter.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterManager.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiDropper.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "form_builder/controltree/CPanelFormTree.h"
#include "form_builder/form/CPanelForm.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "form_builder/surface/CPanelFormPreview.h"
#include "painter/entry/PainterLibrary.h"

namespace {

// The designer with the painter library's factory as its painter source, as its DLL's entry
// sets it. Painters are counted alive by their made part; in this program the toolkit's and
// the painter library's painters share one count.
class FormPagePaintersTest : public FormBuilderTest
{
protected:
    void SetUp() override
    {
        FormBuilderTest::SetUp();
        SetFormBuilderPainterSource(GetPainterLibraryFactory);
    }
    void TearDown() override
    {
        SetFormBuilderPainterSource(nullptr);
        FormBuilderTest::TearDown();
    }
};

struct PagePart
{
    const char* name;
    // The painters the part asks the painter library's factory for.
    int32_t factoryPainters;
    std::function<std::shared_ptr<void>(IQXVGui* gui)> build;
};

const PagePart kPageParts[] = {
    {"design surface", 2,
     [](IQXVGui* gui) {
         auto preview = std::make_shared<CPanelFormPreview>();
         EXPECT_NE(preview->Build(gui, nullptr, nullptr), nullptr);
         return std::shared_ptr<void>(preview);
     }},
    {"control tree", 1,
     [](IQXVGui* gui) {
         auto tree = std::make_shared<CPanelFormTree>();
         EXPECT_NE(tree->Build(gui, nullptr, nullptr), nullptr);
         return std::shared_ptr<void>(tree);
     }},
    {"form page", 3,
     [](IQXVGui* gui) {
         return std::shared_ptr<void>(std::shared_ptr<CPanelBase>(CPanelForm::Create(gui, nullptr, nullptr)));
     }},
};

// The painters alive while a part lives and after it went, each less those alive before.
struct PainterRound
{
    int32_t whileBuilt;
    int32_t leftBehind;
};

PainterRound BuildAndLetGo(const PagePart& part, IQXVGui* gui)
{
    const int32_t before = CLQMadePainter::GetLiveCount();
    std::shared_ptr<void> built = part.build(gui);
    const int32_t whileBuilt = CLQMadePainter::GetLiveCount() - before;
    built.reset();
    return {whileBuilt, CLQMadePainter::GetLiveCount() - before};
}

// A part of the form page frees every painter it had when it goes, however often it is built
// and let go: the factory's, and the toolkit's painters of its controls, which go with
// them (a row's expander bound to the tree or list holding the row would keep both). Each
// round is compared with the same part built without the painter library, whose painters
// are the toolkit's alone: with the library the part has its factory's painters more.
TEST_F(FormPagePaintersTest, EachPartOfThePageFreesItsPaintersWhenItGoes)
{
    for (const PagePart& part : kPageParts) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(part.name) + ", round " + std::to_string(round));
            SetFormBuilderPainterSource(nullptr);
            const PainterRound own = BuildAndLetGo(part, gui);
            SetFormBuilderPainterSource(GetPainterLibraryFactory);
            const PainterRound made = BuildAndLetGo(part, gui);
            EXPECT_EQ(made.whileBuilt, own.whileBuilt + part.factoryPainters);
            EXPECT_EQ(own.leftBehind, 0) << "the controls' painters left behind";
            EXPECT_EQ(made.leftBehind, 0) << "the factory's painters left behind";
        }
    }
}

// The design surface alone keeps nothing: every painter it had is freed with it.
TEST_F(FormPagePaintersTest, TheDesignSurfaceLeavesNoPainterBehind)
{
    const int32_t start = CLQMadePainter::GetLiveCount();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(BuildAndLetGo(kPageParts[0], gui).leftBehind, 0);
    }
    EXPECT_EQ(CLQMadePainter::GetLiveCount(), start);
}

// The surface may be drawn after the design surface object is gone (a window still holds
// it): its background draws with its own painter again, in the surface colour, and nothing
// reaches the freed grid or composite.
TEST_F(FormPagePaintersTest, TheSurfaceDrawsWithItsOwnPainterAfterThePreviewGoes)
{
    DesignerWindowKit kit;
    kit.SetUp();
    auto preview = std::make_unique<CPanelFormPreview>();
    IQuiControl* control = preview->Build(gui, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    RefPtr<IQuiControl> background = preview->GetBackground();
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    ASSERT_NE(decoration, nullptr);
    ASSERT_NE(kit.Seat(control, CGPRect{0, 0, 300, 200}), nullptr);
    kit.Redraw();
    IGPPainter* composite = decoration->GetPainter();
    ASSERT_EQ(dynamic_cast<IGPPainterBackground*>(composite), nullptr) << "the composite draws the surface";

    preview.reset();
    kit.Redraw();
    IGPPainter* painter = decoration->GetPainter();
    EXPECT_NE(painter, composite);
    auto* own = dynamic_cast<IGPPainterBackground*>(painter);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetNormalBrush(), nullptr);
    EXPECT_EQ(own->GetNormalBrush()->GetColor(), 0xffdadadau);
    kit.Redraw();
    kit.Close();
}

// The control tree's dropper lets go of its painter before the tree frees it: a drop marker
// drawn later finds no painter of the tree's.
TEST_F(FormPagePaintersTest, TheDropperLetsGoOfItsPainterWithTheTree)
{
    auto tree = std::make_unique<CPanelFormTree>();
    ASSERT_NE(tree->Build(gui, nullptr, nullptr), nullptr);
    RefPtr<IQuiControl> dropper = tree->GetDropper();
    auto* drop = dynamic_cast<IQuiDropper*>(dropper.Get());
    ASSERT_NE(drop, nullptr);
    IGPPainterManager* manager = drop->GetPainterManager();
    ASSERT_NE(manager, nullptr);
    IGPPainter* painter = manager->CreatePainter(nullptr, 0);
    ASSERT_NE(painter, nullptr) << "the factory's dropper painter";
    EXPECT_EQ(manager->GetFirstProvider(), painter);

    tree.reset();
    EXPECT_EQ(manager->GetFirstProvider(), nullptr);
    EXPECT_NE(manager->CreatePainter(nullptr, 0), painter);
}

} // namespace
