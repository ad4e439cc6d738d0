#pragma once

#include <cstdint>
#include <new>
#include <string>

class IGPWidgetImpl;

// The text widgets of the date and time widgets and controls: the makers decide which
// rich-text engine the labels and edit fields run on, so that the same widgets are built
// over the library's engine and over a test engine. Each maker answers a widget with one
// reference for the caller, null when memory runs out.
struct DateTimeTexts
{
    // A static text without text.
    IGPWidgetImpl* (*makeLabel)();
    // A single-line edit without public control.
    IGPWidgetImpl* (*makeEdit)();
    // The edit mouser around the edit (referenced by the mouser).
    IGPWidgetImpl* (*makeEditMouser)(IGPWidgetImpl* edit);
    // The edit's preferred width in characters; nothing for a widget that is no edit.
    void (*setWidthInChars)(IGPWidgetImpl* edit, uint8_t count);
};

// The widget's text (flag 0 of its value exchange); empty for null.
std::string ReadWidgetText(IGPWidgetImpl* widget);
// Hands the text to the widget; nothing for null.
void WriteWidgetText(IGPWidgetImpl* widget, const char* text);
// The widget's text read as a decimal integer, 0 when it is not a number.
int ReadWidgetNumber(IGPWidgetImpl* widget);
// Writes the number with "%d", or with "%02d" when twoDigits is set.
void WriteWidgetNumber(IGPWidgetImpl* widget, int number, bool twoDigits);
