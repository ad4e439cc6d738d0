/*
 * Builds the three kinds of LR analysis behind the ISyntaxAnalysis interface, so callers need no
 * concrete class. Each public function picks the class and passes its arguments unchanged to one
 * shared template, which turns running out of memory into null.
 */
#include <new>

#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/lr/CSyntaxLALRAnalysis.h"
#include "parsing/lr/CSyntaxLRAnalysis.h"
#include "parsing/lr/CSyntaxSLRAnalysis.h"

namespace {

template <typename Kind>
ISyntaxAnalysis* MakeLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                SyntaxDumps dumps, SyntaxEmpty empty)
{
    try {
        return new Kind(terminalCount, conflicter, dumps, empty);
    } catch (const std::bad_alloc&) {
        // A bad_alloc thrown inside the constructor also lands here, after the language has
        // released the object's storage; an exception of another type passes through to the
        // caller.
        return nullptr;
    }
}

} // namespace

ISyntaxAnalysis* CreateSyntaxSLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                         SyntaxDumps dumps, SyntaxEmpty empty)
{
    return MakeLRAnalysis<CSyntaxSLRAnalysis>(terminalCount, conflicter, dumps, empty);
}

ISyntaxAnalysis* CreateSyntaxLALRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                          SyntaxDumps dumps, SyntaxEmpty empty)
{
    return MakeLRAnalysis<CSyntaxLALRAnalysis>(terminalCount, conflicter, dumps, empty);
}

ISyntaxAnalysis* CreateSyntaxLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                        SyntaxDumps dumps, SyntaxEmpty empty)
{
    return MakeLRAnalysis<CSyntaxLRAnalysis>(terminalCount, conflicter, dumps, empty);
}
