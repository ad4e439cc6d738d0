/*
 * Checks the helpers that read the first or next value of an argument list as a bool, char, byte
 * or object. A null list, an empty list and a position past the end all read as false, 0 or null
 * instead of failing.
 */
#include "common/values/LQValueArgs.h"

#include "BD/IBDValue.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"

#include <gtest/gtest.h>

namespace {

TEST(LQValueArgsTest, NoListOrNoValueReadsAsNothing)
{
    BDPosition position = nullptr;
    EXPECT_FALSE(GetFirstArgBool(nullptr));
    EXPECT_FALSE(GetNextArgBool(nullptr, &position));
    EXPECT_EQ(GetFirstArgChar(nullptr), 0);
    EXPECT_EQ(GetFirstArgByte(nullptr), 0);
    EXPECT_EQ(GetFirstArgObject(nullptr), nullptr);

    RefPtr<IBDValueList> empty = MakeRef<CLQValueList>();
    EXPECT_FALSE(GetFirstArgBool(empty.Get()));
    EXPECT_FALSE(GetNextArgBool(empty.Get(), &position));
    EXPECT_EQ(GetFirstArgChar(empty.Get()), 0);
    EXPECT_EQ(GetFirstArgObject(empty.Get()), nullptr);
}

TEST(LQValueArgsTest, ReadsTheValues)
{
    RefPtr<IBDValueList> list = MakeRef<CLQValueList>();
    RefPtr<IBDValue> first = MakeRef<CLQValue>("-3", CLQValue::Flag::Clear);
    RefPtr<IBDValue> second = MakeRef<CLQValue>("no", CLQValue::Flag::Clear);
    RefPtr<IBDValue> third = MakeRef<CLQValue>("yes", CLQValue::Flag::Clear);
    list->AddTail(first.Get());
    list->AddTail(second.Get());
    list->AddTail(third.Get());
    RefPtr<IBDValue> holder = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    holder->SetObject(third.Get());
    list->AddHead(holder.Get());

    EXPECT_EQ(GetFirstArgObject(list.Get()), third.Get());
    list->Remove(nullptr);
    // RemoveHead() passes the list's reference to the caller, so it is adopted. With the holder
    // gone, "-3" is first again; read as a byte it is 256 - 3 = 253.
    RefPtr<IBDValue> taken = RefPtr<IBDValue>::Adopt(list->RemoveHead());
    EXPECT_EQ(GetFirstArgChar(list.Get()), -3);
    EXPECT_EQ(GetFirstArgByte(list.Get()), 253);
    EXPECT_TRUE(GetFirstArgBool(list.Get()));

    // A null position starts at the head, and each call moves it on. The first call only steps
    // over "-3", so the next two read "no" and "yes".
    BDPosition position = nullptr;
    (void)GetNextArgBool(list.Get(), &position);
    EXPECT_FALSE(GetNextArgBool(list.Get(), &position));
    EXPECT_TRUE(GetNextArgBool(list.Get(), &position));
    EXPECT_FALSE(GetNextArgBool(list.Get(), &position)); // past the end
}

} // namespace
