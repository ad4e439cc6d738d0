/*
 * Keeps one shared factory that lends interpret robots by name and reads grammar texts. Get makes
 * it and hooks it to the exit channel; OnEvent unhooks it, clears the shared pointer and deletes
 * it, which ends the robots borrowed from it. Registered robots sit in counted holders inside a
 * property bag, while the notation robots are members made on request. ParseGrammar picks a reader
 * over one of those, runs it to the end and hands over its output.
 */
#include "parsing/interpret/CLQParserFactory.h"

#include <new>
#include <utility>

#include "CO/ICOEventSystem.h"
#include "EV/IEVPublisher.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/CLQBnfReader.h"
#include "parsing/interpret/CLQBnfRobot.h"
#include "parsing/interpret/CLQInterpretRobotRef.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

CLQParserFactory* g_factory = nullptr; // owned by itself until the exit event

} // namespace

// A constructor cannot answer failure, so a bag that could not be allocated leaves m_robots null
// for Get to test.
CLQParserFactory::CLQParserFactory()
    : m_robots(RefPtr<CLQBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::On)))
{
}

// Defined here because the unique_ptr members need the complete robot types, which the header only
// declares.
CLQParserFactory::~CLQParserFactory() = default;

namespace {

template <typename Robot> Robot* MadeOnce(std::unique_ptr<Robot>& robot)
{
    // A failed allocation leaves the pointer empty, so the next request tries again.
    if (!robot)
        robot.reset(new (std::nothrow) Robot());
    return robot.get();
}

} // namespace

CLQBnfRobotBase* CLQParserFactory::GetBnfRobot()
{
    return MadeOnce(m_bnfRobot);
}

CLQBnfRobotBase* CLQParserFactory::GetEbnfRobot()
{
    return MadeOnce(m_ebnfRobot);
}

CLQBnfRobotAugmented* CLQParserFactory::GetAbnfRobot()
{
    return MadeOnce(m_abnfRobot);
}

CLQBnfRobotBase* CLQParserFactory::GetTbnfRobot()
{
    return MadeOnce(m_tbnfRobot);
}

std::unique_ptr<CLQBnfRobotOutput> CLQParserFactory::ParseGrammar(const char* notation, const char* text,
                                                                  SyntaxError* outError)
{
    QXV_TRACE("%s", notation != nullptr ? notation : "(null)");
    const char* const name = notation != nullptr ? notation : "";
    std::unique_ptr<CLQBnfBase> reader;
    if (StrEqualNoCase(name, "abnf"))
        reader.reset(new (std::nothrow) CLQBnfAugmented(GetAbnfRobot()));
    else if (StrEqualNoCase(name, "ebnf"))
        reader.reset(new (std::nothrow) CLQBnf(GetEbnfRobot()));
    else if (StrEqualNoCase(name, "tbnf"))
        reader.reset(new (std::nothrow) CLQBnf(GetTbnfRobot()));
    else
        reader.reset(new (std::nothrow) CLQBnf(GetBnfRobot()));
    if (!reader)
        return nullptr;
    (void)reader->StartText(text != nullptr ? text : "", 0);
    // Stop delivers the scanner's pending token and ends the parse, so the output is taken only
    // after it.
    const SyntaxError error = reader->Stop(SyntaxEnd::Final);
    if (outError != nullptr)
        *outError = error;
    return reader->TakeOutput();
}

CLQParserFactory* CLQParserFactory::Get()
{
    if (g_factory != nullptr)
        return g_factory;
    auto* factory = new (std::nothrow) CLQParserFactory();
    if (factory == nullptr)
        return nullptr;
    if (!factory->m_robots) {
        delete factory;
        return nullptr;
    }
    g_factory = factory;
    IEVPublisher* root = GetRootEventPublisher(false);
    IEVPublisher* channel = root != nullptr ? root->GetChannel(kExitChannelName) : nullptr;
    // The channel is remembered only when it accepted the subscription, so OnEvent unsubscribes
    // only where it was subscribed. Without a channel the factory still works but no exit event
    // ends it.
    if (channel != nullptr && channel->Subscribe(factory))
        factory->m_exitChannel = channel;
    QXV_TRACE("factory %p, exit channel %p", static_cast<void*>(factory),
              static_cast<void*>(factory->m_exitChannel));
    return factory;
}

CLQInterpretRobot* CLQParserFactory::FindInterpretRobot(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The cast gives null both for a missing entry and for an object of another class.
    auto* holder = dynamic_cast<CLQInterpretRobotRef*>(m_robots->GetObject(name));
    return holder != nullptr ? holder->GetRobot() : nullptr;
}

bool CLQParserFactory::RegisterInterpretRobot(const char* name, std::unique_ptr<CLQInterpretRobot> robot)
{
    QXV_TRACE("%s", name != nullptr ? name : "(null)");
    if (name == nullptr || name[0] == '\0' || !robot)
        return false;
    RefPtr<CLQInterpretRobotRef> holder =
        RefPtr<CLQInterpretRobotRef>::Adopt(new (std::nothrow) CLQInterpretRobotRef(std::move(robot)));
    if (!holder)
        return false;
    m_robots->SetObject(name, holder.Get());
    // Reading the entry back is the success test: a bag that did not store the holder gives a
    // different pointer, hence false.
    return m_robots->GetObject(name) == holder.Get();
}

void CLQParserFactory::OnEvent(const char*, const char* eventName, IBDPropBag*)
{
    QXV_TRACE("%s", eventName != nullptr ? eventName : "(null)");
    if (m_exitChannel != nullptr)
        m_exitChannel->Unsubscribe(this);
    // Cleared before the delete, so that the next Get makes a new factory instead of answering a
    // dangling pointer.
    if (g_factory == this)
        g_factory = nullptr;
    delete this;
}

CLQParserFactory* GetParserFactory()
{
    return CLQParserFactory::Get();
}
