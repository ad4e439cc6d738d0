#include "gui/widgets/temporaries/CWidgetTempBeginnings.h"

#include "GP/IGPWidgetBeginning.h"
#include "common/object/RefPtr.h"

void CWidgetTempBeginnings::Add(uint8_t index, IGPWidgetBeginning* object)
{
    if (index > 1 || object == nullptr)
        return;
    // A beginning that cannot be stacked is dropped: the stack stays as it was.
    (void)m_stacks[index].Push(object);
}

void CWidgetTempBeginnings::RunOne(uint8_t index)
{
    if (index > 1)
        return;
    auto* object = static_cast<IGPWidgetBeginning*>(m_stacks[index].Pop(CObjectStack::Take::Reference));
    if (object == nullptr)
        return;
    RefPtr<IGPWidgetBeginning> taken = RefPtr<IGPWidgetBeginning>::Adopt(object);
    taken->Run();
}
