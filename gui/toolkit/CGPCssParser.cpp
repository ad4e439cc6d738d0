/*
 * Scans style text with one robot that the parser factory keeps under a name, so the grammar is
 * read only until a robot has been registered. Parse supplies the usual reader to ParseWith, which
 * gets the robot, sets a short-lived parser on it and starts the text; PutToken then filters what
 * reaches the base's analysis.
 */
#include "gui/toolkit/CGPCssParser.h"

#include <utility>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/CLQBnfRobot.h"
#include "parsing/interpret/CLQParserFactory.h"
#include "parsing/interpret/InterpretValues.h"

QXV_DEBUG_CHANNEL("toolkit")

namespace {

constexpr char kRobotName[] = "css";
// Its rules rule, ttt, sss, c-wsp and c-nl are defined nowhere.
constexpr char kGrammar[] = "rulelist =/ \"for\" 1*( rule / ttt / sss / (*c-wsp c-nl) )\r\n";

constexpr int32_t kLastBare = 7;
constexpr int32_t kBare9 = 9;
constexpr int32_t kBare10 = 10;
constexpr int32_t kIgnored = 21;

// The registered robot, read and registered first when there is none; null when the
// grammar makes no robot.
CLQInterpretRobot* CssRobot(CLQParserFactory& factory, CGPCssParser::GrammarReader reader)
{
    // Once a robot is registered the reader is not called, so a later ParseWith with another
    // reader still uses the first robot.
    if (CLQInterpretRobot* robot = factory.FindInterpretRobot(kRobotName))
        return robot;
    std::unique_ptr<CLQInterpretRobot> made = reader(kGrammar);
    if (!made) {
        QXV_WARN("the style-text grammar made no robot; the text is not parsed");
        return nullptr;
    }
    if (!factory.RegisterInterpretRobot(kRobotName, std::move(made)))
        return nullptr;
    // The pointer was given away above, so the robot is asked back from the factory.
    return factory.FindInterpretRobot(kRobotName);
}

} // namespace

bool CGPCssParser::PutToken(int32_t token, const char* text, int32_t length)
{
    if (token == kIgnored)
        return true;
    // Kind 8 is the gap in the range: 5 goes on with 0, 8 with a copy of its text.
    const bool bare = (token >= 1 && token <= kLastBare) || token == kBare9 || token == kBare10;
    // The qualified call reaches the base's version; an unqualified one would call this override
    // again without end.
    CLQInterpretBase::PutToken(token, bare ? 0 : CopyTokenText(text, length));
    return true;
}

void CGPCssParser::Parse(const char* text)
{
    ParseWith(text, &ReadGrammar);
}

void CGPCssParser::ParseWith(const char* text, GrammarReader reader)
{
    CLQParserFactory* factory = GetParserFactory();
    if (factory == nullptr || reader == nullptr)
        return;
    CLQInterpretRobot* robot = CssRobot(*factory, reader);
    if (robot == nullptr)
        return;
    CGPCssParser parser(robot);
    (void)parser.StartText(text != nullptr ? text : "", 0);
}

std::unique_ptr<CLQInterpretRobot> CGPCssParser::ReadGrammar(const char* grammar)
{
    // Without a factory the null answer reads in CssRobot as a grammar that made no robot.
    CLQParserFactory* factory = GetParserFactory();
    if (factory == nullptr)
        return nullptr;
    return factory->ParseGrammar("abnf", grammar);
}
