#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

// A loaded picture: a bitmap, a frame set or a vector drawing. Counted; its type name
// (IBDDataObject::GetTypeName) says which: "IGPBitmap" for bitmaps and frame sets,
// "IGPVector" for vector drawings. Used by one thread at a time.
class IGPImage : public IBDDataObject
{
public:
    // In pixels.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // A value kept for the caller.
    virtual int16_t GetTag() = 0;
    virtual void SetTag(int16_t tag) = 0;
    // Display time in milliseconds.
    virtual int GetDelay() = 0;
    virtual void SetDelay(int milliseconds) = 0;
    // The pixels carry meaningful alpha.
    virtual bool HasAlpha() = 0;
    virtual void SetHasAlpha(bool hasAlpha) = 0;
    // 1 for a single picture, the frame count of a frame set.
    virtual int GetImageCount() = 0;
    // The frame at index, borrowed for the picture's life; null outside.
    virtual IGPImage* GetFrame(int index) = 0;
    virtual void SelectFrame(int index) = 0;
    virtual void ClearFrames() = 0;
    // "" for none; the text is owned by the picture and valid until the name changes.
    virtual const char* GetName() = 0;
    // Copies the text.
    virtual void SetName(const char* name) = 0;

protected:
    ~IGPImage() = default;
};
