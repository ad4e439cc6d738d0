#include "common/patterns/IPATPrototypeImpl.h"

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "common/support/ProbeObject.h"

namespace {

// The argument the factory and the prototype's Clone were last called with.
uintptr_t g_factoryArgument = 0;

IQXVObject* MakeProbe(uintptr_t argument)
{
    g_factoryArgument = argument;
    static ProbeRecord record;
    record.count = 1;
    return new ProbeObject(record);
}

// A prototype that records its Clone word and answers a probe, or null when told to.
class ClonedPrototype final : public CLQObjectImpl<IQXVObject>
{
public:
    explicit ClonedPrototype(ProbeRecord* cloneRecord) : m_cloneRecord(cloneRecord) {}

    void AddRef() override { ++count; }
    int Release() override
    {
        const int remaining = --count;
        if (remaining == 0)
            delete this;
        return remaining;
    }
    IQXVObject* Clone(uint32_t word) override
    {
        cloneWord = word;
        return m_cloneRecord != nullptr ? new ProbeObject(*m_cloneRecord) : nullptr;
    }

    int count = 1;
    uint32_t cloneWord = 0;

private:
    ~ClonedPrototype() = default;

    ProbeRecord* m_cloneRecord;
};

class IPATPrototypeImplTest : public ::testing::Test
{
protected:
    RefPtr<IPATPrototypeImpl> m_registry = RefPtr<IPATPrototypeImpl>::Adopt(new IPATPrototypeImpl);
};

TEST_F(IPATPrototypeImplTest, CreatesByFactoryElseByCloneElseNull)
{
    ProbeRecord cloned;
    cloned.count = 1;
    auto* prototype = new ClonedPrototype(&cloned);
    auto* empty = new ClonedPrototype(nullptr);
    m_registry->RegisterFactory("a", &MakeProbe);
    m_registry->RegisterPrototype("b", prototype);
    m_registry->RegisterPrototype("c", empty);
    EXPECT_EQ(prototype->count, 2);

    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(m_registry->Create("a", 7));
    EXPECT_NE(made.Get(), nullptr);
    EXPECT_EQ(g_factoryArgument, 7u);

    RefPtr<IQXVObject> clone = RefPtr<IQXVObject>::Adopt(m_registry->Create("b", 3));
    EXPECT_NE(clone.Get(), nullptr);
    EXPECT_NE(clone.Get(), prototype);
    EXPECT_EQ(prototype->cloneWord, 3u);

    EXPECT_EQ(m_registry->Create("c", 1), nullptr);
    EXPECT_EQ(empty->cloneWord, 1u);
    // The bag finds "A" and "a" in different buckets, so the case is kept.
    EXPECT_EQ(m_registry->Create("A", 1), nullptr);
    EXPECT_EQ(m_registry->Create("missing", 1), nullptr);
    EXPECT_EQ(m_registry->Create(nullptr, 1), nullptr);

    // The registry's reference goes; the test's stays.
    m_registry->Unregister("b");
    EXPECT_EQ(prototype->count, 1);
    EXPECT_EQ(m_registry->FindPrototype("b"), nullptr);
    prototype->Release();
    empty->Release();
}

TEST_F(IPATPrototypeImplTest, FactoriesAndPrototypesShareOneNameSpace)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    m_registry->RegisterPrototype("x", object);
    EXPECT_EQ(m_registry->FindFactory("x"), nullptr);
    EXPECT_EQ(m_registry->FindPrototype("x"), object);
    EXPECT_EQ(record.count, 2);

    // A factory stored under the name releases the object held there.
    m_registry->RegisterFactory("x", &MakeProbe);
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(m_registry->FindFactory("x"), &MakeProbe);
    EXPECT_EQ(m_registry->FindPrototype("x"), nullptr);
    EXPECT_EQ(m_registry->FindFactory(nullptr), nullptr);
    m_registry->Unregister("missing");
    m_registry->Unregister(nullptr);
    object->Release();
    EXPECT_TRUE(record.deleted);
}

// The bag alone would find "gtb" under "GtB", whose bucket is the same.
TEST_F(IPATPrototypeImplTest, NamesKeepTheirCaseExactly)
{
    m_registry->RegisterFactory("gtb", &MakeProbe);
    EXPECT_EQ(m_registry->FindFactory("GtB"), nullptr);
    EXPECT_EQ(m_registry->Create("GtB", 1), nullptr);
    EXPECT_EQ(m_registry->FindFactory("gtb"), &MakeProbe);

    ProbeRecord record;
    auto* object = new ProbeObject(record);
    const char* names[] = {"GtB", "\x01gtb", "\x01"};
    for (const char* name : names)
        m_registry->RegisterPrototype(name, object);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_registry->FindPrototype(name), object);
        EXPECT_EQ(m_registry->FindFactory(name), nullptr);
    }
    EXPECT_EQ(m_registry->FindFactory("gtb"), &MakeProbe);
    EXPECT_EQ(m_registry->FindPrototype("GTB"), nullptr);
    EXPECT_EQ(m_registry->GetEntries()->GetCount(), 4);
    for (const char* name : names)
        m_registry->Unregister(name);
    EXPECT_EQ(record.count, 1);
    object->Release();
}

// Factory addresses keep all their bits: heap and code lie above 4 GiB natively.
TEST_F(IPATPrototypeImplTest, FactoryAddressesKeepTheirWidth)
{
    m_registry->RegisterFactory("wide", &MakeProbe);
    EXPECT_EQ(m_registry->GetEntries()->GetUInt64("wide"), reinterpret_cast<uintptr_t>(&MakeProbe));
}

TEST_F(IPATPrototypeImplTest, DestructionReleasesThePrototypes)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    m_registry->RegisterPrototype("p", object);
    object->Release();
    EXPECT_FALSE(record.deleted);
    m_registry.Reset();
    EXPECT_TRUE(record.deleted);
}

} // namespace
