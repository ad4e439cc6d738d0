#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// A factory of a name registry: makes a new object from the argument, with one reference
// for the caller; null when it cannot. The argument is pointer-sized because a factory may
// receive an object's address (the grid painter keeps its table object there).
using PATFactoryFunction = IQXVObject* (*)(uintptr_t argument);

// A name registry of factories and prototype objects, which share one name space. Names
// are UTF-8, borrowed for the call, and are asked for in the case they were registered in.
// Counted; used on the thread that owns it.
class IPATPrototype : public IQXVObject
{
public:
    // Holds the object with a reference of its own, releasing what the name held before.
    virtual void RegisterPrototype(const char* name, IQXVObject* object) = 0;
    // Stores the function under the name, releasing an object the name held before.
    virtual void RegisterFactory(const char* name, PATFactoryFunction factory) = 0;
    // Drops the name, releasing a stored object; a missing name does nothing.
    virtual void Unregister(const char* name) = 0;
    // The factory under the name; null when the name is missing or holds an object.
    virtual PATFactoryFunction FindFactory(const char* name) = 0;
    // The prototype under the name, borrowed (no reference added); null when none.
    virtual IQXVObject* FindPrototype(const char* name) = 0;
    // A new object for the caller: the factory's, else the prototype's Clone with the
    // argument's low 32 bits (Clone's word), else null.
    virtual IQXVObject* Create(const char* name, uintptr_t argument) = 0;

protected:
    ~IPATPrototype() = default;
};
