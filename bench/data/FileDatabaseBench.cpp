// The file database against SQLite on a table (id int unique, name text, note text):
// appending inserts, keyed counts and queries, opening and loading, and replaces and
// deletes, which rewrite the whole table file per call.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDRecordSet.h"
#include "data/support/DatabaseTestKit.h"
#include "data/support/PosixFileSystem.h"

namespace {

// Only the first opening of a file defines the table and saves it; a later opening finds it and
// changes nothing. The unique key on id is the counterpart of UNIQUE in the SQLite table.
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

// Opening the same folder again reaches the same file, which the load benchmark relies on. Callers
// declare the folder before the database, so the database is let go first.
RefPtr<IBDDataAccess> OpenBench(const TemporaryFolder& folder)
{
    SharedDataPlatform();
    RefPtr<IBDDataAccess> database = NewDatabase();
    (void)database->Open((folder / "db.qxvdb").c_str());
    DefineBenchTable(database.Get());
    return database;
}

// Ids run from 0 to count - 1 without duplicates, one Insert call per record.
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
    // With synchronous off SQLite does not wait for the disk to confirm writes. INTEGER UNIQUE,
    // unlike INTEGER PRIMARY KEY, keeps the id in an index apart from the rowid. IF NOT EXISTS
    // lets an already filled file be opened again.
    sqlite3_exec(
        database,
        "PRAGMA synchronous=OFF; CREATE TABLE IF NOT EXISTS t (id INTEGER UNIQUE, name TEXT, note TEXT)",
        nullptr, nullptr, nullptr);
    return database;
}

// Compiles the statement anew on each call, so that cost is part of whatever is being timed. A
// single step completes it because the statements passed here return no rows. Parameters are
// numbered from 1.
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
    // One transaction around all the rows; without it each insert would commit by itself and the
    // preparation would take far longer.
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    for (int id = 0; id < count; ++id)
        RunSql(database, "INSERT INTO t VALUES (?, 'name', 'a short note')", id);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_FileDatabaseInsert(benchmark::State& state)
{
    for (auto _ : state) {
        // A new folder per iteration means the inserts always start from an empty table; creating
        // the file and cleaning up are timed along with them.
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
        // No transaction is opened here, so SQLite commits each of the 10,000 inserts separately,
        // unlike in FillSqlite.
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
        // Each of the 1,000 ids comes up 50 times and is both counted and queried, 100,000 lookups
        // per iteration. Every id exists, so none of them misses.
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
    // Both statements are compiled once and then reused, so the loop times binding and running but
    // not parsing.
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database, "SELECT COUNT(*) FROM t WHERE id = ?", -1, &count, nullptr);
    sqlite3_prepare_v2(database, "SELECT id, name, note FROM t WHERE id = ?", -1, &query, nullptr);
    for (auto _ : state) {
        int64_t found = 0;
        for (int i = 0; i < 50000; ++i) {
            for (sqlite3_stmt* statement : {count, query}) {
                sqlite3_bind_int(statement, 1, i % 1000);
                // Column 0 is the count in one statement and the id in the other, so the sum
                // serves only to keep the results in use.
                while (sqlite3_step(statement) == SQLITE_ROW)
                    found += sqlite3_column_int(statement, 0);
                // A statement has to be reset before it can take a new binding; without this the
                // next sqlite3_bind_int would be refused.
                sqlite3_reset(statement);
            }
        }
        benchmark::DoNotOptimize(found);
    }
    // Statements are finalised first, because sqlite3_close refuses to close a connection that
    // still has open ones.
    sqlite3_finalize(count);
    sqlite3_finalize(query);
    sqlite3_close(database);
}
BENCHMARK(BM_SqliteKeyed)->Unit(benchmark::kMillisecond);

// Rows of the load benchmarks: every id once in a shuffled order, and names and notes of
// irregular lengths and letters, so that neither side profits from a repeating pattern.
struct BenchRow
{
    int32_t id;
    std::string name;
    std::string note;
};

std::vector<BenchRow> IrregularRows(int count)
{
    // The fixed seed makes repeated calls with the same count return the same rows, so both
    // databases are filled with identical data.
    std::mt19937 random(20261215);
    std::vector<int32_t> ids(static_cast<size_t>(count));
    std::iota(ids.begin(), ids.end(), 0);
    std::shuffle(ids.begin(), ids.end(), random);
    // Both length limits are inclusive. The letters run from space to tilde, so a text never
    // contains a zero byte and can be passed on as a C string.
    const auto text = [&random](int shortest, int longest) {
        std::string made(std::uniform_int_distribution<int>(shortest, longest)(random), ' ');
        for (char& c : made)
            c = static_cast<char>(std::uniform_int_distribution<int>(' ', '~')(random));
        return made;
    };
    std::vector<BenchRow> rows;
    rows.reserve(ids.size());
    // Within the braces name is drawn before note, in a fixed order, which keeps the rows
    // reproducible. Names have at least one letter; a note may be empty.
    for (int32_t id : ids)
        rows.push_back({id, text(1, 24), text(0, 80)});
    return rows;
}

void FillIrregular(IBDDataAccess* database, const std::vector<BenchRow>& rows)
{
    IBDTableData* table = database->FindTable("t");
    for (const BenchRow& row : rows) {
        RefPtr<IBDRecordData> record = MakeRecord(table, {std::to_string(row.id), row.name, row.note});
        (void)database->Insert(table, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add);
    }
}

void FillSqliteIrregular(sqlite3* database, const std::vector<BenchRow>& rows)
{
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO t VALUES (?, ?, ?)", -1, &insert, nullptr);
    for (const BenchRow& row : rows) {
        sqlite3_bind_int(insert, 1, row.id);
        // SQLITE_STATIC tells SQLite not to copy the text, so the row must stay unchanged until
        // the step is done; rows outlives the whole loop. The -1 means the length is found from
        // the terminating zero.
        sqlite3_bind_text(insert, 2, row.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, row.note.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
}

// Lets go of what an iteration loaded outside the timed part, and adds the time it took
// to the counter "release ms" (per iteration), so that the figure is the opening and
// loading alone on both sides and the release is still seen.
template <typename Release> void TimeRelease(benchmark::State& state, double& seconds, Release release)
{
    state.PauseTiming();
    // Measured with its own clock, as the benchmark's timer is stopped here. The caller's variable
    // adds up the seconds over all iterations.
    const auto start = std::chrono::steady_clock::now();
    release();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
}

void ReportRelease(benchmark::State& state, double seconds)
{
    // The sum is turned into milliseconds and divided by the iteration count: 0.5 seconds over 10
    // iterations shows as 50.
    state.counters["release ms"] = benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
}

// Each iteration opens the database file cold and loads every record into memory, where
// the file database also files each in its unique index.
void BM_FileDatabaseOpenLoad(benchmark::State& state)
{
    TemporaryFolder folder;
    {
        // The inner scope lets go of the filling database, so that the loop opens the file with no
        // other instance holding it.
        RefPtr<IBDDataAccess> database = OpenBench(folder);
        FillIrregular(database.Get(), IrregularRows(static_cast<int>(state.range(0))));
    }
    double releaseSeconds = 0;
    for (auto _ : state) {
        // The table is already in the file, so this opening neither defines nor saves anything.
        RefPtr<IBDDataAccess> database = OpenBench(folder);
        benchmark::DoNotOptimize(database->LoadTableByName("t"));
        TimeRelease(state, releaseSeconds, [&database] { database.Reset(); });
    }
    ReportRelease(state, releaseSeconds);
}
BENCHMARK(BM_FileDatabaseOpenLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same for SQLite: a fresh connection scans the table in rowid order into rows in memory.
void BM_SqliteOpenScan(benchmark::State& state)
{
    TemporaryFolder folder;
    sqlite3* filled = OpenSqlite(folder / "t.sqlite");
    FillSqliteIrregular(filled, IrregularRows(static_cast<int>(state.range(0))));
    sqlite3_close(filled);
    double releaseSeconds = 0;
    for (auto _ : state) {
        sqlite3* database = OpenSqlite(folder / "t.sqlite");
        sqlite3_stmt* scan = nullptr;
        sqlite3_prepare_v2(database, "SELECT id, name, note FROM t", -1, &scan, nullptr);
        std::vector<BenchRow> rows;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            // SQLite's text pointers last only until the next step, so each is copied into a row's
            // string; a null one, which stands for an SQL NULL, becomes an empty string.
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(scan, 1));
            const auto* note = reinterpret_cast<const char*>(sqlite3_column_text(scan, 2));
            rows.push_back(
                {sqlite3_column_int(scan, 0), name != nullptr ? name : "", note != nullptr ? note : ""});
        }
        sqlite3_finalize(scan);
        sqlite3_close(database);
        benchmark::DoNotOptimize(rows.data());
        // Swapping with an empty vector frees the memory as well as the strings; clear would keep
        // the capacity.
        TimeRelease(state, releaseSeconds, [&rows] { std::vector<BenchRow>().swap(rows); });
    }
    ReportRelease(state, releaseSeconds);
}
BENCHMARK(BM_SqliteOpenScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
        // Goes through the ids in turn and starts over: with 1,000 records, iteration 1,000 is
        // back at id 0. The record is there again because each iteration ends by putting it back.
        const std::string id = std::to_string(i++ % size);
        (void)database->Insert(table, MakeRecord(table, {id, "changed", "note"}).Get(),
                               BDOnDuplicate::Replace, BDOnNewKey::Add);
        (void)database->Delete("t", IntKey("id", std::stoi(id)).Get());
        // The insert is needed to keep the table at its size for the next iteration but is not
        // part of the measurement, so the timer stops for it.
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
        // Without an open transaction the update and the delete each commit on their own, as two
        // separate writes to the file.
        RunSql(database, "UPDATE t SET name = 'changed' WHERE id = ?", id);
        RunSql(database, "DELETE FROM t WHERE id = ?", id);
        // Puts the deleted row back off the clock, so each id is present when its turn comes
        // again.
        state.PauseTiming();
        RunSql(database, "INSERT INTO t VALUES (?, 'name', 'note')", id);
        state.ResumeTiming();
    }
    sqlite3_close(database);
}
BENCHMARK(BM_SqliteUpdateDelete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
