// The same seeded operations on a table with a unique key, in the file database and in
// SQLite: inserts with their flags as INSERT or UPDATE, CountMatches as COUNT, a query
// without key as SELECT in rowid order, Delete as DELETE. Answers and contents must agree,
// also after every reopen.
#include <sqlite3.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "BD/IBDRecordSet.h"
#include "data/support/DatabaseFixture.h"

namespace {

// Steps per seed. About 5500 of them are inserts over 300 ids, some 18 per id, so duplicates,
// replacements and inserts after a delete come up often.
constexpr int kOperations = 10000;

// The reference: one SQLite table t (id integer unique, name text) on disk.
class SqliteTable
{
public:
    explicit SqliteTable(const std::string& path) : m_path(path) { Open(); }
    ~SqliteTable() { sqlite3_close(m_database); }

    // The rows live in the file at m_path, so they survive the close; Open creates the table just
    // when it is missing.
    void Reopen()
    {
        sqlite3_close(m_database);
        Open();
    }

    int Count(int32_t id)
    {
        sqlite3_stmt* statement = Prepare("SELECT COUNT(*) FROM t WHERE id = ?");
        sqlite3_bind_int(statement, 1, id);
        // COUNT(*) without grouping yields exactly one row, so one step is enough. The answer is 0
        // or 1, because id is unique.
        sqlite3_step(statement);
        const int count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return count;
    }

    // The answers of the file database's Insert.
    int Insert(int32_t id, const std::string& name, BDOnDuplicate onDuplicate, BDOnNewKey onNewKey)
    {
        // onDuplicate matters just for a present id and onNewKey just for an absent one. Example:
        // id 7 present with Replace and Refuse gives kBDWriteReplaced, while id 7 absent with the
        // same flags gives kBDWriteFailed.
        if (Count(id) > 0) {
            if (onDuplicate == BDOnDuplicate::Keep)
                return kBDWriteDuplicate;
            // An UPDATE keeps the rowid, so the replaced row stays where it was in Rows(). INSERT
            // OR REPLACE would delete the row and move it to the end.
            Run("UPDATE t SET name = ? WHERE id = ?", id, name);
            return kBDWriteReplaced;
        }
        if (onNewKey == BDOnNewKey::Refuse)
            return kBDWriteFailed;
        // The columns are listed as name, id because Run binds the name to the first parameter and
        // the id to the second.
        Run("INSERT INTO t (name, id) VALUES (?, ?)", id, name);
        return kBDWriteDone;
    }

    int Delete(int32_t id)
    {
        Run("DELETE FROM t WHERE id = ?", id, {}, false);
        // sqlite3_changes reports the rows of the latest INSERT, UPDATE or DELETE, so it has to be
        // read before another such statement runs. Zero rows means that the id was absent.
        return sqlite3_changes(m_database) > 0 ? kBDWriteDone : kBDWriteFailed;
    }

    // Every row in rowid order, as DumpRecords writes them.
    std::string Rows()
    {
        // A new row gets a rowid one above the largest in use, so this is the order of insertion.
        // The id does not influence it: INTEGER UNIQUE, unlike INTEGER PRIMARY KEY, is no alias of
        // the rowid.
        sqlite3_stmt* statement = Prepare("SELECT id, name FROM t ORDER BY rowid");
        std::string rows;
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows += std::to_string(sqlite3_column_int(statement, 0)) + ",'" +
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)) + "'\n";
        sqlite3_finalize(statement);
        return rows;
    }

private:
    void Open()
    {
        sqlite3_open(m_path.c_str(), &m_database);
        // With synchronous off SQLite does not wait for the disk after each statement, which keeps
        // thousands of single-statement transactions fast. The data still survives closing and
        // reopening the connection.
        sqlite3_exec(m_database,
                     "PRAGMA synchronous=OFF; CREATE TABLE IF NOT EXISTS t (id INTEGER UNIQUE, name TEXT)",
                     nullptr, nullptr, nullptr);
    }

    sqlite3_stmt* Prepare(const char* text)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_database, text, -1, &statement, nullptr);
        return statement;
    }

    // Binds the name (when given) first and the id last.
    void Run(const char* text, int32_t id, const std::string& name, bool withName = true)
    {
        sqlite3_stmt* statement = Prepare(text);
        // SQLite numbers parameters from 1. With a name the id becomes parameter 2, without one it
        // is parameter 1.
        int parameter = 1;
        if (withName)
            sqlite3_bind_text(statement, parameter++, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, parameter, id);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }

    std::string m_path;
    sqlite3* m_database = nullptr;
};

class AgainstSqlite : public DatabaseFixture
{
protected:
    // The file database in the folder, with its table t defined.
    static RefPtr<IBDDataAccess> OpenKeyed(const TemporaryFolder& folder)
    {
        RefPtr<IBDDataAccess> database = NewDatabase();
        EXPECT_TRUE(database->Open((folder / "db.qxvdb").c_str()));
        // After a reopen the saved definition is found, so the table is defined and saved just the
        // first time in a folder.
        if (database->FindTable("t") == nullptr) {
            DefineTable(database.Get(), "t", {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}},
                        {{"key", true, {"id"}}});
            EXPECT_EQ(database->Save(), kBDWriteDone);
        }
        return database;
    }
};

TEST_F(AgainstSqlite, SeededSequencesAgree)
{
    for (uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        // Declared before both databases, so it is destroyed after them, and the folder is removed
        // once they are gone.
        TemporaryFolder reference;
        SqliteTable sqlite(reference / "t.sqlite");
        RefPtr<IBDDataAccess> database = OpenKeyed(reference);
        // The C++ standard fixes the output of mt19937, so a failing seed and step can be run
        // again with the same operations.
        std::mt19937 random(seed);
        for (int step = 0; step < kOperations; ++step) {
            const auto id = static_cast<int32_t>(random() % 300);
            const std::string name = "n" + std::to_string(random() % 1000);
            const uint32_t pick = random() % 100;
            // Looked up anew at each step, because a reopen replaces the data access and a table
            // pointer from the old one must not be used any longer.
            IBDTableData* table = database->FindTable("t");
            // The shares by pick: 0 to 54 insert, 55 to 74 count, 75 to 94 delete, 95 to 98
            // compare all rows, 99 reopen both sides.
            if (pick < 55) {
                const auto onDuplicate = random() % 2 ? BDOnDuplicate::Replace : BDOnDuplicate::Keep;
                const auto onNewKey = random() % 4 == 0 ? BDOnNewKey::Refuse : BDOnNewKey::Add;
                ASSERT_EQ(database->Insert(table, MakeRecord(table, {std::to_string(id), name}).Get(),
                                           onDuplicate, onNewKey),
                          sqlite.Insert(id, name, onDuplicate, onNewKey))
                    << "step " << step;
            } else if (pick < 75) {
                ASSERT_EQ(database->CountMatches("t", IntKey("id", id).Get()), sqlite.Count(id))
                    << "step " << step;
            } else if (pick < 95) {
                ASSERT_EQ(database->Delete("t", IntKey("id", id).Get()), sqlite.Delete(id))
                    << "step " << step;
            } else if (pick < 99) {
                // The null key selects the whole table. The rows must come in insertion order,
                // since they are compared as one string with SQLite's rowid order.
                RefPtr<IBDRecordSet> all = RefPtr<IBDRecordSet>::Adopt(database->Query("t", nullptr));
                std::string rows;
                for (int i = 0; i < all->GetCount(); ++i)
                    rows += std::to_string(all->GetInt(i, "id")) + ",'" + all->GetText(i, "name") + "'\n";
                ASSERT_EQ(rows, sqlite.Rows()) << "step " << step;
            } else {
                // The new data access opens the file before the assignment lets go of the old one.
                database = OpenKeyed(reference);
                sqlite.Reopen();
                // The records are loaded first, as DumpRecords just reads what the table holds.
                // For this int and text table it writes lines such as 7,'n12', the same form as
                // Rows().
                database->LoadTableByName("t");
                ASSERT_EQ(DumpRecords(database->FindTable("t")), sqlite.Rows()) << "step " << step;
            }
        }
    }
}

} // namespace
