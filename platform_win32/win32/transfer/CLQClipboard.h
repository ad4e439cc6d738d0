#pragma once

#include "CO/ICOClipboard.h"

// The system clipboard's text (see ICOClipboard); it holds nothing. The clipboard is
// opened for the desktop window and closed before each operation returns; one held open
// by another program makes the operation fail at once.
class CLQClipboard final : public ICOClipboard
{
public:
    bool HasText() override;
    bool SetText(const char* text) override;
    char* GetText() override;
    void FreeText(char* text) override;
};
