#pragma once

#include <memory>

#include "EV/IEVSubsciber.h"
#include "LEX/SyntaxTypes.h"
#include "common/object/RefPtr.h"

class CLQBDPropBag;
class CLQBnfRobotBase;
class CLQBnfRobotAugmented;
class CLQBnfRobotOutput;
class CLQInterpretRobot;
class IEVPublisher;

// The library's registry of named interpret robots: made on first use and kept until the
// exit event of the root publisher, when it unsubscribes, releases its robots and deletes
// itself; the next use makes a new one. Names are compared without regard to case. Not
// locked: used on one thread at a time.
class CLQParserFactory final : public IEVSubsciber
{
public:
    // The factory, subscribed to the exit channel when the library has a platform with an
    // event system; null when memory runs out.
    static CLQParserFactory* Get();

    // The robot registered under the name, borrowed while it stays registered; null when
    // none.
    CLQInterpretRobot* FindInterpretRobot(const char* name);
    // Takes the robot and keeps it under the name; a robot registered earlier under that
    // name is released. False (the robot deleted) for a null or empty name or when memory
    // runs out.
    bool RegisterInterpretRobot(const char* name, std::unique_ptr<CLQInterpretRobot> robot);

    // The robots of the grammar notations, made on first request and kept until the exit
    // event; null when memory runs out.
    CLQBnfRobotBase* GetBnfRobot();
    CLQBnfRobotBase* GetEbnfRobot();
    CLQBnfRobotAugmented* GetAbnfRobot();
    CLQBnfRobotBase* GetTbnfRobot();
    // Reads a grammar text in the notation named ("abnf", "ebnf", "tbnf" in any case; any
    // other name is the plain notation) into a new robot, the caller's. Only the ABNF reader
    // builds a grammar; the others answer an empty robot. The reading's syntax error goes to
    // outError when given (None when the text was read whole). Null when memory runs out.
    std::unique_ptr<CLQBnfRobotOutput> ParseGrammar(const char* notation, const char* text,
                                                    SyntaxError* outError = nullptr);

    // Any event of the exit channel ends the factory.
    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override;

private:
    CLQParserFactory();
    ~CLQParserFactory();

    IEVPublisher* m_exitChannel = nullptr; // borrowed: lives as long as the root publisher
    RefPtr<CLQBDPropBag> m_robots;         // CLQInterpretRobotRef objects by name
    std::unique_ptr<CLQBnfRobotBase> m_bnfRobot;
    std::unique_ptr<CLQBnfRobotBase> m_ebnfRobot;
    std::unique_ptr<CLQBnfRobotAugmented> m_abnfRobot;
    std::unique_ptr<CLQBnfRobotBase> m_tbnfRobot;
};

// The library's factory (CLQParserFactory::Get).
CLQParserFactory* GetParserFactory();
