#pragma once

#include <cstdint>

class CJavascriptRule;

// The rule objects of the Go grammar by rule id (0 to 27; 13 has none). The Go subset builds
// the same nodes as the JavaScript subset, so its ids map onto the JavaScript rule objects,
// shifted where the Go table puts the parameter and type rules (21, 22) in between. Stateless;
// the thread that loads forms.
class CGolangRuleTable
{
public:
    // The rule object of the id; null for 13 and ids outside the table.
    static const CJavascriptRule* Find(int32_t ruleId);
};
