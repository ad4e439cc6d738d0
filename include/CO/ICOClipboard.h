#pragma once

// The system clipboard's text (ICOPlatform::GetClipboard): owned by the platform, not
// counted, used on the user-interface thread. Texts are UTF-8.
class ICOClipboard
{
public:
    // Unicode or ANSI text is on the clipboard.
    virtual bool HasText() = 0;
    // Places a copy of the text (borrowed) as Unicode text, replacing the clipboard's
    // content. False, with the clipboard as it was, for a null or empty text, when the
    // clipboard cannot be opened or memory runs out.
    virtual bool SetText(const char* text) = 0;
    // The clipboard's Unicode text as a new text the caller frees with FreeText; null when
    // there is none or the clipboard cannot be opened.
    virtual char* GetText() = 0;
    // Frees a text GetText answered; null is ignored.
    virtual void FreeText(char* text) = 0;

protected:
    ~ICOClipboard() = default;
};
