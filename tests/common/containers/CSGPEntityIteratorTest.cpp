/*
 * Checks an iterator that walks the children of a CSGPEntityList in the direction fixed when the
 * list creates it. The fixture fills a list with entities 1 to 3, and the walks read their ids
 * through the IQXVObjectIterator interface. First must come before reading, since a new iterator
 * stands on the list's terminator.
 */
#include "common/containers/CSGPEntityIterator.h"
#include "common/containers/CSGPEntityList.h"

#include <memory>
#include <vector>

#include "common/support/EntityRecorder.h"

#include <gtest/gtest.h>

namespace {

// Lets unique_ptr end an iterator through Destroy instead of delete, also when an assertion leaves
// the test early.
struct IteratorDeleter
{
    void operator()(IQXVObjectIterator* iterator) const { iterator->Destroy(); }
};
using IteratorPtr = std::unique_ptr<CSGPEntityIterator, IteratorDeleter>;

std::vector<int> WalkEntities(IQXVObjectIterator* iterator)
{
    std::vector<int> ids;
    // The cast holds because the lists walked here contain recorders alone, and IsEnd stops the
    // loop before the terminator is read as one.
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
        ids.push_back(static_cast<RecordingEntity*>(iterator->GetCurrent())->m_id);
    return ids;
}

class CSGPEntityIteratorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int id = 1; id <= 3; ++id)
            m_list.AddTail(new RecordingEntity(&m_log, id));
    }

    // Declared before the list so that it is destroyed after it: the list's destructor deletes the
    // entities, and they write to this log.
    EntityLog m_log;
    CSGPEntityList m_list;
};

TEST_F(CSGPEntityIteratorTest, WalksInTheDirectionItWasMadeWith)
{
    struct Case
    {
        const char* name;
        ListDirection direction;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"forward", ListDirection::Forward, {1, 2, 3}},
        {"backward", ListDirection::Backward, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IteratorPtr iterator(m_list.CreateIterator(c.direction));
        ASSERT_NE(iterator, nullptr);
        EXPECT_TRUE(iterator->IsEnd(0));
        EXPECT_EQ(iterator->GetCurrent(), m_list.GetTerminator());
        EXPECT_EQ(WalkEntities(iterator.get()), c.expected);
        // IsForward answers true even for the backward walk, so it does not tell the real
        // direction.
        EXPECT_TRUE(iterator->IsForward());
        // Asks for the opposite direction; the second walk shows that the request changes nothing.
        iterator->SetForward(c.direction == ListDirection::Backward);
        EXPECT_EQ(WalkEntities(iterator.get()), c.expected);
        EXPECT_EQ(iterator->GetCurrentValue(), 0u);
    }
}

TEST_F(CSGPEntityIteratorTest, PrevStepsAgainstTheDirection)
{
    IteratorPtr iterator(m_list.CreateIterator(ListDirection::Backward));
    iterator->First(0);
    EXPECT_EQ(static_cast<RecordingEntity*>(iterator->GetCurrent())->m_id, 3);
    iterator->Next();
    EXPECT_EQ(static_cast<RecordingEntity*>(iterator->GetCurrent())->m_id, 2);
    // Backward, Next goes from 3 to 2, so Prev returns to 3. One more Prev leaves the front of the
    // walk and reaches the terminator.
    iterator->Prev();
    EXPECT_EQ(static_cast<RecordingEntity*>(iterator->GetCurrent())->m_id, 3);
    iterator->Prev();
    EXPECT_TRUE(iterator->IsEnd(0));
}

TEST_F(CSGPEntityIteratorTest, EmptyListEndsAtOnce)
{
    CSGPEntityList empty;
    IteratorPtr iterator(empty.CreateIterator(ListDirection::Forward));
    iterator->First(0);
    EXPECT_TRUE(iterator->IsEnd(0));
}

} // namespace
