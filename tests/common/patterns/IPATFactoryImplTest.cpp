#include "common/patterns/IPATFactoryImpl.h"

#include <gtest/gtest.h>

#include <string>

#include "common/patterns/IPATMementoImpl.h"
#include "common/patterns/IPATPrototypeImpl.h"
#include "common/support/ProbeObject.h"

namespace factory_test {

uintptr_t g_lastArgument = 0;
ProbeRecord g_made;

IQXVObject* MakeRecordedProbe(uintptr_t argument)
{
    g_lastArgument = argument;
    g_made = ProbeRecord{};
    return new ProbeObject(g_made);
}

// Records the names and kinds Create is asked for, as a derived factory sees them.
class NameRecordingFactory final : public IPATFactoryImpl
{
public:
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override
    {
        askedName = name;
        askedKind = kind;
        return IPATFactoryImpl::Create(name, argument, kind);
    }

    std::string askedName = "unset";
    std::string askedKind = "unset";
};

TEST(IPATFactoryImplTest, CreatesThroughItsRegistry)
{
    auto factory = RefPtr<IPATFactoryImpl>::Adopt(new IPATFactoryImpl);
    ASSERT_NE(factory->GetPrototype(), nullptr);
    factory->GetPrototype()->RegisterFactory("Probe", &MakeRecordedProbe);

    auto made = RefPtr<IQXVObject>::Adopt(factory->Create("Probe", 7, "ignored"));
    EXPECT_NE(made.Get(), nullptr);
    EXPECT_EQ(g_lastArgument, 7u);
    EXPECT_EQ(factory->Create("probe", 7, ""), nullptr) << "names keep their case";
    EXPECT_EQ(factory->Create("Other", 7, ""), nullptr);
}

TEST(IPATFactoryImplTest, PrototypeNameClones)
{
    auto factory = RefPtr<IPATFactoryImpl>::Adopt(new IPATFactoryImpl);
    ProbeRecord clone;
    ProbeRecord original;
    original.cloneRecord = &clone;
    auto prototype = RefPtr<IQXVObject>::Adopt(new ProbeObject(original));
    factory->GetPrototype()->RegisterPrototype("Shape", prototype.Get());
    auto made = RefPtr<IQXVObject>::Adopt(factory->Create("Shape", 3, ""));
    EXPECT_NE(made.Get(), nullptr);
    EXPECT_NE(made.Get(), prototype.Get());
    EXPECT_EQ(original.count, 2) << "the registry holds its own reference";
}

TEST(IPATFactoryImplTest, CreateDefaultAsksCreateWithTheDefaultName)
{
    auto factory = RefPtr<NameRecordingFactory>::Adopt(new NameRecordingFactory);
    EXPECT_TRUE(factory->IsNameEmpty());
    EXPECT_STREQ(factory->GetName(), "");
    EXPECT_EQ(factory->CreateDefault(1), nullptr);
    EXPECT_EQ(factory->askedName, "");
    EXPECT_EQ(factory->askedKind, "");

    factory->GetPrototype()->RegisterFactory("Probe", &MakeRecordedProbe);
    factory->SetName("Probe");
    EXPECT_FALSE(factory->IsNameEmpty());
    auto made = RefPtr<IQXVObject>::Adopt(factory->CreateDefault(9));
    EXPECT_NE(made.Get(), nullptr);
    EXPECT_EQ(g_lastArgument, 9u);
    EXPECT_EQ(factory->askedName, "Probe");

    factory->SetName(nullptr);
    EXPECT_TRUE(factory->IsNameEmpty());
}

TEST(IPATFactoryImplTest, SetPrototypeSwapsReferences)
{
    auto factory = RefPtr<IPATFactoryImpl>::Adopt(new IPATFactoryImpl);
    auto other = RefPtr<IPATPrototypeImpl>::Adopt(new IPATPrototypeImpl);
    factory->SetPrototype(other.Get());
    EXPECT_EQ(factory->GetPrototype(), other.Get());
    EXPECT_EQ(other->Release(), 1) << "the factory holds a reference of its own";
    other->AddRef();
    factory->SetPrototype(nullptr);
    EXPECT_EQ(factory->GetPrototype(), nullptr);
    EXPECT_EQ(factory->Create("Probe", 1, ""), nullptr);
    EXPECT_EQ(factory->CreateDefault(1), nullptr);
}

TEST(IPATFactoryImplTest, UserValueIsKept)
{
    auto factory = RefPtr<IPATFactoryImpl>::Adopt(new IPATFactoryImpl);
    EXPECT_EQ(factory->GetUserValue(), 0u);
    factory->SetUserValue(0xDEADBEEF);
    EXPECT_EQ(factory->GetUserValue(), 0xDEADBEEFu);
}

TEST(IPATMementoImplTest, BaseRecordsNothingAndDestroysItself)
{
    IPATMemento* memento = new IPATMementoImpl;
    memento->Record(0x1234);
    memento->Restore();
    memento->Destroy(); // the leak checker catches a memento that outlives it
}

} // namespace factory_test
