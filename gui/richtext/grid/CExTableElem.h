#pragma once

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"

// The base of every grid element: an object whose counting does nothing. Its owner (the
// grid, an axis table or a row) deletes it through the virtual destructor.
class CExTableElem : public CLQObjectImpl<IQXVObject>
{
public:
    CExTableElem() = default;
    CExTableElem(const CExTableElem&) = delete;
    CExTableElem& operator=(const CExTableElem&) = delete;
    virtual ~CExTableElem() = default;

    void AddRef() override {}
    int Release() override { return 1; }
};
