/*
 * Checks a pool that keeps spare objects by kind. Give stores an object and Take hands back the
 * latest one; when a kind has no spare, Take turns to CreateObject, and what Give cannot keep goes
 * to DiscardObject. RecordingPool overrides both hooks to log the calls before passing them on,
 * while Spare counts real deletions, so the tests can compare requests with effects.
 */
#include "gui/painting/pool/CLQObjectPool.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/object/CLQObjectImpl.h"

namespace {

// A counted object that counts its deletions in a shared tally.
class Spare final : public CLQObjectImpl<IQXVObject>
{
public:
    // Holds a reference to the tally, which must therefore outlive the object.
    explicit Spare(int& deleted) : m_deleted(deleted) {}

    void AddRef() override { ++m_count; }
    int Release() override
    {
        // The result is kept in a local because m_count is gone after delete this.
        const int remaining = --m_count;
        if (remaining == 0) {
            ++m_deleted;
            delete this;
        }
        return remaining;
    }

private:
    ~Spare() = default;

    int m_count = 1;
    int& m_deleted;
};

// A pool that records what it is asked to make and to discard, and releases what it
// discards.
class RecordingPool final : public CLQObjectPool
{
public:
    RecordingPool() : CLQObjectPool(2) {}
    // Must run here: once the base destructor is reached, virtual calls no longer get to the
    // DiscardObject override.
    ~RecordingPool() override { DiscardAll(); }

    IQXVObject* CreateObject(uint8_t kind) override
    {
        created.push_back(kind);
        return CLQObjectPool::CreateObject(kind);
    }
    void DiscardObject(uint8_t kind, IQXVObject* object) override
    {
        ++discarded;
        CLQObjectPool::DiscardObject(kind, object);
    }

    std::vector<uint8_t> created;
    int discarded = 0;
};

TEST(CLQObjectPoolTest, KeepsAtMost256OfAKind)
{
    int deleted = 0;
    RecordingPool pool;
    IQXVObject* last = nullptr;
    for (int i = 0; i < 257; ++i) {
        last = new Spare(deleted);
        pool.Give(0, last);
    }
    EXPECT_EQ(pool.GetSpareCount(0), 256);
    EXPECT_EQ(pool.discarded, 1);
    EXPECT_EQ(deleted, 1);

    IQXVObject* kept = new Spare(deleted);
    pool.Give(1, kept);
    pool.Give(0, nullptr);
    // The pool has kinds 0 and 1, so kind 2 is out of range and its object is discarded. The null
    // given before adds nothing, and the total goes from 1 to 2.
    pool.Give(2, new Spare(deleted));
    EXPECT_EQ(pool.discarded, 2);
    EXPECT_EQ(deleted, 2);

    EXPECT_EQ(pool.Take(1), kept);
    EXPECT_TRUE(pool.created.empty());
    // Kind 1 has just been emptied and kind 5 does not exist; both requests reach CreateObject,
    // whose base version answers null.
    EXPECT_EQ(pool.Take(1), nullptr);
    EXPECT_EQ(pool.Take(5), nullptr);
    EXPECT_EQ(pool.created, (std::vector<uint8_t>{1, 5}));
    kept->Release();
    EXPECT_NE(last, nullptr);
}

TEST(CLQObjectPoolTest, TakeAnswersTheLastOneGiven)
{
    int deleted = 0;
    CLQObjectPool pool(2);
    IQXVObject* first = new Spare(deleted);
    IQXVObject* second = new Spare(deleted);
    pool.Give(0, first);
    pool.Give(0, second);
    EXPECT_EQ(pool.Take(0), second);
    second->Release();
    EXPECT_EQ(pool.GetSpareCount(0), 1);
    EXPECT_EQ(deleted, 1);
}

// Every spare left goes to DiscardObject, the derived pool's while it is still whole.
TEST(CLQObjectPoolTest, DestructionDiscardsTheSpares)
{
    int deleted = 0;
    {
        RecordingPool pool;
        for (int i = 0; i < 3; ++i)
            pool.Give(static_cast<uint8_t>(i % 2), new Spare(deleted));
    }
    EXPECT_EQ(deleted, 3);
    {
        CLQObjectPool base(1);
        base.Give(0, new Spare(deleted));
    }
    EXPECT_EQ(deleted, 4);
}

} // namespace
