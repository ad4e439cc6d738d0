#include "gui/widgets/names/CWidgetNameIndex.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Differential test: random adds and removals of widgets under ids and names, drawn from a
// small pool so that keys come back and probe runs grow, against an ordered map of the same
// keys. After every step each key of the pool is looked up; every so often the index is
// walked in key order.
class CWidgetNameIndexTest : public WidgetTest
{
protected:
    // Names that differ in case only share a key.
    static std::string Folded(const std::string& name)
    {
        std::string folded;
        for (char c : name)
            folded.push_back(static_cast<char>(FoldWidgetNameByte(c)));
        return folded;
    }
};

TEST_F(CWidgetNameIndexTest, AgreesWithAnOrderedMapThroughAddsAndRemovals)
{
    constexpr int kPool = 300;
    std::vector<RefPtr<TestWidget>> widgets;
    for (int i = 0; i < kPool; ++i) {
        widgets.push_back(MakeRef<TestWidget>());
        widgets.back()->SetIdRaw(static_cast<uint32_t>(i % 97) * 4096 + 1);
        std::string name = (i % 3 == 0 ? "Item" : "item") + std::to_string(i % 150);
        widgets.back()->SetNameRaw(name.c_str());
    }
    CWidgetNameIndex byId(NameKey::Id);
    CWidgetNameIndex byName(NameKey::Name);
    std::map<uint32_t, IGPWidgetImpl*> ids;
    std::map<std::string, IGPWidgetImpl*> names;
    std::mt19937 random(5);
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        IGPWidgetImpl* widget = widgets[random() % kPool].Get();
        const uint32_t id = widget->GetId();
        const char* name = widget->GetName();
        const std::string key = Folded(name);
        if (random() % 2 == 0) {
            EXPECT_EQ(byId.Add(widget, id, name), ids.emplace(id, widget).second);
            EXPECT_EQ(byName.Add(widget, id, name), names.emplace(key, widget).second);
        } else {
            const bool heldId = ids.count(id) != 0 && ids[id] == widget;
            const bool heldName = names.count(key) != 0 && names[key] == widget;
            EXPECT_EQ(byId.Remove(widget, id, name), heldId);
            EXPECT_EQ(byName.Remove(widget, id, name), heldName);
            if (heldId)
                ids.erase(id);
            if (heldName)
                names.erase(key);
        }
        ASSERT_EQ(byId.GetCount(), static_cast<int32_t>(ids.size()));
        ASSERT_EQ(byName.GetCount(), static_cast<int32_t>(names.size()));
        for (const RefPtr<TestWidget>& probe : widgets) {
            auto foundId = ids.find(probe->GetId());
            auto foundName = names.find(Folded(probe->GetName()));
            ASSERT_EQ(byId.Find(probe->GetId(), nullptr), foundId != ids.end() ? foundId->second : nullptr);
            ASSERT_EQ(byName.Find(0, probe->GetName()),
                      foundName != names.end() ? foundName->second : nullptr);
        }
        if (step % 500 == 0) {
            int32_t index = 0;
            for (const auto& [k, w] : ids)
                ASSERT_EQ(byId.GetSortedAt(index++), w);
            index = 0;
            for (const auto& [k, w] : names)
                ASSERT_EQ(byName.GetSortedAt(index++), w);
            EXPECT_EQ(byName.GetSortedAt(index), nullptr);
            EXPECT_EQ(byName.GetSortedAt(-1), nullptr);
        }
    }
}

} // namespace
