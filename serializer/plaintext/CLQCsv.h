#pragma once

#include <cstdint>
#include <string>

#include "parsing/interpret/CLQInterpretBase.h"

class CLQCsvRobot;
class ICOByteStream;
class IBDValueTable;

// How blanks around values are treated.
//
//   | mode       | blanks in front of a value | trailing blanks, CR, LF and TAB of a value |
//   | 1, 3, 4    | dropped                    | kept                                       |
//   | 2          | kept                       | removed                                    |
//   | any other  | kept                       | kept                                       |
//
// The library's callers use mode 3.
inline constexpr uint8_t kCsvBlankModeCallers = 3;

// Reads comma-separated text into a value table: one row per line that holds anything, one
// text value (kind 12) per value. See note [CSV values] in the .cpp. One reading per
// driver; one thread at a time.
class CLQCsv final : public CLQInterpretBase
{
public:
    // robot: borrowed, must outlive the driver.
    CLQCsv(CLQCsvRobot* robot, uint8_t blankMode);
    ~CLQCsv() override = default;

    // Reads the whole stream into the table (both borrowed); nothing when either is
    // missing. Rows read before text the grammar refuses stay.
    void Read(ICOByteStream* stream, IBDValueTable* table);

    using CLQInterpretBase::PutToken;
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

    // Token values are places in m_value, which the driver owns: a node's or a dropped
    // token's value has nothing to free.
    void OnFreeNode(ISyntaxTree* tree, CSyntaxTreeNode* node, uintptr_t value1, uintptr_t value2) override;

protected:
    void DropToken(int32_t kind, int64_t value) override;

private:
    bool DropsLeadingBlanks() const { return m_blankMode == 1 || m_blankMode == 3 || m_blankMode == 4; }
    // Joins the token's text to the value being built; the token's value is its place
    // there, 0 for a text left out.
    int64_t JoinPart(const char* text, int32_t length);
    int64_t JoinQuotedPart(const char* text, int32_t length);
    // Closes the value built in m_value.
    void EndValue();
    // Appends a text value to the last row, made first when the value begins a line.
    void AppendValue(const char* text);

    uint8_t m_blankMode;
    bool m_newRow = true;
    IBDValueTable* m_table = nullptr; // borrowed during a reading
    std::string m_value;              // the value being built; see note [CSV values]
    bool m_building = false;          // a part was taken into m_value
};

// A new table (one reference for the caller) read from the stream with the robot, or with
// the library's shared robot when none is given; returned also when the text did not
// fully parse, and empty for a null stream. Null only when memory runs out.
IBDValueTable* ReadValueTable(ICOByteStream* stream, uint8_t blankMode, CLQCsvRobot* robot);
// The library's shared CSV robot, made on first use; null when memory runs out.
CLQCsvRobot* GetSharedCsvRobot();
void FreeSharedCsvRobot();
