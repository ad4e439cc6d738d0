#pragma once

#include <string>
#include <vector>

#include "LEX/ILexScannerCondition.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexPartition.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/recognizers/CLexRecognizerReader.h"

// The condition scanner: reads condition texts through the shared condition recogniser,
// keeps the named conditions, the conditions of the last Parse and the alphabet partition.
// Keeps the first error it meets (kLexErrorClass for a malformed text) and parses nothing
// after it.
class CLexScannerCondition final : public CLexRecognizerReader, public ILexScannerCondition
{
public:
    explicit CLexScannerCondition(CLexPartition::Start start) : m_partition(start) {}

    bool Bind() override;

    bool DefineCondition(const char* name, const char* text) override;
    ILexCondition* Parse(const char* text) override;
    bool AddToPartition(const char* text) override;
    uint8_t FillClassMap(uint8_t* map) override;
    const CLexPartitionClass* FirstClass() override;
    const CLexPartitionClass* NextClass(const CLexPartitionClass* partitionClass) override;
    CLQString* PrintClass(const CLexPartitionClass* partitionClass, CLQString* text) override;

    // Parse, answering the conditions; false with the error set (or nothing parsed).
    [[nodiscard]] bool ParseConditions(const char* text, std::vector<RefPtr<CLexTransCondition>>& out);
    // Refines the partition; false with the error set: kLexErrorClass when more than 255
    // classes would be needed, kLexErrorNoMemory.
    [[nodiscard]] bool AddConditionToPartition(CLexTransCondition& condition);
    const CLexPartition& GetPartition() const { return m_partition; }

private:
    struct NamedCondition
    {
        std::string m_name;
        std::string m_text;
        RefPtr<CLexTransCondition> m_condition; // compiled on first use
    };

    bool OnAction(int16_t action, const char* lexeme, int32_t length) override;
    void Append(RefPtr<CLexTransCondition> condition);
    // The named condition compiled alone: exactly one condition; null with the error set.
    RefPtr<CLexTransCondition> FindNamed(const std::string& name);
    void ReleaseParsed();

    std::vector<NamedCondition> m_named;              // in the order defined
    std::vector<RefPtr<CLexTransCondition>> m_parsed; // by the last Parse, chained in order
    RefPtr<CLexTransCondition> m_building;            // the class being read
    CLexPartition m_partition;
};
