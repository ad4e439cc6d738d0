/*
 * Checks two rules of the running panel: the mapping between a stored type's text and its box, and
 * the copying of an id into a fixed buffer. The mapping is tested in both directions, and the copy
 * must either take the whole id or leave the buffer as it was.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common_dialog/running/RunnableRules.h"

// The running panel's rules: where stored tasks return to and which ids are kept.

namespace {

struct StoredTypeCase
{
    const char* type;
    QcdRunnableBox box;
};

// Case is ignored but the whole word must match, so "WAIT" is found while "waiting" is not.
// Unknown, empty and null types fall back to kComplete.
const StoredTypeCase kRunnableStoredTypes[] = {
    {"wait", QcdRunnableBox::kWait},       {"WAIT", QcdRunnableBox::kWait},
    {"running", QcdRunnableBox::kRunning}, {"Running", QcdRunnableBox::kRunning},
    {"error", QcdRunnableBox::kError},     {"done", QcdRunnableBox::kComplete},
    {"", QcdRunnableBox::kComplete},       {"waiting", QcdRunnableBox::kComplete},
    {nullptr, QcdRunnableBox::kComplete},
};

TEST(RunnableRulesTest, StoredTypeChoosesTheBox)
{
    for (const StoredTypeCase& c : kRunnableStoredTypes)
        EXPECT_EQ(QcdBoxOfStoredType(c.type), c.box) << (c.type != nullptr ? c.type : "(null)");
}

TEST(RunnableRulesTest, CompleteIsNeverStored)
{
    EXPECT_STREQ(QcdStoredTypeOfBox(QcdRunnableBox::kWait), "wait");
    EXPECT_STREQ(QcdStoredTypeOfBox(QcdRunnableBox::kRunning), "running");
    EXPECT_STREQ(QcdStoredTypeOfBox(QcdRunnableBox::kError), "error");
    EXPECT_EQ(QcdStoredTypeOfBox(QcdRunnableBox::kComplete), nullptr);
    // Stored boxes must survive the trip to text and back. kComplete is left out because its text
    // is null.
    for (const QcdRunnableBox box : {QcdRunnableBox::kWait, QcdRunnableBox::kRunning, QcdRunnableBox::kError})
        EXPECT_EQ(QcdBoxOfStoredType(QcdStoredTypeOfBox(box)), box);
}

// An id of 23 characters takes 24 bytes with its terminator; one of 24 is refused whole, not cut
// short.
TEST(RunnableRulesTest, IdsLongerThan23AreRefused)
{
    struct IdCase
    {
        std::string id;
        bool kept;
    };
    const IdCase cases[] = {
        {std::string(22, 'a'), true},  {std::string(23, 'b'), true},  {"", true},
        {std::string(24, 'c'), false}, {std::string(30, 'd'), false}, {std::string(200, 'e'), false},
    };
    for (const IdCase& c : cases) {
        // The 8 spare bytes, filled with 'x', reveal a write beyond the capacity.
        char buffer[kQcdRunnableIdCapacity + 8];
        std::memset(buffer, 'x', sizeof buffer);
        // A known earlier value shows that a refused id changes nothing.
        std::strcpy(buffer, "old");
        EXPECT_EQ(QcdCopyRunnableId(buffer, c.id.c_str()), c.kept) << c.id.size();
        EXPECT_EQ(std::string(buffer), c.kept ? c.id : "old");
        // Nothing is written past the id buffer.
        EXPECT_EQ(buffer[kQcdRunnableIdCapacity], 'x');
    }
    char buffer[kQcdRunnableIdCapacity] = "old";
    EXPECT_FALSE(QcdCopyRunnableId(buffer, nullptr));
    EXPECT_STREQ(buffer, "old");
    EXPECT_FALSE(QcdCopyRunnableId(nullptr, "id"));
}

} // namespace
