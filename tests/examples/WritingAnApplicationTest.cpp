#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

// README.md's "Writing an application" against the tree: the files it quotes are quoted
// whole and as they stand, and the kind names it lists are the registered ones. A README
// that drifted from the example it walks through fails here.

namespace {

const std::string kRoot = QXV_SOURCE_ROOT;
const char* const kSection = "## Writing an application";

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> SectionLines()
{
    std::istringstream readme(ReadFile(kRoot + "/README.md"));
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0)
            inside = line == kSection;
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

bool EndsWith(const std::string& line, const std::string& end)
{
    return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
}

// The fenced block that follows the section's line ending with the marker (blank lines
// between them allowed), each of its lines ended by a newline; false when no such line
// is followed by a whole block.
bool BlockAfter(const std::string& marker, std::string* block)
{
    const std::vector<std::string> lines = SectionLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!EndsWith(lines[i], marker))
            continue;
        size_t fence = i + 1;
        while (fence < lines.size() && lines[fence].empty())
            ++fence;
        if (fence == lines.size() || lines[fence].rfind("```", 0) != 0)
            return false;
        block->clear();
        for (size_t j = fence + 1; j < lines.size(); ++j) {
            if (lines[j] == "```")
                return true;
            *block += lines[j] + "\n";
        }
        return false;
    }
    return false;
}

TEST(WritingAnApplicationTest, TheQuotedFilesAreTheExampleAsItStands)
{
    const char* const files[] = {
        "examples/hello_window/HelloWindow.cpp",
        "examples/hello_window/CMakeLists.txt",
        "examples/CMakeLists.txt",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string source = ReadFile(kRoot + "/" + file);
        ASSERT_FALSE(source.empty());
        std::string quoted;
        ASSERT_TRUE(BlockAfter(std::string("`") + file + "`:", &quoted))
            << "no line ending in `" << file << "`: followed by a fenced block";
        EXPECT_EQ(quoted, source);
    }
}

TEST(WritingAnApplicationTest, TheListedKindNamesAreEveryRegisteredKind)
{
    std::string block;
    ASSERT_TRUE(BlockAfter("kind names:", &block));
    std::istringstream words(block);
    std::vector<std::string> listed;
    for (std::string word; words >> word;)
        listed.push_back(word);
    CControlKindRegistry* registry = GetControlKindRegistry();
    ASSERT_NE(registry, nullptr);
    for (const std::string& kind : listed)
        EXPECT_NE(registry->FindConfiger(kind.c_str()), nullptr) << kind << " is no registered kind";
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size())
        << "a name listed twice";
    // Every kind has one creator name, so the creators count the kinds.
    size_t creators = 0;
    IteratorGuard walk(registry->CreateCreatorIterator());
    ASSERT_TRUE(walk);
    for (walk->First(0); !walk->IsEnd(0); walk->Next())
        ++creators;
    EXPECT_EQ(listed.size(), creators);
}

} // namespace
