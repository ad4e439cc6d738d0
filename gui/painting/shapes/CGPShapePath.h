#pragma once

#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPShape.h"

// The area of a path (an owned copy).
class CGPShapePath : public CGPShape
{
public:
    explicit CGPShapePath(const CGPPath& path) : CGPShape(kPath), m_path(path) {}

    CGPShape* Clone() const override;
    const CGPPath& GetPath() const { return m_path; }

private:
    CGPPath m_path;
};
