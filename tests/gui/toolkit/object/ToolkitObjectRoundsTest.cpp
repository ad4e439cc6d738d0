#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/RefPtr.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// A program of its own: it frees and makes the toolkit object again, which no other test
// of the registrations made at load may see.

namespace {

// The toolkit's kinds; the registrations test pins their names and order at load.
constexpr size_t kKindCount = 108;

std::vector<std::string> KeysOf(IQXVObjectIterator* names)
{
    std::vector<std::string> keys;
    for (names->First(0); !names->IsEnd(0); names->Next())
        keys.emplace_back(static_cast<const char*>(names->GetCurrent()));
    names->Destroy();
    return keys;
}

// A creator name as it was registered: the registry stores a capital as a mark and its
// small letter, and the mark itself twice.
std::string RegisteredForm(const std::string& stored)
{
    std::string name;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\x01' && i + 1 < stored.size()) {
            ++i;
            name += stored[i] == '\x01' ? stored[i] : static_cast<char>(stored[i] - 'a' + 'A');
        } else {
            name += stored[i];
        }
    }
    return name;
}

std::vector<std::string> PainterKeys()
{
    return KeysOf(GetDefaultPainterProvider()->GetRegistry()->GetEntries()->CreateOrderedIterator());
}

std::vector<std::string> ElementKeys()
{
    return KeysOf(GetElementRegistry()->GetEntries()->CreateOrderedIterator());
}

std::vector<std::string> CreatorNames()
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    return registry != nullptr ? KeysOf(registry->CreateCreatorIterator()) : std::vector<std::string>{};
}

// Every round frees the toolkit object and takes a new one: it makes every kind, finds the
// same creator names, and its painter and element registries answer as at load.
TEST(ToolkitObjectRoundsTest, ANewToolkitObjectHasEveryRegistrationOfTheLoad)
{
    const std::vector<std::string> loadCreators = CreatorNames();
    std::vector<std::string> kinds;
    for (const std::string& creator : loadCreators) {
        const char* kind = GetControlKindRegistry()->FindKindOfCreator(RegisteredForm(creator).c_str());
        ASSERT_NE(kind, nullptr) << creator;
        kinds.emplace_back(kind);
    }
    const std::vector<std::string> loadPainters = PainterKeys();
    const std::vector<std::string> loadElements = ElementKeys();
    ASSERT_EQ(kinds.size(), kKindCount);
    ASSERT_FALSE(loadPainters.empty());
    ASSERT_FALSE(loadElements.empty());

    for (int round = 0; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round > 0)
            FreeToolkitObject();
        IQXVGui* gui = GetToolkitObject();
        ASSERT_NE(gui, nullptr);
        for (const std::string& kind : kinds) {
            auto control =
                RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind.c_str(), "made", nullptr));
            ASSERT_NE(control.Get(), nullptr) << kind;
            EXPECT_STREQ(control->GetName(), "made") << kind;
        }
        EXPECT_EQ(CreatorNames(), loadCreators) << "the creator names, in load order";

        EXPECT_EQ(PainterKeys(), loadPainters);
        for (const std::string& key : loadPainters) {
            IGPPainter* painter = GetDefaultPainterProvider()->GetPainter(key.c_str(), nullptr, nullptr, 0);
            ASSERT_NE(painter, nullptr) << key;
            EXPECT_TRUE(painter->IsKindOf(key.c_str())) << key;
            DeleteMadePainter(painter);
        }
        EXPECT_EQ(ElementKeys(), loadElements);
        for (const std::string& key : loadElements) {
            std::unique_ptr<CExTextElement> element(
                GetElementRegistry()->CreateElement(std::stoi(key), 0, 0, 0, 0));
            EXPECT_NE(element, nullptr) << "element " << key;
        }
        FreeWidgetRegistry();
    }
    FreeToolkitObject();
}

} // namespace
