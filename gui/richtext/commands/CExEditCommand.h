#pragma once

#include "common/patterns/IPATCommandImpl.h"

class CExEditState;
class CExTextElement;
class CExTexter;

// The base of the commands by which an edit state changes its texter: every key, typed text
// or font change is one command on the state's history. A command keeps plain pointers to
// the texter, its edit state and elements; the texter outlives them (the history belongs to
// the edit state of its engine). No command keeps an element a layout or a lexer run may
// take out (see StableAnchorAt).
class CExEditCommand : public IPATCommandImpl
{
public:
    explicit CExEditCommand(CExTexter* texter);

protected:
    CExTexter* m_texter;    // borrowed
    CExEditState* m_state;  // borrowed: the texter's edit state
    CExTextElement* m_home; // the caret's stop when the command was made
};
