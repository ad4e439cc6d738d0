#pragma once

#include "GP/ForwardGP.h"

// A counted list of pieces, each with the rectangle it was lifted from, in the order
// added. Counts are not atomic.
class IGPPieceDatas
{
public:
    virtual void AddRef() = 0;
    // Answers the remaining count; the last release releases every piece and deletes the list.
    virtual int Release() = 0;
    // Appends the rectangle (copied) and the piece; the list takes a reference on the
    // piece. A null rectangle or piece adds nothing.
    virtual void Add(const CGPRect* rect, IGPPieceData* piece) = 0;
    // Puts every rectangle into out in list order: the first with SetIfEmpty when out is
    // empty, each other with AddRect.
    virtual void GetRects(CGPRectList* out) = 0;

protected:
    // The destructor's slot precedes the two operations below, which were added after
    // the list's published slots.
    virtual ~IGPPieceDatas() = default;

public:
    virtual int GetCount() = 0;
    // The entry at index: its piece, borrowed for the list's life, and its rectangle
    // copied into rect when given; null (rect untouched) for an index outside the list.
    virtual IGPPieceData* GetAt(int index, CGPRect* rect) = 0;
};
