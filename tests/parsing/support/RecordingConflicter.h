#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysisConflicter.h"

// Records every conflict as "shift|reduce <token> against shift|reduce <token>" and answers
// with the rule every reader uses (a shift or accept candidate replaces a reduction, a
// reduction never replaces a shift or accept, two reductions are refused), or always with
// a fixed answer.
class RecordingConflicter final : public ISyntaxAnalysisConflicter
{
public:
    RecordingConflicter() = default;
    explicit RecordingConflicter(SyntaxResolution fixed) : m_fixed(true), m_answer(fixed) {}

    int32_t ResolveLLConflict(int32_t first, int32_t second) override
    {
        m_log.push_back("ll " + std::to_string(first) + " " + std::to_string(second));
        return 0;
    }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override
    {
        m_log.push_back(Describe(*candidate) + " against " + Describe(*existing));
        if (m_fixed)
            return m_answer;
        if (existing->m_isReduce != 0 && candidate->m_isReduce != 0)
            return SyntaxResolution::Refuse;
        return candidate->m_isReduce != 0
                   ? SyntaxResolution::Keep
                   : (existing->m_isReduce != 0 ? SyntaxResolution::Take : SyntaxResolution::Keep);
    }

    std::vector<std::string> m_log;

private:
    static std::string Describe(const SyntaxConflictEntry& entry)
    {
        return std::string(entry.m_isReduce != 0 ? "reduce " : "shift ") + std::to_string(entry.m_token) +
               "/" + std::to_string(entry.m_conflictValue);
    }

    bool m_fixed = false;
    SyntaxResolution m_answer = SyntaxResolution::Refuse;
};
