#include "common/object/MakeRef.h"

#include <new>

#include "common/object/CLQObjectImpl.h"
#include "common/object/IQXVObjectT.h"
#include "common/values/CLQBDPropBag.h"

#include <gtest/gtest.h>

namespace {

// Starts at one reference, as most counted classes do; records its count and deletion.
class Probe final : public CLQObjectImpl<IQXVObject>
{
public:
    Probe(int* count, int* deletions) : m_count(count), m_deletions(deletions) { *m_count = 1; }

    void AddRef() override { ++*m_count; }
    int Release() override
    {
        const int remaining = --*m_count;
        if (remaining == 0)
            delete this;
        return remaining;
    }

private:
    ~Probe() { ++*m_deletions; }

    int* m_count;
    int* m_deletions;
};

struct DeletionTracked
{
    explicit DeletionTracked(int* deletions) : m_deletions(deletions) {}
    ~DeletionTracked() { ++*m_deletions; }
    int* m_deletions;
};

struct ThrowsWhileMade
{
    ThrowsWhileMade() { throw std::bad_alloc(); }
    void AddRef() {}
    int Release() { return 0; }
};

TEST(MakeRefTest, CallerHoldsTheOneReference)
{
    int count = 0;
    int deletions = 0;
    {
        RefPtr<Probe> made = MakeRef<Probe>(&count, &deletions);
        ASSERT_TRUE(made);
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(MakeRefTest, ClassThatStartsAtZeroGetsItsReferenceToo)
{
    int deletions = 0;
    {
        RefPtr<IQXVObjectT<DeletionTracked>> made = MakeRef<IQXVObjectT<DeletionTracked>>(&deletions);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(MakeRefTest, ReferenceMovesToAHolderOfTheInterface)
{
    int count = 0;
    int deletions = 0;
    {
        RefPtr<IQXVObject> held = MakeRef<Probe>(&count, &deletions);
        EXPECT_EQ(count, 1);
        RefPtr<IQXVObject> copy = held;
        EXPECT_EQ(count, 2);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(MakeRefTest, ConstructorArgumentsPassThrough)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::On);
    ASSERT_TRUE(bag);
    const int32_t width = 40;
    bag->SetInt("Width", &width);
    EXPECT_EQ(bag->GetInt("WIDTH"), 40);
}

TEST(MakeRefTest, OutOfMemoryInTheConstructorAnswersNull)
{
    EXPECT_FALSE(MakeRef<ThrowsWhileMade>());
}

} // namespace
