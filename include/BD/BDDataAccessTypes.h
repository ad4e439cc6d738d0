#pragma once

#include <cstdint>

// Results of the writing operations of a data access.
enum : int
{
    kBDWriteDone = 0,      // appended, updated, deleted or saved
    kBDWriteReplaced = 1,  // an existing record of the same unique key was replaced
    kBDWriteDuplicate = 2, // a record of the same unique key exists and was kept
    kBDWriteFailed = -1,   // nothing changed
};

// What an insert does when a unique index already holds a record of the same key.
enum class BDOnDuplicate : uint8_t
{
    Keep = 0,    // answers kBDWriteDuplicate
    Replace = 1, // copies the new values into the existing record
};

// What an insert does with a record whose key no unique index holds yet.
enum class BDOnNewKey : uint8_t
{
    Add = 0,
    Refuse = 1, // answers kBDWriteFailed: the insert only replaces
};

// Whether a record set shows its table's own records or collects records of its own.
enum class BDRecordSetKind : uint8_t
{
    Collected = 0,
    Live = 1,
};
