#pragma once

#include <cstdint>

#include "CP/ICPIdData.h"

class CCPCompTypeDAGNode;

// An array of an identity table: its data part, its bounds and its type record. Counted;
// one thread at a time.
class ICPIdArray : public ICPIdData
{
public:
    // Borrowed from the process-wide index; null until built.
    virtual CCPCompTypeDAGNode* GetTypeRecord() = 0;
    virtual void GetBounds(int32_t* lower, int32_t* upper) = 0;
    virtual void SetBounds(int32_t lower, int32_t upper) = 0;
    // Builds the record from the kind number and the bounds (the old record is dropped);
    // the new record, borrowed, or null when memory ran out.
    virtual CCPCompTypeDAGNode* BuildTypeRecord() = 0;

protected:
    ~ICPIdArray() = default;
};
