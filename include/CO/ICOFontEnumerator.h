#pragma once

// Receives the TrueType font families of the screen from ICOPlatform::EnumerateFonts.
class ICOFontEnumerator
{
public:
    // name: UTF-8, valid during the call; size: points; bold: the family's weight is 700.
    virtual void OnFont(const char* name, int size, bool bold) = 0;

protected:
    ~ICOFontEnumerator() = default;
};
