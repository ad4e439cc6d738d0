#pragma once

#include <string>

// What the platform may hand to the shell's "open". Link targets come from loaded
// documents, so only web and mail links and files that are not programs pass.
// kind 0: the text as it stands; kind 1: a mail address, "mailto:" put in front unless
// it is there. Answers false for anything else, leaving target alone.
bool MakeShellTarget(int kind, const char* text, std::string& target);
