#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

// What a PostScript parser reports to: every name it meets, literal names too, as an
// operator call with the id registered with its robot (0 for a name not registered) and
// the operand list (newest operand at the head). The notifier may take operands from the
// list; what it leaves stays for later operators. Not counted: the notifier outlives the
// parse. Called on the thread that runs the parse.
class IPAPostscriptNotifier
{
public:
    // name: borrowed for the call; operands: borrowed, owned by the parser. The answer is
    // not used.
    virtual int OnOperator(int32_t id, const char* name, IBDValueList* operands) = 0;

protected:
    ~IPAPostscriptNotifier() = default;
};
