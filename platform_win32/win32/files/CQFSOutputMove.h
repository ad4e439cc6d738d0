#pragma once

#include "platform_win32/files/CQFSOutputReport.h"

// The tree move's sink: MoveFileW, which moves a link itself rather than what it points at.
class CQFSOutputMove final : public CQFSOutputReport
{
public:
    using CQFSOutputReport::CQFSOutputReport;

    bool Transfer(const char16_t* source, const char16_t* destination) override;
};
