/*
 * Stores a scanner's named classes as text and turns each into a condition when it is first asked
 * for. Lookups by text and by condition share one search, but only the latter compiles and sets
 * errors. Bind attaches the grammar recognizer that derived readers run on production texts.
 */
#include "parsing/lexgrammar/CLexGrammarToX.h"

#include <new>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexgrammar/CLexNamedCondition.h"
#include "parsing/recognizers/CLexStateMachines.h"

bool CLexGrammarToX::Bind()
{
    return Attach(&CLexStateMachines::GetGrammar);
}

bool CLexGrammarToX::DefineName(const char* name, const char* classText)
{
    if (name == nullptr || classText == nullptr)
        return false;
    m_classes.push_back(NamedClass{name, classText, {}});
    return true;
}

const char* CLexGrammarToX::FindClassText(const std::string& name) const
{
    const int index = FindEntry(name);
    return index >= 0 ? m_classes[static_cast<size_t>(index)].m_text.c_str() : nullptr;
}

CLexTransCondition* CLexGrammarToX::FindClass(const std::string& name)
{
    const int index = FindEntry(name);
    if (index < 0) {
        SetError(kLexErrorName);
        return nullptr;
    }
    NamedClass& entry = m_classes[static_cast<size_t>(index)];
    // The condition is stored only after a full read, so a class that failed is read afresh on the
    // next request instead of yielding a partial set.
    if (!entry.m_condition) {
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, uint8_t{0});
        ReaderPtr<CLexNamedCondition> reader = MakeReader<CLexNamedCondition>();
        if (!condition || !reader)
            throw std::bad_alloc();
        if (!reader->Read(entry.m_text.c_str(), condition.Get())) {
            // The reader's own error takes precedence; kLexErrorClass covers a failed run that set
            // none.
            SetError(reader->GetError() != 0 ? reader->GetError() : kLexErrorClass);
            return nullptr;
        }
        entry.m_condition = condition;
    }
    return entry.m_condition.Get();
}

int CLexGrammarToX::FindEntry(const std::string& name) const
{
    // Runs from the last index down to 0, and not at all when empty. With digit, x and Digit
    // defined in that order, a search for digit returns 2.
    for (size_t i = m_classes.size(); i-- > 0;) {
        if (StrEqualNoCase(m_classes[i].m_name.c_str(), name.c_str()))
            return static_cast<int>(i);
    }
    return -1;
}
