/*
 * Renders a lexer machine as text in two ways. The text form goes depth first over an explicit
 * stack of frames, which is also the path searched to recognise loops. The listing goes breadth
 * first through visited marks and queue links held in the states themselves, so it needs no queue
 * of its own but must not overlap another walk that uses them. Both succeed without appending
 * anything when there is no start state.
 */
#include "parsing/lexer/LexMachineText.h"

#include <cstdio>
#include <new>
#include <vector>

#include "common/text/CLQString.h"
#include "parsing/lexer/CLexStateMachine.h"

namespace {

// A state on the text walk's path and the transition the walk took from it.
struct PathFrame
{
    CLexState* m_state;
    const CLQStateTransitions::Node* m_next; // the next alternative to print
    int m_alternatives;
    int m_printed;
    const CLexTransition* m_taken; // into the next frame's state
};

PathFrame MakeFrame(CLexState* state)
{
    const CLQStateTransitions* list = state->GetTransitions();
    return PathFrame{state, list != nullptr ? list->GetFirst() : nullptr,
                     list != nullptr ? list->GetCount() : 0, 0, nullptr};
}

// The frame of the state on the path, or -1.
int FindOnPath(const std::vector<PathFrame>& path, const CLexState* state)
{
    // A state is pushed only when this search fails, so it occurs at most once on the path and the
    // first hit is the only one.
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i].m_state == state)
            return static_cast<int>(i);
    }
    return -1;
}

void PrintLoop(const std::vector<PathFrame>& path, int from, const CLexTransition& closing, CLQString& text)
{
    text.Append("(");
    // Stops before the last frame, whose m_taken may be unset or left from an earlier alternative;
    // closing stands in for it. With path S1, S2, S3 and a closing transition back to S2, from is
    // 1 and the loop prints S2's condition, then S3's closing one.
    for (size_t i = static_cast<size_t>(from); i + 1 < path.size(); ++i)
        path[i].m_taken->GetConditionText(text);
    closing.GetConditionText(text);
    text.Append(")*");
}

void WalkText(CLexStateMachine& machine, CLQString& text, std::vector<PathFrame>& path)
{
    path.push_back(MakeFrame(machine.GetLexStart()));
    while (!path.empty()) {
        PathFrame& frame = path.back();
        // A state without transitions comes here at once and prints nothing; the bracket is closed
        // only where the first alternative opened one.
        if (frame.m_next == nullptr) {
            if (frame.m_alternatives > 1)
                text.Append(")");
            path.pop_back();
            continue;
        }
        text.Append(frame.m_printed == 0 ? (frame.m_alternatives > 1 ? "(" : "") : "|");
        ++frame.m_printed;
        const auto* transition = static_cast<const CLexTransition*>(frame.m_next->m_transition);
        // Advanced before any push, so that the walk resumes at the next alternative once the
        // target's frame is popped.
        frame.m_next = frame.m_next->m_next;
        transition->GetConditionText(text);
        CLexState* target = transition->GetLexTarget();
        // Tested before the path search, which would also find this state, as the last frame, and
        // print the loop in brackets.
        if (target == frame.m_state) {
            text.Append("*");
        } else if (const int revisited = FindOnPath(path, target); revisited >= 0) {
            PrintLoop(path, revisited, *transition, text);
        } else if (target != nullptr) {
            frame.m_taken = transition;
            path.push_back(MakeFrame(target)); // frame is not used after this
        }
    }
}

void AppendListingLine(const CLexTransition& transition, const CLexState& source, CLQString& text)
{
    // The longest piece, with a ten-digit serial, takes 15 characters and the terminator, so 24 is
    // enough. A missing target prints as S0.
    char number[24];
    std::snprintf(number, sizeof number, "S%u -> ", static_cast<unsigned>(source.GetSerial()));
    text.Append(number);
    transition.GetConditionText(text);
    const CLexState* target = transition.GetLexTarget();
    std::snprintf(number, sizeof number, "(S%u)\r\n",
                  target != nullptr ? static_cast<unsigned>(target->GetSerial()) : 0u);
    text.Append(number);
}

} // namespace

bool PrintLexMachineText(CLexStateMachine& machine, CLQString& text)
{
    if (machine.GetLexStart() == nullptr)
        return true;
    try {
        std::vector<PathFrame> path;
        WalkText(machine, text, path);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool PrintLexMachineListing(CLexStateMachine& machine, CLQString& text)
{
    CLexState* start = machine.GetLexStart();
    if (start == nullptr)
        return true;
    machine.ResetVisited();
    // The end state is cleared by a call of its own, here and after the walk; a mark left on a
    // state would keep it out of the queue and its lines out of the listing.
    machine.GetLexEnd()->SetVisited(false);
    // The queue runs through the states' queue links; a state is marked when queued.
    CLexState* head = start;
    CLexState* tail = start;
    start->SetVisited(true);
    start->m_queueNext = nullptr;
    for (; head != nullptr; head = head->m_queueNext) {
        const CLQStateTransitions* list = head->GetTransitions();
        for (const CLQStateTransitions::Node* node = list != nullptr ? list->GetFirst() : nullptr;
             node != nullptr; node = node->m_next) {
            const auto* transition = static_cast<const CLexTransition*>(node->m_transition);
            AppendListingLine(*transition, *head, text);
            CLexState* target = transition->GetLexTarget();
            if (target == nullptr || target->IsVisited())
                continue;
            // Marking now rather than when the state is printed keeps a second transition to it
            // from queuing it again, which would reset its link and cut off the states behind it.
            target->SetVisited(true);
            target->m_queueNext = nullptr;
            tail->m_queueNext = target;
            tail = target;
        }
    }
    machine.ResetVisited();
    machine.GetLexEnd()->SetVisited(false);
    return true;
}
