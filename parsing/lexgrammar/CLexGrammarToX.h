#pragma once

#include <string>
#include <vector>

#include "common/object/RefPtr.h"
#include "parsing/recognizers/CLexRecognizerReader.h"

class CLexTransCondition;

// A reader of production texts (see note [productions] in CLexGrammarToNFA.cpp) that keeps
// the named classes of a grammar scanner, each compiled into a condition on first use.
class CLexGrammarToX : public CLexRecognizerReader
{
public:
    bool Bind() override;

    // A named class; a later definition of a name hides the earlier one. Texts are
    // borrowed and copied. False for a null argument. May throw std::bad_alloc.
    bool DefineName(const char* name, const char* classText);
    // The class text of the name (without case), borrowed; null when undefined.
    const char* FindClassText(const std::string& name) const;

protected:
    // The condition of the named class, compiled on first use and kept (borrowed); null
    // with the error set: kLexErrorName when undefined, kLexErrorClass when its text holds
    // an empty class. May throw std::bad_alloc.
    CLexTransCondition* FindClass(const std::string& name);

private:
    struct NamedClass
    {
        std::string m_name;
        std::string m_text;
        RefPtr<CLexTransCondition> m_condition; // compiled on first use
    };

    // The newest class of the name; -1 when none.
    int FindEntry(const std::string& name) const;

    std::vector<NamedClass> m_classes; // in the order defined
};
