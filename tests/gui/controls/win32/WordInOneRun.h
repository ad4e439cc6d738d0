#pragma once

#include <string>
#include <vector>

class CGPFont;

// The text as the platform's GDI surface draws it in one run (OutputText), in the font, on
// a memory surface of its own: the ink it leaves, cut to the box the ink takes, each row a
// string with '#' where a pixel is not the white ground and '.' elsewhere. Empty when
// nothing was drawn.
std::vector<std::string> InkOfTextInOneRun(const char* text, const CGPFont& font);
