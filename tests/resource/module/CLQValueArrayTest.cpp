/*
 * Checks the value array's editing, copying and text form. The array stores the very values it is
 * given and holds a reference to each, so tests compare pointers and reference counts as well as
 * contents. Bad indices and unsuitable arguments are answered with -1, null or no change, never
 * with a failure that a caller must catch.
 */
#include "resource/module/CLQValueArray.h"

#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQValue.h"

namespace {

// Makes a new value on each call, so two values are the same object only when the same RefPtr was
// used.
RefPtr<CLQValue> Text(const char* text)
{
    return MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
}

// An object whose text form is fixed.
class WritingObject final : public CLQRefCountImpl<WritingObject, CLQObjectImpl<IQXVObject>>
{
    friend CLQRefCountImpl<WritingObject, CLQObjectImpl<IQXVObject>>;

public:
    void WriteText(ICOByteStream* output, uint32_t) override { output->Write("<obj>", 1, 5); }

private:
    ~WritingObject() = default;
    // Starts at 1 for the reference that RefPtr::Adopt takes over.
    int m_count = 1;
};

} // namespace

TEST(CLQValueArrayTest, InsertsRemovesAndHoldsReferences)
{
    RefPtr<CLQValueArray> array = MakeRef<CLQValueArray>("row");
    RefPtr<CLQValue> a = Text("a"), b = Text("b"), c = Text("c");
    EXPECT_EQ(array->Add(a.Get()), 0);
    EXPECT_EQ(array->Add(c.Get()), 1);
    EXPECT_EQ(array->InsertAt(1, b.Get()), 1);
    // The array is now a, b, c, a: the same value may stand in it twice, and each place holds its
    // own reference.
    EXPECT_EQ(array->InsertAt(99, a.Get()), 3) << "beyond the count appends";
    EXPECT_EQ(array->Add(nullptr), -1);
    ASSERT_EQ(array->GetCount(), 4);
    EXPECT_STREQ(array->GetAt(1)->GetString(), "b");
    EXPECT_EQ(array->GetAt(4), nullptr);
    EXPECT_EQ(array->GetAt(-1), nullptr);
    array->RemoveAt(0);
    // Index 7 is past the end and removes nothing, so b, c, a remain.
    array->RemoveAt(7);
    EXPECT_EQ(array->GetCount(), 3);
    EXPECT_STREQ(array->GetAt(0)->GetString(), "b");
    array->RemoveAll();
    EXPECT_EQ(array->GetCount(), 0);
    a->AddRef();
    // Release answers the count that is left. Here 1 is the test's own reference, so both of the
    // array's references to this value are gone.
    EXPECT_EQ(a->Release(), 1) << "every reference the array took was given back";
}

TEST(CLQValueArrayTest, CopyTakesNameAndValues)
{
    RefPtr<CLQValueArray> source = MakeRef<CLQValueArray>("source");
    RefPtr<CLQValueArray> target = MakeRef<CLQValueArray>("target");
    RefPtr<CLQValue> x = Text("x"), y = Text("y"), old = Text("old");
    ASSERT_EQ(source->Add(x.Get()), 0);
    ASSERT_EQ(source->Add(y.Get()), 1);
    ASSERT_EQ(target->Add(old.Get()), 0);
    // Replaces the old name and contents instead of adding to them, and shares the source's
    // values, as the pointer checks below show.
    target->CopyFrom(source.Get());
    EXPECT_STREQ(target->GetName(), "source");
    ASSERT_EQ(target->GetCount(), 2);
    EXPECT_EQ(target->GetAt(0), x.Get());
    EXPECT_EQ(target->GetAt(1), y.Get());
    // Copying from itself must not empty the array before its values are read.
    target->CopyFrom(target.Get());
    EXPECT_EQ(target->GetCount(), 2) << "copying itself changes nothing";
    // CopyFrom takes objects of other kinds as well, so it has to tell an array from a plain value
    // before it changes anything.
    target->CopyFrom(x.Get());
    EXPECT_STREQ(target->GetName(), "source") << "another kind of object changes nothing";
}

TEST(CLQValueArrayTest, TextFormIsNameThenEachValue)
{
    RefPtr<CLQValueArray> array = MakeRef<CLQValueArray>("n=");
    RefPtr<CLQValue> text = Text("text");
    RefPtr<CLQValue> holder = Text(nullptr);
    RefPtr<WritingObject> object = RefPtr<WritingObject>::Adopt(new WritingObject());
    holder->SetObject(object.Get());
    ASSERT_EQ(array->Add(text.Get()), 0);
    ASSERT_EQ(array->Add(holder.Get()), 1);
    RefPtr<TestMemoryStream> output = TestMemoryStream::Create();
    array->WriteText(output.Get(), 0);
    // The name is written before each value, not once at the front, and a value that holds an
    // object writes that object's own text.
    EXPECT_EQ(output->GetBytes(), "n=textn=<obj>");
}
