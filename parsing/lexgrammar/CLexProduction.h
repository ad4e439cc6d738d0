#pragma once

#include <string>

#include "EV/EVActionData.h"

// A production of a token machine: from the state of that name, the steps of the text
// (notation in CLexGrammarToNFA.h). The action data goes with the production's first step.
struct CLexProduction
{
    std::string m_state;
    std::string m_text;
    EVActionData m_actionData;
};
