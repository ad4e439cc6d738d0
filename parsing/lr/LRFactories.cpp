#include <new>

#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/lr/CSyntaxLALRAnalysis.h"
#include "parsing/lr/CSyntaxLRAnalysis.h"
#include "parsing/lr/CSyntaxSLRAnalysis.h"

namespace {

template <typename Kind>
ISyntaxAnalysis* MakeLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                SyntaxDumps dumps)
{
    try {
        return new Kind(terminalCount, conflicter, dumps);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

ISyntaxAnalysis* CreateSyntaxSLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                         SyntaxDumps dumps)
{
    return MakeLRAnalysis<CSyntaxSLRAnalysis>(terminalCount, conflicter, dumps);
}

ISyntaxAnalysis* CreateSyntaxLALRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                          SyntaxDumps dumps)
{
    return MakeLRAnalysis<CSyntaxLALRAnalysis>(terminalCount, conflicter, dumps);
}

ISyntaxAnalysis* CreateSyntaxLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                        SyntaxDumps dumps)
{
    return MakeLRAnalysis<CSyntaxLRAnalysis>(terminalCount, conflicter, dumps);
}
