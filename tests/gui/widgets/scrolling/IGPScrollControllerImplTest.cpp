#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Logs what it is told; may detach another scroller while told.
class LoggingScroller final : public IGPScrollerListener
{
public:
    LoggingScroller(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void OnControllerScroll(IGPScrollControllerImpl* controller, bool flag, float position,
                            int32_t extra) override
    {
        m_log.push_back(m_name + (flag ? " flag " : " ") + std::to_string(static_cast<int>(position)) + " " +
                        std::to_string(extra));
        if (m_detach != nullptr)
            controller->DetachScroller(m_detach);
    }

    std::vector<std::string>& m_log;
    std::string m_name;
    IGPScrollerListener* m_detach = nullptr;
};

TEST(IGPScrollControllerImplTest, TellsTheChosenListInAttachOrder)
{
    std::vector<std::string> log;
    LoggingScroller a(log, "a");
    LoggingScroller b(log, "b");
    LoggingScroller c(log, "c");
    IGPScrollControllerImpl controller;
    using List = IGPScrollControllerImpl::ScrollerList;
    controller.AttachScroller(&a, List::First);
    controller.AttachScroller(&b, List::Second);
    controller.AttachScroller(&c, List::Second);
    controller.AttachScroller(&c, List::Second);
    controller.AttachScroller(nullptr, List::Second);
    controller.TellScrollers(List::Second, true, 12.0f, 3);
    controller.TellScrollers(List::First, false, 5.0f, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b flag 12 3", "c flag 12 3", "a 5 0"}));

    // A scroller detached while the list is told is not told after that.
    log.clear();
    b.m_detach = &c;
    controller.TellScrollers(List::Second, false, 1.0f, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b 1 0"}));
}

} // namespace
