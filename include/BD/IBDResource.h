#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

// A resource table: items in categories (0 strings, 1 images, 2 vectors, 3 voices, 4
// documents, 5 forms), each in variants per platform and language, whose names it lists.
// Positions count from 0. Texts are UTF-8, borrowed for the call; texts handed back belong
// to the table and live until the name is set again or the table is emptied. The
// user-interface thread only.
class IBDResource : public IBDDataObject
{
public:
    virtual int GetPlatformCount() = 0;
    // "" for a position outside the list.
    virtual const char* GetPlatformName(int position) = 0;
    virtual int GetLanguageCount() = 0;
    // "" for a position outside the list.
    virtual const char* GetLanguageName(int position) = 0;
    // Always 6.
    virtual int GetCategoryCount() = 0;
    // Releases every kept object, frees every item's data and empties every category and
    // both name lists.
    virtual void RemoveAll() = 0;
    // The position of the platform name, compared without regard to case; -1 for a null,
    // empty or unknown name.
    virtual int FindPlatform(const char* name) = 0;
    // Grows (with empty names) or shrinks the list; false when a count is negative or
    // memory ran out.
    virtual bool SetPlatformCount(int count) = 0;
    // A copy of the text at the position; nothing for a position outside the list.
    virtual void SetPlatformName(int position, const char* name) = 0;
    // As the platform operations, for the language names.
    virtual int FindLanguage(const char* name) = 0;
    virtual bool SetLanguageCount(int count) = 0;
    virtual void SetLanguageName(int position, const char* name) = 0;

protected:
    ~IBDResource() = default;
};
