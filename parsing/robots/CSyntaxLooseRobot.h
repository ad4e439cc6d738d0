#pragma once

#include <cstdint>

#include "parsing/robots/CSyntaxLooseAnalysis.h"
#include "parsing/robots/CSyntaxStackRobot.h"

// The robot of the loose table: it never fails; tokens the table has no place for go to
// the notifier's OnUnexpected. See note [loose robot] in the .cpp.
class CSyntaxLooseRobot final : public CSyntaxStackRobot
{
public:
    // The analysis and the notifier are borrowed. Throws std::bad_alloc.
    CSyntaxLooseRobot(CSyntaxLooseAnalysis& analysis, ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                      uintptr_t value2);

    bool Begin() override;
    void PutToken(int32_t column, int64_t value) override;
    void End(SyntaxEnd again) override;

private:
    ~CSyntaxLooseRobot() override = default;

    // One cell's work; true when the token is to be fed again from the new state.
    bool Step(int32_t column, int64_t value);
    // The loose reduction to state target by production, with the cell's extras after it.
    void ReduceWithExtras(int32_t target, int32_t production, int32_t cell, int32_t column, int64_t value);
    void Reduce(int32_t target, int32_t production, int32_t column, int64_t value);

    CSyntaxLooseAnalysis& m_analysis; // borrowed
    int32_t m_state = 0;
};
