#include "parsing/html/HtmlStatics.h"

#include <new>

#include "LEX/ILexScannerGrammar.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/GrammarTables.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

IBDPropBag* g_entities = nullptr; // owned, one reference
ILexScanner* g_scanner = nullptr; // owned (ReleaseLexScanner)

struct Entity
{
    const char* m_name;
    const char* m_replacement;
};

// The only entities the parser replaces; every other one stays as written.
const Entity kEntities[] = {
    {"lt", "<"},
    {"gt", ">"},
    {"amp", "&"},
    {"nbsp", " "},
    {"#12288", "\xE3\x80\x80"}, // U+3000, the ideographic space
};

const GrammarClass kClasses[] = {
    {"q", "[\"']"},
    {"nqd", "[^\"]"},
    {"nqs", "[^']"},
    {"t", "[^<>// \t\r\n='\"&]"},
    {"et", "[^<>// \t\r\n='\"&;]"},
    {"st", "[^<>// \t\r\n='\"&*]"},
    {"nce1", "[^/-]"},
    {"nce2", "[^/->]"},
    {"nse1", "[^%]"},
    {"nse2", "[^%>]"},
    {"sp", "[\t\r\n ]"},
    {"ncde1", "[^/]]"},
    {"ncde2", "[^/]>]"},
    {"crlf", "[\r\n]"},
    {"ncrlf", "[^\r\n]"},
    {"nstar", "[^*]"},
    {"nslash", "[^//]"},
};

// Machines in the order they are added: of two machines matching the same text the first
// wins. A quoted string ends at the quote character it began with, so the other one is a
// character of it. A server-script block ends at the first percent sign followed by ">"
// (a single one: "<% y %>"). The two steps after the first slash of a comment may be
// vetoed (action kind 2): the parser vetoes them outside script and style elements, where
// slashes are words.
const GrammarTokenRule kTokenRules[] = {
    {1, "LT0", "<"},
    {2, "LD0", "<(LD1)"},
    {2, "LD1", "!"},
    {3, "RT0", ">"},
    {4, "LET0", "<(LET1)"},
    {4, "LET1", "//"},
    {5, "RET0", "//(RET1)"},
    {5, "RET1", ">"},
    {6, "EQ0", "="},
    {10, "Q0", "\"(QD1)"},
    {10, "QD1", "{nqd}(QD1)"},
    {10, "QD1", "\""},
    {10, "Q0", "'(QS1)"},
    {10, "QS1", "{nqs}(QS1)"},
    {10, "QS1", "'"},
    {7, "T0", "{t}(T1)"},
    {7, "T0", "//(T2)"},
    {7, "T1", "{t}(T1)"},
    {7, "T1", "{q}(T1)"},
    {7, "T1", ""},
    {7, "T2", "{st}(T1)"},
    {7, "T2", ""},
    {8, "SP0", "{sp}(SP1)"},
    {8, "SP1", "{sp}(SP1)"},
    {8, "SP1", ""},
    {11, "E0", "&(E1)"},
    {11, "E1", "{et}(E1)"},
    {11, "E1", ";"},
    {11, "E1", ""},
    {13, "LQ0", "<(LQ1)"},
    {13, "LQ1", "?"},
    {14, "RQ0", "?(RQ1)"},
    {14, "RQ1", ">"},
    {15, "S0", "<(S1)"},
    {15, "S1", "%(S2)"},
    {15, "S2", "{nse1}(S2)"},
    {15, "S2", "%(SE1)"},
    {15, "SE1", "{nse2}(S2)"},
    {15, "SE1", "%(SE1)"},
    {15, "SE1", ">"},
    {12, "EC0", "//(EC1)"},
    {12, "EC1", "//(EC11)", 2},
    {12, "EC1", "*(EC21)", 2},
    {12, "EC11", "{ncrlf}(EC11)"},
    {12, "EC11", "{crlf}"},
    {12, "EC21", "{nstar}(EC21)"},
    {12, "EC21", "*(EC22)"},
    {12, "EC22", "{nslash}(EC21)"},
    {12, "EC22", "//"},
    {17, "C0", "<(C1)"},
    {17, "C1", "!(C2)"},
    {17, "C2", "-(C3)"},
    {17, "C3", "-(C4)"},
    {17, "C4", "{nce1}(C4)"},
    {17, "C4", "-(CE1)"},
    {17, "CE1", "{nce1}(C4)"},
    {17, "CE1", "-(CE2)"},
    {17, "CE2", "-(CE2)"},
    {17, "CE2", "{nce2}(C4)"},
    {17, "CE2", ">"},
    {16, "CD0", "<(CD1)"},
    {16, "CD1", "!(CD2)"},
    {16, "CD2", "/[(CD3)"},
    {16, "CD3", "C(CD4)"},
    {16, "CD4", "D(CD5)"},
    {16, "CD5", "A(CD6)"},
    {16, "CD6", "T(CD7)"},
    {16, "CD7", "A(CD8)"},
    {16, "CD8", "/[(CD9)"},
    {16, "CD9", "{ncde1}(CD9)"},
    {16, "CD9", "/](CD10)"},
    {16, "CD10", "{ncde1}(CD9)"},
    {16, "CD10", "/](CD11)"},
    {16, "CD11", "/](CD11)"},
    {16, "CD11", "{ncde2}(CD9)"},
    {16, "CD11", ">"},
};

} // namespace

IBDPropBag* GetHtmlEntities()
{
    if (g_entities != nullptr)
        return g_entities;
    auto* bag = new (std::nothrow) CLQBDPropBag(CaseFold::On);
    if (bag == nullptr)
        return nullptr;
    for (const Entity& entity : kEntities)
        bag->SetString(entity.m_name, entity.m_replacement, BDSetMode::Replace);
    g_entities = bag;
    return g_entities;
}

ILexScanner* GetHtmlScanner()
{
    if (g_scanner != nullptr)
        return g_scanner;
    ILexScannerGrammar* scanner = CreateLexScannerGrammar(LexOptimize::Off);
    if (scanner == nullptr)
        return nullptr;
    if (!DefineGrammarTokens(*scanner, kClasses, kTokenRules))
        QXV_WARN("the HTML token rules were refused: error %d", scanner->GetError());
    g_scanner = scanner;
    return g_scanner;
}

void ReleaseHtmlParserStatics()
{
    if (g_entities != nullptr)
        g_entities->Release();
    g_entities = nullptr;
    ReleaseLexScanner(g_scanner);
    g_scanner = nullptr;
}
