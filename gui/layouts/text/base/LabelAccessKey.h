#pragma once

#include <cstdint>

class CWidgetKeyEvent;
class IGPWidgetImpl;

// The letter a text's prefix character marks: the character after the first prefix that is
// not doubled ("&File" gives 'F', "a&&b&c" gives 'c'); 0 for none, a null text or a prefix
// of 0.
char AccessLetterOf(const char* text, char prefix);

// The widget a label's access key acts on: the nearest button or menu item that holds the
// label (it is their caption), else the first button, menu item or focuser after the label
// in the tree's order (the label names the control that follows it). Null when there is
// none.
IGPWidgetImpl* FindLabelledWidget(IGPWidgetImpl* label);

// Offers the key, as the window's key handlers offer it, to the label's labelled widget;
// false without one.
bool OfferLabelAccessKey(IGPWidgetImpl* label, uint32_t code, uint32_t flags, uint32_t state,
                         CWidgetKeyEvent* record);
