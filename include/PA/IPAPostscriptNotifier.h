#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

// What a PostScript parser reports to: each operator registered with its robot, by id and
// name, with the operand stack (newest operand at the head). The notifier may take
// operands from the list; what it leaves stays for later operators. Not counted: the
// notifier outlives the parse. Called on the thread that runs the parse.
class IPAPostscriptNotifier
{
public:
    virtual int OnOperator(int32_t id, const char* name, IBDValueList* operands) = 0;

protected:
    ~IPAPostscriptNotifier() = default;
};
