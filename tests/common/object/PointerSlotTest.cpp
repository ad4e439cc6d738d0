// Every place the common library keeps a pointer or a pointer-sized value gives it back
// whole. On x86_64 the heap lies above 4 GiB, so a slot declared 32 bits wide would
// lose the high half here.
#include <cstdint>
#include <functional>

#include "common/containers/CCallbackStack.h"
#include "common/containers/CLQIndexedDataT.h"
#include "common/containers/CLQObjectArray2.h"
#include "common/containers/CLQObjectList.h"
#include "common/containers/CObjectStack.h"
#include "common/containers/CValueNodeList.h"
#include "common/containers/CVarArray.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "common/values/LQLazyBag.h"

#include "common/support/ProbeObject.h"

#include <gtest/gtest.h>

namespace {

void IgnoreRelease(void*, uintptr_t) {}

// A value with every bit of the word in use: the high half differs from the low half,
// so truncation or sign extension both show.
constexpr uintptr_t kWideValue = static_cast<uintptr_t>(0xA5C3'96F0'1E2D'3B4CULL);

class PointerSlotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_object = new ProbeObject(m_record);
#ifndef _WIN32
        if constexpr (sizeof(void*) == 8) {
            // The native x86_64 heap lies above 4 GiB, so the address itself needs 64 bits
            // (Wine's heap may not: there the wide values below carry the proof).
            ASSERT_GT(reinterpret_cast<uintptr_t>(m_object), uintptr_t{0xFFFFFFFF});
        }
#endif
    }
    void TearDown() override
    {
        m_object->Release();
    }

    ProbeRecord m_record;
    IQXVObject* m_object = nullptr;
};

TEST_F(PointerSlotTest, ObjectsComeBackWhole)
{
    struct Case
    {
        const char* name;
        std::function<IQXVObject*(IQXVObject*)> roundTrip; // stores the object, reads it back
    };
    const Case cases[] = {
        {"value",
         [](IQXVObject* object) {
             RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
             value->SetObject(object);
             return value->GetObject();
         }},
        {"bag",
         [](IQXVObject* object) {
             auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
             bag->SetObject("slot", object);
             return bag->GetObject("slot");
         }},
        {"lazy bag",
         [](IQXVObject* object) {
             IBDPropBag* bag = nullptr;
             LazyBagSetObject(&bag, "slot", object);
             IQXVObject* answer = LazyBagGetObject(&bag, "slot");
             if (bag != nullptr)
                 bag->Release();
             return answer;
         }},
        {"brush attachment",
         [](IQXVObject* object) {
             CGPBrush brush;
             brush.SetAttached(object);
             return brush.GetAttached();
         }},
        {"sorted object array",
         [](IQXVObject* object) {
             CLQObjectArray2 array; // holds references it does not drop when destroyed
             IQXVObject* answer = array.Add(object) == 0 ? static_cast<IQXVObject*>(array.GetAt(0)) : nullptr;
             (void)array.Remove(object);
             return answer;
         }},
        {"object stack",
         [](IQXVObject* object) {
             CObjectStack stack;
             return stack.Push(object) ? static_cast<IQXVObject*>(stack.Peek()) : nullptr;
         }},
        {"object list",
         [](IQXVObject* object) {
             CLQObjectList list(CLQObjectList::Values::With);
             CLQObjectList::Node* node = list.AddTail(object, 0);
             return node != nullptr ? static_cast<IQXVObject*>(node->m_object) : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.roundTrip(m_object), m_object);
        EXPECT_EQ(m_record.count, 1) << "the slot gave its reference back";
    }
}

TEST_F(PointerSlotTest, PointerSizedValuesComeBackWhole)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(m_object);
    struct Case
    {
        const char* name;
        std::function<uintptr_t(uintptr_t)> roundTrip; // stores the value, reads it back
    };
    const Case cases[] = {
        {"pointer array",
         [](uintptr_t value) {
             CVarArray array(CVarArray::Width::Pointer);
             const void* pointer = reinterpret_cast<const void*>(value);
             return VarArrayAddPointer(&array, pointer) == 0
                        ? reinterpret_cast<uintptr_t>(VarArrayGetPointer<void>(&array, 0))
                        : 0;
         }},
        {"callback stack value",
         [](uintptr_t value) {
             CCallbackStack stack(IgnoreRelease);
             uintptr_t answer = 0;
             if (stack.Push(reinterpret_cast<void*>(value), value))
                 stack.Peek(&answer);
             return answer;
         }},
        {"callback stack object",
         [](uintptr_t value) {
             CCallbackStack stack(IgnoreRelease);
             return stack.Push(reinterpret_cast<void*>(value), 0)
                        ? reinterpret_cast<uintptr_t>(stack.Peek(nullptr))
                        : 0;
         }},
        {"value node list",
         [](uintptr_t value) {
             CValueNodeList list(IgnoreRelease);
             CValueNodeList::Node* node = list.AddTail(reinterpret_cast<void*>(value), value);
             return node != nullptr && node->m_object == reinterpret_cast<void*>(value) ? node->m_value : 0;
         }},
        {"data object user value",
         [](uintptr_t value) {
             RefPtr<IBDPropBag> data = MakeRef<CLQBDPropBag>(CaseFold::Off);
             data->SetUserValue(value);
             return data->GetUserValue();
         }},
        {"brush gridding",
         [](uintptr_t value) {
             auto* grid = new CGPBrushGrid{nullptr, 0, 0, 0};
             CGPBrush brush;
             brush.SetGrid(grid); // the brush frees the grid
             brush.SetGridding(value, false);
             return grid->gridding;
         }},
        {"indexed data owner key",
         [](uintptr_t value) {
             CLQIndexedDataT<int32_t> data(3);
             const int32_t first = 1;
             const int32_t second = 2;
             (void)data.GetIndex(&first, 0, 0);                 // fills the one direct entry
             uint16_t index = data.GetIndex(&second, value, 7); // goes to the extension
             // Only the whole key finds the value again; the low half alone does not.
             const bool whole = data.GetValue(index, nullptr, value, 7) == 2;
             const bool lowHalf = data.GetValue(index, nullptr, static_cast<uint32_t>(value), 7) == 2;
             const bool needsHighHalf = value != static_cast<uint32_t>(value);
             return whole && !(needsHighHalf && lowHalf) ? value : 0;
         }},
    };
    for (uintptr_t value : {address, kWideValue}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.roundTrip(value), value);
        }
    }
}

TEST_F(PointerSlotTest, ListValuesComeBackWhole)
{
    CLQObjectList list(CLQObjectList::Values::With);
    CLQObjectList::Node* node = list.AddTail(m_object, kWideValue);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(list.GetValue(node), kWideValue);

    CObjectStack stack;
    ASSERT_TRUE(stack.PushKeyed(3, m_object, kWideValue));
    uintptr_t value = 0;
    EXPECT_EQ(stack.PeekWithValue(&value), m_object);
    EXPECT_EQ(value, kWideValue);
}

} // namespace
