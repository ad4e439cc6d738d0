#pragma once

#include "CP/ICPIdData.h"

class CCPCompTypeDAGNode;

// A pointer of an identity table: its data part and its type record. Counted; one thread at
// a time.
class ICPIdPointer : public ICPIdData
{
public:
    // Borrowed from the process-wide index; null until built.
    virtual CCPCompTypeDAGNode* GetTypeRecord() = 0;
    // Builds the record of a pointer to the kind number (the old record is dropped); the new
    // record, borrowed, or null when memory ran out.
    virtual CCPCompTypeDAGNode* BuildTypeRecord() = 0;

protected:
    ~ICPIdPointer() = default;
};
