/*
 * Keeps two fixed tables of scanner rules and replays either of them on a scanner. DefineTokenSet
 * first defines the classes, which the production texts then use as "{name}", and afterwards adds
 * each machine with its productions in table order. A production reads as a state, what to match
 * there, and in parentheses the state to go on to; without a following state the token ends.
 * Several productions of one state are alternatives, an empty text lets the token end in that
 * state, and "/" escapes the character after it, so "//" stands for a slash.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LEX/ILexScannerGrammar.h"

// The token sets of the XML and HTML readers as named classes and token machines of a
// grammar scanner, in the order the readers add them; every machine ends its token with
// push-back and trim 1.
struct MarkupMachine
{
    // The id comes from the table, not from the position: in the XML set, 21 stands between 7 and
    // 8.
    int32_t token;
    // Must be the state name that the machine's first productions use, since matching begins
    // there.
    const char* start;
    std::vector<std::pair<const char*, const char*>> productions; // (state, text) in the order added
};

struct MarkupTokenSet
{
    // Pairs of class name and bracket text. They are plain pointers, so they need strings that
    // live as long as the set, as literals do.
    std::vector<std::pair<const char*, const char*>> classes;
    std::vector<MarkupMachine> machines;
};

// Machines may share a beginning: "<", "</", "<?" and "<!--" all belong to different tokens.
// Classes keep similar tokens apart: "dr" leaves out "#", so token 13 cannot take "&#65;", and
// "hr" leaves out "x" and "X", so "&#x41;" fits token 16 but not 15. In the number machine,
// "-1.5%" runs NUM0, NUM1, NUM2, NUM3, NUM3 and ends at "%". The comment and CDATA machines loop
// in their last state, so "]]]>" stays in CD11 on the third bracket and still closes at ">".
inline const MarkupTokenSet& XmlTokenSet()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const MarkupTokenSet set = {
        {{"r", "[^;\"']"},
         {"l", "[_:a-zA-Z]"},
         {"d", "[0-9]"},
         {"n", "[-.0-9]"},
         {"s", "[+/-]"},
         {"nce1", "[^/-]"},
         {"nce2", "[^/->]"},
         {"sp", "[\t\r\n ]"},
         {"ec", "[^+ =<>:_&%.?\"'\t\r\n/-a-zA-Z0-9//]"},
         {"dr", "[^#;\"']"},
         {"hr", "[^xX;\"']"},
         {"ncde1", "[^/]]"},
         {"ncde2", "[^/]>]"},
         {"pr", "[^;\"'<]"}},
        {
            {1,
             "D0",
             {{"D0", "<(D1)"},
              {"D1", "?(D2)"},
              {"D2", "x(D3)"},
              {"D2", "X(D3)"},
              {"D3", "m(D4)"},
              {"D3", "M(D4)"},
              {"D4", "l"},
              {"D4", "L"}}},
            {2, "LQ0", {{"LQ0", "<(LQ1)"}, {"LQ1", "?"}}},
            {3, "RQ0", {{"RQ0", "?(RQ1)"}, {"RQ1", ">"}}},
            {4, "LT0", {{"LT0", "<"}}},
            {5, "RT0", {{"RT0", ">"}}},
            {6, "LET0", {{"LET0", "<(LET1)"}, {"LET1", "//"}}},
            {7, "RET0", {{"RET0", "//(RET1)"}, {"RET1", ">"}}},
            {21,
             "C0",
             {{"C0", "<(C1)"},
              {"C1", "!(C2)"},
              {"C2", "/-(C3)"},
              {"C3", "/-(C4)"},
              {"C4", "{nce1}(C4)"},
              {"C4", "/-(CE1)"},
              {"CE1", "{nce1}(C4)"},
              {"CE1", "/-(CE2)"},
              {"CE2", "/-(CE2)"},
              {"CE2", "{nce2}(C4)"},
              {"CE2", ">"}}},
            {8, "N0", {{"N0", "{l}(N1)"}, {"N1", "{l}(N1)"}, {"N1", "{n}(N1)"}, {"N1", ""}}},
            {9, "Q0", {{"Q0", "\""}, {"Q0", "'"}}},
            {10, "EQ0", {{"EQ0", "="}}},
            {12,
             "SPEC0",
             {{"SPEC0", "//"},
              {"SPEC0", "/-"},
              {"SPEC0", "+"},
              {"SPEC0", "&"},
              {"SPEC0", "%"},
              {"SPEC0", "?"}}},
            {11, "EC0", {{"EC0", "{ec}(EC1)"}, {"EC1", "{ec}(EC1)"}, {"EC1", ""}}},
            {13, "R0", {{"R0", "&(R1)"}, {"R1", "{dr}(R1)"}, {"R1", ";"}}},
            {14, "PR0", {{"PR0", "%(PR1)"}, {"PR1", "{pr}(PR1)"}, {"PR1", ";"}, {"PR1", ""}}},
            {15, "DR0", {{"DR0", "&(DR1)"}, {"DR1", "#(DR2)"}, {"DR2", "{hr}(DR2)"}, {"DR2", ";"}}},
            {16,
             "HR0",
             {{"HR0", "&(HR1)"},
              {"HR1", "#(HR2)"},
              {"HR2", "X(HR3)"},
              {"HR2", "x(HR3)"},
              {"HR3", "{r}(HR3)"},
              {"HR3", ";"}}},
            {18,
             "NUM0",
             {{"NUM0", "+(NUM1)"},
              {"NUM0", "/-(NUM1)"},
              {"NUM0", "{d}(NUM2)"},
              {"NUM0", "/.(NUM3)"},
              {"NUM1", "{d}(NUM2)"},
              {"NUM2", "{d}(NUM2)"},
              {"NUM2", "/.(NUM3)"},
              {"NUM2", "%"},
              {"NUM2", ""},
              {"NUM3", "{d}(NUM3)"},
              {"NUM3", "%"},
              {"NUM3", ""}}},
            {19,
             "CD0",
             {{"CD0", "<(CD1)"},
              {"CD1", "!(CD2)"},
              {"CD2", "/[(CD3)"},
              {"CD3", "C(CD4)"},
              {"CD4", "D(CD5)"},
              {"CD5", "A(CD6)"},
              {"CD6", "T(CD7)"},
              {"CD7", "A(CD8)"},
              {"CD8", "/[(CD9)"},
              {"CD9", "{ncde1}(CD9)"},
              {"CD9", "/](CD10)"},
              {"CD10", "{ncde1}(CD9)"},
              {"CD10", "/](CD11)"},
              {"CD11", "/](CD11)"},
              {"CD11", "{ncde2}(CD9)"},
              {"CD11", ">"}}},
            {20, "DT0", {{"DT0", "<(DT1)"}, {"DT1", "!"}}},
            {17, "SP0", {{"SP0", "{sp}(SP1)"}, {"SP1", "{sp}(SP1)"}, {"SP1", ""}}},
        }};
    return set;
}

inline const MarkupTokenSet& HtmlTokenSet()
{
    static const MarkupTokenSet set = {
        {{"q", "[\"']"},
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
         {"nslash", "[^//]"}},
        {
            {1, "LT0", {{"LT0", "<"}}},
            {2, "LD0", {{"LD0", "<(LD1)"}, {"LD1", "!"}}},
            {3, "RT0", {{"RT0", ">"}}},
            {4, "LET0", {{"LET0", "<(LET1)"}, {"LET1", "//"}}},
            {5, "RET0", {{"RET0", "//(RET1)"}, {"RET1", ">"}}},
            {6, "EQ0", {{"EQ0", "="}}},
            {10,
             "Q0",
             {{"Q0", "\"(QD1)"},
              {"QD1", "{nqd}(QD1)"},
              {"QD1", "\""},
              {"Q0", "'(QS1)"},
              {"QS1", "{nqs}(QS1)"},
              {"QS1", "'"}}},
            {7,
             "T0",
             {{"T0", "{t}(T1)"},
              {"T0", "//(T2)"},
              {"T1", "{t}(T1)"},
              {"T1", "{q}(T1)"},
              {"T1", ""},
              {"T2", "{st}(T1)"},
              {"T2", ""}}},
            {8, "SP0", {{"SP0", "{sp}(SP1)"}, {"SP1", "{sp}(SP1)"}, {"SP1", ""}}},
            {11, "E0", {{"E0", "&(E1)"}, {"E1", "{et}(E1)"}, {"E1", ";"}, {"E1", ""}}},
            {13, "LQ0", {{"LQ0", "<(LQ1)"}, {"LQ1", "?"}}},
            {14, "RQ0", {{"RQ0", "?(RQ1)"}, {"RQ1", ">"}}},
            {15,
             "S0",
             {{"S0", "<(S1)"},
              {"S1", "%(S2)"},
              {"S2", "{nse1}(S2)"},
              {"S2", "%(SE1)"},
              {"SE1", "{nse1}(S2)"},
              {"SE1", "%(SE2)"},
              {"SE2", "%(SE2)"},
              {"SE2", "{nse2}(S2)"},
              {"SE2", ">"}}},
            {12,
             "EC0",
             {{"EC0", "//(EC1)"},
              {"EC1", "//(EC11)"},
              {"EC1", "*(EC21)"},
              {"EC11", "{ncrlf}(EC11)"},
              {"EC11", "{crlf}"},
              {"EC21", "{nstar}(EC21)"},
              {"EC21", "*(EC22)"},
              {"EC22", "{nslash}(EC21)"},
              {"EC22", "//"}}},
            {17,
             "C0",
             {{"C0", "<(C1)"},
              {"C1", "!(C2)"},
              {"C2", "-(C3)"},
              {"C3", "-(C4)"},
              {"C4", "{nce1}(C4)"},
              {"C4", "-(CE1)"},
              {"CE1", "{nce1}(C4)"},
              {"CE1", "-(CE2)"},
              {"CE2", "-(CE2)"},
              {"CE2", "{nce2}(C4)"},
              {"CE2", ">"}}},
            {16,
             "CD0",
             {{"CD0", "<(CD1)"},
              {"CD1", "!(CD2)"},
              {"CD2", "/[(CD3)"},
              {"CD3", "C(CD4)"},
              {"CD4", "D(CD5)"},
              {"CD5", "A(CD6)"},
              {"CD6", "T(CD7)"},
              {"CD7", "A(CD8)"},
              {"CD8", "/[(CD9)"},
              {"CD9", "{ncde1}(CD9)"},
              {"CD9", "/](CD10)"},
              {"CD10", "{ncde1}(CD9)"},
              {"CD10", "/](CD11)"},
              {"CD11", "/](CD11)"},
              {"CD11", "{ncde2}(CD9)"},
              {"CD11", ">"}}},
        }};
    return set;
}

// Defines the set on the scanner; false when the scanner refused a part.
inline bool DefineTokenSet(ILexScannerGrammar& scanner, const MarkupTokenSet& set)
{
    // Classes go in before any machine because production texts refer to them by name. A refusal
    // stops at once and nothing is undone, so after false the scanner still holds the parts
    // defined so far.
    for (const auto& [name, text] : set.classes) {
        if (!scanner.DefineName(name, text))
            return false;
    }
    for (const MarkupMachine& machine : set.machines) {
        // The returned pointer ties the following productions to this machine; the start state and
        // token id are given just once, here.
        CLexTokenMachine* tokens = scanner.AddMachine(machine.start, machine.token, 1, 1);
        for (const auto& [state, text] : machine.productions) {
            // The table's order is kept within a machine too, so alternatives of one state reach
            // the scanner as they are written.
            if (!scanner.AddProduction(tokens, state, text, nullptr))
                return false;
        }
    }
    return true;
}
