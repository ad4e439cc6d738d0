// The file database against SQLite on a table (id int unique, name text, note text):
// appending inserts, keyed counts and queries, opening and loading, and replaces and
// deletes, which rewrite the whole table file per call.
#include <sqlite3.h>

#include <string>

#include <benchmark/benchmark.h>

#include "BD/IBDRecordSet.h"
#include "data/support/DatabaseTestKit.h"
#include "data/support/PosixFileSystem.h"

namespace {

IBDTableData* DefineBenchTable(IBDDataAccess* database)
{
    IBDTableData* table = database->FindTable("t");
    if (table == nullptr) {
        table =
            DefineTable(database, "t",
                        {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}, {"note", BDFieldKind::Text}},
                        {{"key", true, {"id"}}});
        (void)database->Save();
    }
    return table;
}

RefPtr<IBDDataAccess> OpenBench(const TemporaryFolder& folder)
{
    SharedDataPlatform();
    RefPtr<IBDDataAccess> database = NewDatabase();
    (void)database->Open((folder / "db.qxvdb").c_str());
    DefineBenchTable(database.Get());
    return database;
}

void Fill(IBDDataAccess* database, int count)
{
    IBDTableData* table = database->FindTable("t");
    for (int id = 0; id < count; ++id)
        (void)database->Insert(table, MakeRecord(table, {std::to_string(id), "name", "a short note"}).Get(),
                               BDOnDuplicate::Keep, BDOnNewKey::Add);
}

sqlite3* OpenSqlite(const std::string& path)
{
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    sqlite3_exec(
        database,
        "PRAGMA synchronous=OFF; CREATE TABLE IF NOT EXISTS t (id INTEGER UNIQUE, name TEXT, note TEXT)",
        nullptr, nullptr, nullptr);
    return database;
}

void RunSql(sqlite3* database, const char* text, int id)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, text, -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, id);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

void FillSqlite(sqlite3* database, int count)
{
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    for (int id = 0; id < count; ++id)
        RunSql(database, "INSERT INTO t VALUES (?, 'name', 'a short note')", id);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_FileDatabaseInsert(benchmark::State& state)
{
    for (auto _ : state) {
        TemporaryFolder folder;
        RefPtr<IBDDataAccess> database = OpenBench(folder);
        Fill(database.Get(), 10000);
    }
}
BENCHMARK(BM_FileDatabaseInsert)->Unit(benchmark::kMillisecond);

void BM_SqliteInsert(benchmark::State& state)
{
    for (auto _ : state) {
        TemporaryFolder folder;
        sqlite3* database = OpenSqlite(folder / "t.sqlite");
        for (int id = 0; id < 10000; ++id)
            RunSql(database, "INSERT INTO t VALUES (?, 'name', 'a short note')", id);
        sqlite3_close(database);
    }
}
BENCHMARK(BM_SqliteInsert)->Unit(benchmark::kMillisecond);

void BM_FileDatabaseKeyed(benchmark::State& state)
{
    TemporaryFolder folder;
    RefPtr<IBDDataAccess> database = OpenBench(folder);
    Fill(database.Get(), 1000);
    for (auto _ : state) {
        int64_t found = 0;
        for (int i = 0; i < 50000; ++i) {
            found += database->CountMatches("t", IntKey("id", i % 1000).Get());
            RefPtr<IBDRecordSet> set =
                RefPtr<IBDRecordSet>::Adopt(database->Query("t", IntKey("id", i % 1000).Get()));
            found += set->GetCount();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FileDatabaseKeyed)->Unit(benchmark::kMillisecond);

void BM_SqliteKeyed(benchmark::State& state)
{
    sqlite3* database = OpenSqlite(":memory:");
    FillSqlite(database, 1000);
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database, "SELECT COUNT(*) FROM t WHERE id = ?", -1, &count, nullptr);
    sqlite3_prepare_v2(database, "SELECT id, name, note FROM t WHERE id = ?", -1, &query, nullptr);
    for (auto _ : state) {
        int64_t found = 0;
        for (int i = 0; i < 50000; ++i) {
            for (sqlite3_stmt* statement : {count, query}) {
                sqlite3_bind_int(statement, 1, i % 1000);
                while (sqlite3_step(statement) == SQLITE_ROW)
                    found += sqlite3_column_int(statement, 0);
                sqlite3_reset(statement);
            }
        }
        benchmark::DoNotOptimize(found);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(query);
    sqlite3_close(database);
}
BENCHMARK(BM_SqliteKeyed)->Unit(benchmark::kMillisecond);

void BM_FileDatabaseOpenLoad(benchmark::State& state)
{
    TemporaryFolder folder;
    {
        RefPtr<IBDDataAccess> database = OpenBench(folder);
        Fill(database.Get(), 100000);
    }
    for (auto _ : state) {
        RefPtr<IBDDataAccess> database = OpenBench(folder);
        benchmark::DoNotOptimize(database->LoadTableByName("t"));
    }
}
BENCHMARK(BM_FileDatabaseOpenLoad)->Unit(benchmark::kMillisecond);

void BM_SqliteOpenScan(benchmark::State& state)
{
    TemporaryFolder folder;
    sqlite3* filled = OpenSqlite(folder / "t.sqlite");
    FillSqlite(filled, 100000);
    sqlite3_close(filled);
    for (auto _ : state) {
        sqlite3* database = OpenSqlite(folder / "t.sqlite");
        sqlite3_stmt* scan = nullptr;
        sqlite3_prepare_v2(database, "SELECT id, name, note FROM t", -1, &scan, nullptr);
        int64_t rows = 0;
        while (sqlite3_step(scan) == SQLITE_ROW)
            rows += sqlite3_column_bytes(scan, 1) + sqlite3_column_bytes(scan, 2);
        sqlite3_finalize(scan);
        sqlite3_close(database);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SqliteOpenScan)->Unit(benchmark::kMillisecond);

// One replace and one delete (and the insert that puts the record back) per iteration.
void BM_FileDatabaseReplaceDelete(benchmark::State& state)
{
    TemporaryFolder folder;
    RefPtr<IBDDataAccess> database = OpenBench(folder);
    const int size = static_cast<int>(state.range(0));
    Fill(database.Get(), size);
    IBDTableData* table = database->FindTable("t");
    int i = 0;
    for (auto _ : state) {
        const std::string id = std::to_string(i++ % size);
        (void)database->Insert(table, MakeRecord(table, {id, "changed", "note"}).Get(),
                               BDOnDuplicate::Replace, BDOnNewKey::Add);
        (void)database->Delete("t", IntKey("id", std::stoi(id)).Get());
        state.PauseTiming();
        (void)database->Insert(table, MakeRecord(table, {id, "name", "note"}).Get(), BDOnDuplicate::Keep,
                               BDOnNewKey::Add);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileDatabaseReplaceDelete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SqliteUpdateDelete(benchmark::State& state)
{
    TemporaryFolder folder;
    sqlite3* database = OpenSqlite(folder / "t.sqlite");
    const int size = static_cast<int>(state.range(0));
    FillSqlite(database, size);
    int i = 0;
    for (auto _ : state) {
        const int id = i++ % size;
        RunSql(database, "UPDATE t SET name = 'changed' WHERE id = ?", id);
        RunSql(database, "DELETE FROM t WHERE id = ?", id);
        state.PauseTiming();
        RunSql(database, "INSERT INTO t VALUES (?, 'name', 'note')", id);
        state.ResumeTiming();
    }
    sqlite3_close(database);
}
BENCHMARK(BM_SqliteUpdateDelete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
