#include "common/values/CLQValueSlot.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/ProbeObject.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string TextOf(const CLQValueSlot& slot)
{
    return slot.GetText() != nullptr ? slot.GetText() : "(null)";
}

// Texts around the size kept inside the slot, stored fresh, over a short text, over a long
// one, and glued onto themselves (the source lies in the slot).
TEST(CLQValueSlotTest, TextsOfEveryLength)
{
    for (size_t length :
         {size_t{0}, size_t{1}, size_t{22}, size_t{23}, size_t{24}, size_t{25}, size_t{1000}}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        for (const char* before : {"", "short", "a text long enough to live on the heap"}) {
            CLQValueSlot slot;
            ASSERT_TRUE(slot.SetText(before));
            ASSERT_TRUE(slot.SetText(text.c_str()));
            EXPECT_EQ(TextOf(slot), text);
            ASSERT_TRUE(slot.AppendText(slot.GetText()));
            EXPECT_EQ(TextOf(slot), text + text);
            ASSERT_TRUE(slot.SetText(slot.GetText() + length));
            EXPECT_EQ(TextOf(slot), text);
        }
    }
}

// Every length kept inside the slot, its source outside and inside the slot (a tail or a
// head of the text already there), so that source and target overlap at every offset.
TEST(CLQValueSlotTest, ShortTextsAtEveryOffsetWithinTheSlot)
{
    const std::string alphabet = "abcdefghijklmnopqrstuvw"; // the longest text kept inside
    for (size_t length = 0; length <= alphabet.size(); ++length) {
        SCOPED_TRACE(length);
        CLQValueSlot slot;
        ASSERT_TRUE(slot.SetText(alphabet.substr(0, length).c_str()));
        EXPECT_EQ(TextOf(slot), alphabet.substr(0, length));
        for (size_t from = 0; from <= alphabet.size(); ++from) {
            SCOPED_TRACE(from);
            ASSERT_TRUE(slot.SetText(alphabet.c_str()));
            ASSERT_TRUE(slot.SetText(slot.GetText() + from));
            EXPECT_EQ(TextOf(slot), alphabet.substr(from));
            ASSERT_TRUE(slot.SetText(alphabet.c_str()));
            ASSERT_TRUE(slot.SetText(slot.GetText() + from, std::min(length, alphabet.size() - from)));
            EXPECT_EQ(TextOf(slot), alphabet.substr(from, length));
        }
    }
}

TEST(CLQValueSlotTest, LengthLimitedCopiesNeedNoTerminator)
{
    CLQValueSlot slot;
    const char bytes[] = {'a', 'b', 'c'};
    ASSERT_TRUE(slot.SetText(bytes, 2));
    EXPECT_EQ(TextOf(slot), "ab");
    ASSERT_TRUE(slot.SetText(nullptr));
    EXPECT_EQ(slot.GetText(), nullptr);
    ASSERT_TRUE(slot.AppendText(nullptr));
    ASSERT_TRUE(slot.AppendText("cd"));
    EXPECT_EQ(TextOf(slot), "cd");
}

TEST(CLQValueSlotTest, OnlySetObjectHoldsAnObject)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    {
        CLQValueSlot slot;
        ASSERT_TRUE(slot.SetObject(probe.Get()));
        EXPECT_EQ(slot.GetObject(), probe.Get());
        EXPECT_EQ(std::memcmp(slot.GetText(), "$\x01$", 3), 0);
        EXPECT_EQ(record.count, 2);
        const std::string reference = slot.GetText();

        CLQValueSlot copy;
        ASSERT_TRUE(copy.SetText(reference.c_str())); // the same bytes, but text
        EXPECT_EQ(copy.GetObject(), nullptr);
        EXPECT_EQ(record.count, 2);

        ASSERT_TRUE(slot.AppendText("")); // appending onto an object replaces it
        EXPECT_EQ(slot.GetObject(), nullptr);
        EXPECT_EQ(TextOf(slot), "");
        EXPECT_EQ(record.count, 1);
        ASSERT_TRUE(slot.SetObject(probe.Get()));
    }
    EXPECT_EQ(record.count, 1); // the slot's destructor released it
}

} // namespace
