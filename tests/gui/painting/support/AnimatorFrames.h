/*
 * Builds animator frames for tests and compares two of them, so that a test can start from a known
 * frame and tell whether a step changed it.
 */
#pragma once

#include "common/graphics/CGPRect.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"

// A frame as the animator widget fills it for a piece at rect.
inline CGPAnimatorFrame PieceFrame(const CGPRect& rect)
{
    CGPAnimatorFrame frame;
    frame.current = frame.previous = frame.work = rect;
    frame.zoomX = frame.zoomY = frame.scaleX = frame.scaleY = 100;
    frame.fade.SetAlphas(255, 255);
    return frame;
}

inline bool SameFrame(const CGPAnimatorFrame& a, const CGPAnimatorFrame& b)
{
    // Compares field by field, so a field added to the frame must be added here too.
    return a.current == b.current && a.previous == b.previous && a.work == b.work && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY && a.zoomX == b.zoomX && a.zoomY == b.zoomY && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.angle == b.angle && a.fade.first == b.fade.first &&
           a.fade.second == b.fade.second && a.fade.word == b.fade.word && a.clipToken == b.clipToken;
}
