#pragma once

#include <cstdint>

// The code-program interpreter's table of identity names: bags that map names to numbers
// and a table from numbers back to names. Script robots attach one to their interpret
// robot, which destroys it with itself. Not counted. Texts are borrowed for the call;
// a name handed back belongs to the table. One thread at a time.
class ICPIdentityNames
{
public:
    // Rebuilds the bags when the number changes.
    virtual void SetBagCount(int32_t count) = 0;
    // Maps the name to the number in the bag; a number below the table's capacity also
    // records the name under the number.
    virtual void Add(int32_t bag, const char* name, int32_t number) = 0;
    // The number of the name in the bag; 0 when absent.
    virtual int32_t Find(int32_t bag, const char* name) = 0;
    // The number of the name in the first bag that holds it with a positive number; *outBag
    // becomes that bag's index, -1 when none.
    virtual int32_t FindInAny(const char* name, int32_t* outBag) = 0;
    // The name recorded under the number; "" when none.
    virtual const char* GetName(int32_t number) = 0;
    // Deletes the table with its texts.
    virtual void Destroy() = 0;

protected:
    virtual ~ICPIdentityNames() = default;
};
