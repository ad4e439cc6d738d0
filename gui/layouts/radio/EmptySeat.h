#pragma once

class IGPWidgetImpl;
class IGPWidgetSeatImpl;

// Appends a seat holding no widget to the layout (a list or an array, whose insertions
// take only widgets): a stand-in is seated and taken out again. Answers the seat, borrowed
// from the layout; null when the layout refuses or memory runs out.
IGPWidgetSeatImpl* AppendEmptySeat(IGPWidgetImpl* layout);
