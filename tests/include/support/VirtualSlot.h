#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include <gtest/gtest.h>

#if !defined(__GNUC__) || !(defined(__i386__) || defined(__x86_64__))
#error "virtual slots are read the Itanium C++ ABI way of GCC and MinGW on x86"
#endif

// note [virtual slots]
// The interfaces cross DLLs built apart, so the position of each virtual operation in its
// class's table is part of the contract. GCC and MinGW follow the Itanium C++ ABI on x86:
// a pointer to a virtual member function holds 1 + the byte offset of the function's slot
// in the table, then the this-adjustment; a pointer to a non-virtual one holds the
// function's address, which is even. A virtual destructor takes two consecutive slots (the
// complete and the deleting destructor) where the interface tables list one. The slot
// count of an interface is the slot a further virtual operation of a derived class takes.

// The slot of a virtual member function in its class's primary table; -1 when the function
// is not virtual or lives in a secondary table.
template <class Member> int VirtualSlotOf(Member member)
{
    static_assert(std::is_member_function_pointer_v<Member>);
    struct Parts
    {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Parts));
    Parts parts;
    std::memcpy(&parts, &member, sizeof parts);
    if ((parts.pointer & 1) == 0 || parts.adjustment != 0)
        return -1;
    return static_cast<int>((parts.pointer - 1) / sizeof(void*));
}

// The number of slots of the interface's primary table.
template <class Interface> int VirtualSlotCount()
{
    struct Probe : Interface
    {
        virtual void ProbeSlot() = 0;
    };
    return VirtualSlotOf(&Probe::ProbeSlot);
}

// One operation of an interface table, in table order, with the compiler's slot for it.
struct SlotRow
{
    const char* operation;
    int slot;
};

// The row of a virtual destructor (two slots).
inline constexpr SlotRow kDestructorRow{"deleting destructor", -2};

enum class SlotTable : uint8_t
{
    Ends,     // the rows end the interface's table
    Continues // further slots follow the rows (an internal base that its classes extend)
};

// A pointer to a member function of the class with the given function type.
template <class Signature, class Class> using MemberFunctionOf = Signature Class::*;

#define QXV_SLOT(Interface, Operation) (SlotRow{#Operation, VirtualSlotOf(&Interface::Operation)})
// For overloaded operations: Signature is the function type, e.g. void(int, int).
#define QXV_SLOT_OF(Interface, Operation, Signature)                                                         \
    (SlotRow{#Operation,                                                                                     \
             VirtualSlotOf(static_cast<MemberFunctionOf<Signature, Interface>>(&Interface::Operation))})

// Checks that the rows take consecutive slots from first on (a destructor two) and, when
// the table ends with them, that the interface has no further slot.
template <class Interface>
void ExpectSlotOrder(const char* name, int first, std::initializer_list<SlotRow> rows,
                     SlotTable table = SlotTable::Ends)
{
    int expected = first;
    for (const SlotRow& row : rows) {
        if (row.slot == kDestructorRow.slot) {
            EXPECT_TRUE(std::has_virtual_destructor_v<Interface>) << name << ": no virtual destructor";
            expected += 2;
            continue;
        }
        EXPECT_EQ(row.slot, expected) << name << "::" << row.operation;
        ++expected;
    }
    if (table == SlotTable::Ends) {
        EXPECT_EQ(VirtualSlotCount<Interface>(), expected) << name << ": slots after the last row";
    }
}
