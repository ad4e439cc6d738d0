#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

// The object lists and stacks keep small numbers among their object pointers: a pointer
// whose value, read as an unsigned number, is at most this is a plain number, never
// referenced or released.
constexpr uintptr_t kMaxPlainObjectNumber = 64;

inline bool IsPlainObjectNumber(const IQXVObjectRef* object)
{
    return reinterpret_cast<uintptr_t>(object) <= kMaxPlainObjectNumber;
}

// AddRef and Release that skip null and plain numbers.
void AddRefUnlessNumber(IQXVObjectRef* object);
void ReleaseUnlessNumber(IQXVObjectRef* object);

// Before a caller stores newObject where oldObject was: releases the old object and adds
// a reference to the new one (either may be null); nothing when both are the same. It
// stores nothing: the caller writes newObject into its own variable afterwards.
void AssignObjectRef(IQXVObjectRef* oldObject, IQXVObjectRef* newObject);
