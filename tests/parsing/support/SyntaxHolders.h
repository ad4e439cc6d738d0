#pragma once

#include <memory>

#include "LEX/ISyntaxAnalysis.h"
#include "LEX/ISyntaxRobot.h"
#include "LEX/ISyntaxTreeIterator.h"

// Owning holders of the parsing library's uncounted objects, released through their own
// Release.
struct SyntaxRelease
{
    void operator()(ISyntaxAnalysis* analysis) const { analysis->Release(); }
    void operator()(ISyntaxRobot* robot) const { robot->Release(); }
    void operator()(ISyntaxTreeIterator* iterator) const { iterator->Release(); }
};
using AnalysisPtr = std::unique_ptr<ISyntaxAnalysis, SyntaxRelease>;
using RobotPtr = std::unique_ptr<ISyntaxRobot, SyntaxRelease>;
using IteratorPtr = std::unique_ptr<ISyntaxTreeIterator, SyntaxRelease>;
