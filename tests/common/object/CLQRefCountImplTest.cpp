#include "common/object/CLQRefCountImpl.h"

#include "QXV/IQXVObjectRef.h"
#include "common/object/CLQRefCount.h"

#include <gtest/gtest.h>

namespace {

// Counted with a CLQRefCount word, as the tables and values are; its destructor is
// private, as theirs, and virtual, so that a subclass is deleted whole.
class WordCounted : public CLQRefCountImpl<WordCounted, IQXVObjectRef>
{
public:
    WordCounted(int* deletions, uint32_t initial) : m_count(initial), m_deletions(deletions) {}

protected:
    virtual ~WordCounted() { ++*m_deletions; }

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count;
    int* m_deletions;
};

class WordCountedExt final : public WordCounted
{
public:
    WordCountedExt(int* deletions, int* extDeletions)
        : WordCounted(deletions, 1), m_extDeletions(extDeletions)
    {
    }

private:
    ~WordCountedExt() override { ++*m_extDeletions; }

    int* m_extDeletions;
};

// Counted with a plain int, as the piece lists are.
class IntCounted final : public CLQRefCountImpl<IntCounted, IQXVObjectRef>
{
public:
    IntCounted(int* deletions, int initial) : m_count(initial), m_deletions(deletions) {}

private:
    friend CLQRefCountImpl;
    ~IntCounted() { ++*m_deletions; }

    int m_count;
    int* m_deletions;
};

template <typename T> void ExpectDeletedAtZero(T* object, const int& deletions)
{
    object->AddRef();
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(deletions, 0);
    object->AddRef();
    object->AddRef();
    EXPECT_EQ(object->Release(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deletions, 1);
}

TEST(CLQRefCountImplTest, ReleaseDeletesAtZero)
{
    {
        SCOPED_TRACE("count word");
        int deletions = 0;
        ExpectDeletedAtZero(new WordCounted(&deletions, 1), deletions);
    }
    {
        SCOPED_TRACE("plain int");
        int deletions = 0;
        ExpectDeletedAtZero(new IntCounted(&deletions, 1), deletions);
    }
}

TEST(CLQRefCountImplTest, SubclassIsDeletedWhole)
{
    int deletions = 0;
    int extDeletions = 0;
    auto* object = new WordCountedExt(&deletions, &extDeletions);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(extDeletions, 1);
    EXPECT_EQ(deletions, 1);
}

TEST(CLQRefCountImplTest, CountStaysWhereTheClassKeepsIt)
{
    // The template adds no data: the object is its interface part and its own fields.
    struct Layout
    {
        void* vtable;
        CLQRefCount count;
        int* deletions;
    };
    EXPECT_EQ(sizeof(WordCounted), sizeof(Layout));
}

} // namespace
