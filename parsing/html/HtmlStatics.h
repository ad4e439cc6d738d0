#pragma once

class IBDPropBag;
class ILexScanner;

// The process-wide objects of the HTML parser, made on first use: the entity bag (names
// compared without regard to case) and the token scanner, built once and shared by every
// HTML robot. Both borrowed; null when memory runs out. Not locked: one thread at a time.
IBDPropBag* GetHtmlEntities();
ILexScanner* GetHtmlScanner();
// Frees both (the form factory's clean-up calls it); robots made before must be gone.
void ReleaseHtmlParserStatics();
