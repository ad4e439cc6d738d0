#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Routines that size, align, place and arrange one seat in a known space; every layouter
// is built from them. direction is 0 for the horizontal pass (widths) and 1 for the
// vertical pass (heights); "length" is the rectangle's extent in that direction. Seats,
// rectangles and contexts are borrowed for the call. See note [seat space] in SeatSpace.cpp.

// Alignment codes of a seat axis.
inline constexpr uint8_t kAlignStart = 1;
inline constexpr uint8_t kAlignCentre = 2;
inline constexpr uint8_t kAlignEnd = 3;
inline constexpr uint8_t kAlignCentreNotBeyond = 7;

// Stores the seat's size for the available length by its arrange type, records it at the
// rectangle's start and keeps the overflow (length beyond the available, at least 0) as the
// context's pass result of the direction. Answers the stored length.
int32_t SizeSeatInSpace(IGPWidgetSeatImpl* seat, uint8_t direction, const CGPRect& rect,
                        ArrangeContext* context);
// The start of a span of the length aligned in the rectangle; codes other than 2, 3 and 7
// align at the start. extra widens the space a centred span is centred in.
int32_t AlignInSpace(uint8_t align, uint8_t direction, int32_t length, const CGPRect& rect, int32_t extra);
// Sizes the seat, aligns it by its own code and places it through the context's recorder of
// the direction after its gap; answers its length.
int32_t PlaceSeatAligned(IGPWidgetSeatImpl* seat, uint8_t direction, const CGPRect& rect,
                         ArrangeContext* context);
// Run the seat's pass with the context origin at the rectangle's corner. A seat whose axis
// option B is set shrinks to the length its pass reported, the following seats pulled back;
// answers the length taken back (0 otherwise, and for a null seat). The report is reset.
int32_t ArrangeSeatAt(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                      ArrangeContext* pass);
int32_t ArrangeSeatAtVert(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                          ArrangeContext* pass);
// With count and the context's hover counters: pass modes 1 and 3 add one to the first
// counter, mode 2 to the second.
void CountFloatingSeat(uint8_t passMode, ArrangeContext* context, bool count);
// The same for the seat's own pass mode, which it answers.
uint8_t CountSeatFloat(IGPWidgetSeatImpl* seat, ArrangeContext* context, bool count);
// PlaceSeatAligned and the seat's pass: the placed length minus what the pass reported.
int32_t PlaceAndArrangeHorz(const CGPRect& rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                            ArrangeContext* pass);
int32_t PlaceAndArrangeVert(const CGPRect& rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                            ArrangeContext* pass);
// Places the seat by its alignment in the rectangle shortened by the seat's gap (at the
// start for a negative gap, at the end otherwise), runs its pass and counts its pass mode;
// answers the placed length minus what the pass reported, also stored as the context's
// pass result. 0 without a seat, a rectangle or a context.
int32_t ArrangeSeatInGap(const CGPRect* rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                         ArrangeContext* pass, uint8_t direction);
