/*
 * Creates a Gantt control with its root task and forwards calls either to the data view or to a
 * task. Create makes the task first, gives it to the view together with a painter, then hands both
 * to the control, which keeps its own reference to the root. View calls look the widget up afresh,
 * while task calls work directly on the pointer they get. A null parent stands for the root in
 * AddTask and RemoveTask, as a null task does in RemoveAllTasks; elsewhere a null task reads as 0,
 * an empty string, false or null, and writes to it do nothing.
 */
#include "gui/controls/dataviews/CQuiGantt.h"

#include <memory>
#include <new>

#include "BD/IBDGanttTask.h"
#include "BD/IBDPropBag.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/painting/painters/CLQGanttPainterDefault.h"

namespace {

// Whether candidate is the task or lies below it.
bool IsSelfOrDescendant(IBDGanttTask* candidate, IBDGanttTask* task)
{
    // The walk goes up from candidate to the root and counts candidate itself as a match. With
    // root over design over review, asking for review against design visits review, then design,
    // and answers true; asking for design against review visits design and root, then ends at null
    // with false.
    for (IBDGanttTask* at = candidate; at != nullptr; at = at->GetParent())
        if (at == task)
            return true;
    return false;
}

} // namespace

IQuiControl* CQuiGantt::Create(IBDValueList*)
{
    RefPtr<IQXVObject> root;
    // Adopt takes over the maker's one reference without adding another. With no maker set the
    // root stays null and the control is still made.
    if (auto makeTask = GetDataViewMakers().makeGanttTask)
        root = RefPtr<IQXVObject>::Adopt(makeTask());
    auto* view = new (std::nothrow) CLDDataObjectMouser(nullptr, "gantt", 1);
    if (view == nullptr)
        return nullptr;
    if (CLDDataObject* data = view->GetDataObject()) {
        // The same object goes in twice, once as the counted object and once in its task form,
        // which is null when the object is not a task.
        data->SetData(root.Get(), dynamic_cast<IBDGanttTask*>(root.Get()));
        data->AdoptFirstPainter(std::unique_ptr<CLQMadePainter>(new (std::nothrow) CLQGanttPainterDefault()));
    }
    auto* control = new (std::nothrow) CQuiGantt(view, root.Get());
    if (control == nullptr) {
        // No control took the view over, so its creation reference is given up here; the root goes
        // with the local RefPtr.
        view->Release();
        return nullptr;
    }
    return control->GetInner();
}

// m_root is a plain pointer into the object that m_rootObject keeps alive, so the two must stay
// paired.
CQuiGantt::CQuiGantt(CLDDataObjectMouser* widget, IQXVObject* root)
    : m_rootObject(root), m_root(dynamic_cast<IBDGanttTask*>(root))
{
    AttachWidget(widget);
}

CLDDataObject* CQuiGantt::View()
{
    auto* mouser = dynamic_cast<CLDDataObjectMouser*>(GetWidget());
    return mouser != nullptr ? mouser->GetDataObject() : nullptr;
}

IGPPainter* CQuiGantt::Impl::GetGanttPainter()
{
    CLDDataObject* view = m_owner->View();
    // Index 0 is the first painter, the place Create fills through AdoptFirstPainter.
    return view != nullptr ? CGPPainterManager::GetWidgetPainter(view, 0) : nullptr;
}

IGPPainterManager* CQuiGantt::Impl::GetPainterManager()
{
    CLDDataObject* view = m_owner->View();
    return view != nullptr ? view->GetPainterManager() : nullptr;
}

CLDDataObjectClickHandler* CQuiGantt::Impl::GetClickHandler()
{
    CLDDataObject* view = m_owner->View();
    return view != nullptr ? view->GetClickHandler() : nullptr;
}

void CQuiGantt::Impl::SetClickHandler(CLDDataObjectClickHandler* handler)
{
    if (CLDDataObject* view = m_owner->View())
        view->SetClickHandler(handler);
}

IBDGanttTask* CQuiGantt::Impl::AddTask(const char* name, IBDGanttTask* parent)
{
    IBDGanttTask* owner = m_owner->OrRoot(parent);
    return owner != nullptr ? owner->AddChild(name) : nullptr;
}

void CQuiGantt::Impl::RemoveTask(IBDGanttTask* task, IBDGanttTask* parent)
{
    // The parent holds the only reference of its child: unlinking without letting it go
    // would lose the task.
    IBDGanttTask* owner = m_owner->OrRoot(parent);
    if (owner != nullptr && task != nullptr)
        owner->RemoveChild(task, true);
}

const char* CQuiGantt::Impl::GetTaskName(IBDGanttTask* task)
{
    return task != nullptr ? task->GetName() : "";
}

void CQuiGantt::Impl::SetTaskName(IBDGanttTask* task, const char* name)
{
    if (task != nullptr)
        task->SetName(name);
}

int64_t CQuiGantt::Impl::GetBeginTime(IBDGanttTask* task)
{
    return task != nullptr ? task->GetBeginTime() : 0;
}

void CQuiGantt::Impl::AddToBeginTime(IBDGanttTask* task, int64_t amount)
{
    if (task != nullptr)
        task->AddToBeginTime(amount);
}

int64_t CQuiGantt::Impl::GetEndTime(IBDGanttTask* task)
{
    return task != nullptr ? task->GetEndTime() : 0;
}

void CQuiGantt::Impl::SetEndTime(IBDGanttTask* task, int64_t time)
{
    if (task != nullptr)
        task->SetEndTime(time);
}

const char* CQuiGantt::Impl::GetTaskNote(IBDGanttTask* task)
{
    return task != nullptr ? task->GetDescription() : "";
}

void CQuiGantt::Impl::SetTaskNote(IBDGanttTask* task, const char* text)
{
    if (task != nullptr)
        task->SetDescription(text);
}

int64_t CQuiGantt::Impl::GetSecondBeginTime(IBDGanttTask* task)
{
    return task != nullptr ? task->GetBeginTime2() : 0;
}

void CQuiGantt::Impl::SetSecondBeginTime(IBDGanttTask* task, int64_t time)
{
    if (task != nullptr)
        task->SetBeginTime2(time);
}

int64_t CQuiGantt::Impl::GetSecondEndTime(IBDGanttTask* task)
{
    return task != nullptr ? task->GetEndTime2() : 0;
}

void CQuiGantt::Impl::SetSecondEndTime(IBDGanttTask* task, int64_t time)
{
    if (task != nullptr)
        task->SetEndTime2(time);
}

int32_t CQuiGantt::Impl::GetTaskNumber(IBDGanttTask* task)
{
    return task != nullptr ? task->GetPercent() : 0;
}

void CQuiGantt::Impl::SetTaskNumber(IBDGanttTask* task, int32_t number)
{
    if (task != nullptr)
        task->SetPercent(number);
}

bool CQuiGantt::Impl::IsExpanded(IBDGanttTask* task)
{
    IBDPropBag* bag = task != nullptr ? task->GetAttributes() : nullptr;
    return bag != nullptr && bag->GetBool("expanded");
}

void CQuiGantt::Impl::SetExpanded(IBDGanttTask* task, bool expanded)
{
    IBDPropBag* bag = task != nullptr ? task->GetAttributes() : nullptr;
    if (bag == nullptr)
        return;
    // The flag is kept in the task's attribute bag and not set through the task itself, so the
    // task is touched separately once the value is in.
    bag->SetBool("expanded", &expanded);
    task->Touch();
}

IBDGanttTask* CQuiGantt::Impl::GetParentTask(IBDGanttTask* task)
{
    return task != nullptr ? task->GetParent() : nullptr;
}

void CQuiGantt::Impl::SetParentTask(IBDGanttTask* task, IBDGanttTask* parent)
{
    // A null parent would leave the task detached with nobody holding it; a parent inside
    // the task's own subtree would cut the subtree off the tree.
    if (task == nullptr || parent == nullptr || IsSelfOrDescendant(parent, task))
        return;
    task->SetParent(parent);
}

void CQuiGantt::Impl::RemoveAllTasks(IBDGanttTask* task)
{
    // Null empties the whole tree below the root; the root itself stays.
    if (IBDGanttTask* owner = m_owner->OrRoot(task))
        owner->RemoveAllChildren();
}
