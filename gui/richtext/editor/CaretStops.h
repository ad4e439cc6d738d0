#pragma once

#include <cstdint>

class CExTextElement;
class CExTexter;
class CSGPEntity;

// The caret never stands inside an element: it stands after a caret stop (an element with
// the glyph trait; the first row header stands for the start of the text). These walks go
// over the texter's list; the terminator answers none.

bool IsCaretStop(CSGPEntity* entity);
// The caret stop before e, or none; width := e's advance plus the advance of every element
// that is no caret stop on the way (the stop found is not counted).
CExTextElement* PrevCaretStop(CExTexter* texter, CSGPEntity* entity, int32_t* width);
// The caret stop after e, or none; width := the advance of every element on the way and of
// the stop found.
CExTextElement* NextCaretStop(CExTexter* texter, CSGPEntity* entity, int32_t* width);
// e itself when it is a caret stop, else the next or previous one.
CExTextElement* CaretStopAt(CExTexter* texter, CSGPEntity* entity, bool forward, int32_t* width);
// An element a layout or a lexer run may take out of the list: a generated element or a
// lexer mark. A command or the caret never keeps one as an anchor.
bool IsVolatileElement(CSGPEntity* entity);
// The entity when it is no volatile element, else the nearest one before it that is not
// (at worst the first element of the list). Null for null.
CExTextElement* StableAnchorAt(CExTexter* texter, CSGPEntity* entity);
// The next caret stop after e that no layout can take out (Delete's reach); none at the end.
CExTextElement* NextStableCaretStop(CExTexter* texter, CSGPEntity* entity);
// The word class of a caret stop for word moves: 1 word characters, 2 blanks (and tabs
// when they count as blanks), 3 anything else.
int WordClass(CExTextElement* element, bool tabsAreBlanks);
