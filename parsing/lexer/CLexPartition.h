#pragma once

#include <cstdint>

#include "parsing/lexer/CLexCharRanges.h"

class CLexTransCondition;

// A class of the alphabet partition; scanners hand classes out as handles.
struct CLexPartitionClass
{
    CLexCharRanges m_ranges;
    CLexPartitionClass* m_next; // owned by the partition
};

// The alphabet partition: disjoint byte classes, refined by every condition added so that
// each condition is a union of classes. Classes are numbered from 1 in list order; the
// class map sends each byte to its class number. A class map is a byte per character, so
// the partition holds at most 255 classes.
class CLexPartition
{
public:
    static constexpr int kMaxClasses = 255;

    enum class Start : uint8_t
    {
        Empty,    // bytes no condition named stay outside every class
        AllBytes, // one class 0-255: every byte belongs to some class
    };
    using Class = CLexPartitionClass;

    explicit CLexPartition(Start start);
    ~CLexPartition();

    CLexPartition(const CLexPartition&) = delete;
    CLexPartition& operator=(const CLexPartition&) = delete;

    // Refines the classes by the condition's members. False when more than kMaxClasses
    // classes would be needed (nothing changes) or memory runs out (the classes still part
    // the same bytes, not refined by all of the condition).
    [[nodiscard]] bool AddCondition(CLexTransCondition& condition);
    // The same for a set given as a 256-entry table (non-zero entries are members).
    [[nodiscard]] bool AddMembers(const uint8_t* members);
    // map[c] = the number of c's class for every byte in a class; other entries stay.
    // Answers the number of classes.
    int FillClassMap(uint8_t* map) const;

    const Class* GetFirstClass() const { return m_first; }
    int GetClassCount() const { return m_classCount; }

    // How many classes adding the members would make.
    int CountAfterAdding(const uint8_t* members) const;

private:
    bool Refine(CLexCharRanges added);

    Class* m_first = nullptr; // owned list
    int m_classCount = 0;
};
