#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "BD/IBDDataAccess.h"
#include "common/object/RefPtr.h"

// Seeded random operations over three tables "A", "B" and "C" (id int with the unique
// index "ix", name text, blob binary), for the tests that kill a writer or fail its disk.
// The operations do not depend on the answers, so two runs of a seed do the same things.
struct ScriptOperation
{
    enum class Kind : uint8_t
    {
        Insert,   // with the flag pair below
        Update,   // a source table of one record, by id
        Delete,   // by id
        AddField, // a text field, then Save
        Save,
        Reopen, // Close, then a new data access opens the file
    };

    Kind kind = Kind::Insert;
    const char* table = "A";
    int32_t id = 0;
    std::string name;
    std::string blob;
    BDOnDuplicate onDuplicate = BDOnDuplicate::Keep;
    BDOnNewKey onNewKey = BDOnNewKey::Add;
};

class OperationScript
{
public:
    explicit OperationScript(uint32_t seed) : m_random(seed) {}
    ScriptOperation Next();

private:
    std::mt19937 m_random;
    int m_fieldsAdded = 0;
};

// Defines the three tables in the database at path and saves them.
void DefineScriptTables(IBDDataAccess* database);

// Runs the operation and answers its result (Reopen and Save answer what Open and Save do).
int RunOperation(RefPtr<IBDDataAccess>& database, const std::string& path, const ScriptOperation& operation);
