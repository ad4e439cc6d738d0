/*
 * Kills a process while it writes to a database and checks that no operation it had answered is
 * lost. Each round draws a seed and runs its operations twice from equal folders: once
 * undisturbed, recording the answer and state after each step, and once in a forked child that
 * sends its answers through a pipe. The parent kills the child, counts the answers that arrived,
 * and looks up the recorded states at that count. The comparison holds because both runs take the
 * same script from the same start.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/database/IBDDataAccessImpl.h"
#include "data/database/LQTableFile.h"
#include "data/support/DatabaseFixture.h"
#include "data/support/OperationScript.h"

namespace {

constexpr int kOperationsPerWriter = 120;

// How many writers are killed: 200, or QXV_KILLED_WRITERS.
int KillCount()
{
    // An unset, non-numeric, zero or negative setting falls back to 200; "50" gives 50 and "abc"
    // gives 200.
    const char* wanted = std::getenv("QXV_KILLED_WRITERS");
    return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 200;
}

// Runs the seed's operations in the folder's database, writing each answer to the pipe;
// never returns.
[[noreturn]] void RunWriter(const std::string& path, uint32_t seed, int output)
{
    RefPtr<IBDDataAccess> database = NewDatabase();
    (void)database->Open(path.c_str());
    OperationScript script(seed);
    for (int i = 0; i < kOperationsPerWriter; ++i) {
        // The answer is sent after the operation has returned, so an answer in the pipe stands for
        // a finished operation.
        const int answer = RunOperation(database, path, script.Next());
        if (write(output, &answer, sizeof answer) != sizeof answer)
            break;
    }
    // _exit skips the exit handlers and static destructors that the child copied from the test
    // process by forking.
    _exit(0);
}

// The answers and the whole state after every operation of the seed, from a run nobody
// kills: states[k] is the state after k operations.
void RunReference(const std::string& path, uint32_t seed, std::vector<int>& answers,
                  std::vector<std::string>& states)
{
    RefPtr<IBDDataAccess> database = NewDatabase();
    (void)database->Open(path.c_str());
    // The state before the first operation is stored too, so states ends up one longer than
    // answers: 121 against 120.
    states.push_back(DumpAll(database.Get()));
    OperationScript script(seed);
    for (int i = 0; i < kOperationsPerWriter; ++i) {
        answers.push_back(RunOperation(database, path, script.Next()));
        states.push_back(DumpAll(database.Get()));
    }
}

std::vector<std::string> Leftovers(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // extension() gives the last suffix, so a name such as T.tab.tmp counts as .tmp.
        // Subfolders are not searched.
        const std::string extension = entry.path().extension().string();
        if (extension == ".tmp" || extension == ".new")
            found.push_back(entry.path().filename().string());
    }
    return found;
}

class KilledWriter : public DatabaseFixture
{
};

TEST_F(KilledWriter, LosesNothingItAnswered)
{
    // A fixed start value gives the same sequence of seeds in each run, though the moment of the
    // kill still varies with timing.
    std::mt19937 random(20261214);
    const int kills = KillCount();
    for (int round = 0; round < kills; ++round) {
        const uint32_t seed = random();
        SCOPED_TRACE("seed " + std::to_string(seed));
        TemporaryFolder reference;
        TemporaryFolder killed;
        for (const TemporaryFolder* folder : {&reference, &killed}) {
            RefPtr<IBDDataAccess> database = NewDatabase();
            ASSERT_TRUE(database->Open((*folder / "db.qxvdb").c_str()));
            DefineScriptTables(database.Get());
        }
        std::vector<int> answers;
        std::vector<std::string> states;
        RunReference(reference / "db.qxvdb", seed, answers, states);

        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(channel[0]);
            RunWriter(killed / "db.qxvdb", seed, channel[1]);
        }
        // The parent has to give up its own write end, or read would wait forever once the writer
        // is dead instead of reporting the end of the pipe.
        close(channel[1]);
        const int answersBeforeKill = static_cast<int>(random() % kOperationsPerWriter);
        int answered = 0;
        int answer = 0;
        while (answered < answersBeforeKill && read(channel[0], &answer, sizeof answer) == sizeof answer) {
            ASSERT_EQ(answer, answers[static_cast<size_t>(answered)]) << "operation " << answered;
            ++answered;
        }
        // A pause of 0 to 2999 microseconds lets the kill fall at different points inside an
        // operation.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(writer, SIGKILL);
        int status = 0;
        // Waiting first means no further answer can arrive, so the loop below drains all that were
        // sent. Until this call the process id still belongs to the writer, even if it has already
        // finished.
        waitpid(writer, &status, 0);
        while (read(channel[0], &answer, sizeof answer) == sizeof answer) {
            ASSERT_EQ(answer, answers[static_cast<size_t>(answered)]) << "operation " << answered;
            ++answered;
        }
        close(channel[0]);

        RefPtr<IBDDataAccess> fresh = NewDatabase();
        ASSERT_TRUE(fresh->Open((killed / "db.qxvdb").c_str()));
        const std::string state = DumpAll(fresh.Get());
        // The kill may fall after an operation took effect but before its answer was sent. With 7
        // answers, states[7] and states[8] are therefore both right; after all 120 there is no
        // later state to compare.
        const bool before = state == states[static_cast<size_t>(answered)];
        const bool after =
            answered < kOperationsPerWriter && state == states[static_cast<size_t>(answered) + 1];
        ASSERT_TRUE(before || after) << "after " << answered << " answers:\n"
                                     << state << "expected:\n"
                                     << states[static_cast<size_t>(answered)];

        // The next write of each table leaves a file that holds exactly its records.
        auto* access = dynamic_cast<IBDDataAccessImpl*>(fresh.Get());
        for (int t = 0; t < access->GetTableCount(); ++t) {
            IBDTableData* table = access->GetTableAt(t);
            RefPtr<IBDRecordData> record = MakeRecord(table, {"1000", "next"});
            ASSERT_EQ(fresh->Insert(table, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add), kBDWriteDone);
            std::string bytes;
            // The expected bytes are built from the records in memory, so any remains of the
            // interrupted write in the file would show as a difference.
            ASSERT_TRUE(BuildTableFile(table, nullptr, bytes));
            EXPECT_EQ(ReadFileBytes(killed / (std::string(table->GetName()) + ".tab")), bytes)
                << table->GetName();
        }
        EXPECT_EQ(fresh->Save(), kBDWriteDone);
        // The killed writer may have left temporary files behind; they must be gone after these
        // writes and the Save.
        EXPECT_TRUE(Leftovers(killed.Path()).empty());
    }
}

} // namespace
