#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/support/DatabaseTestKit.h"
#include "data/support/PosixFileSystem.h"

// A test over a fresh folder on the POSIX test file system, with its failure switch off.
class DatabaseFixture : public ::testing::Test
{
protected:
    DatabaseFixture() : m_platform(SharedDataPlatform()) { Files().FailNth(FileOperation::Open, 0); }
    ~DatabaseFixture() override { Files().FailNth(FileOperation::Open, 0); }

    PosixFileSystem& Files() { return m_platform.files; }
    std::string DatabasePath() const { return m_folder / "db.qxvdb"; }
    std::string TablePath(const char* name) const { return m_folder / (std::string(name) + ".tab"); }

    // A database opened on DatabasePath.
    RefPtr<IBDDataAccess> OpenDatabase()
    {
        RefPtr<IBDDataAccess> database = NewDatabase();
        EXPECT_TRUE(database->Open(DatabasePath().c_str()));
        return database;
    }

    PosixPlatform& m_platform;
    TemporaryFolder m_folder;
};
