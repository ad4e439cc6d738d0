/*
 * Supplies the defaults a page may override and ties the page to a tree node, with SetItem driving
 * Hide and Show as the node changes.
 */
#include "form_builder/pages/CPanelBase.h"

#include "QUI/IQuiControl.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/tree/CMainTree.h"
#include "form_builder/window/CMainWindow.h"

CPanelBase::~CPanelBase() = default;

uint8_t CPanelBase::GetHeaderWidthMode()
{
    return 10;
}

void CPanelBase::GetHeaderAlign(uint8_t* alignment)
{
    if (alignment != nullptr)
        *alignment = 3;
}

void CPanelBase::Show() {}

void CPanelBase::OnPageClick(int32_t, IBDPropBag*) {}

void CPanelBase::OnToolChosen(IQXVGui*, int32_t) {}

void CPanelBase::Hide() {}

void CPanelBase::SetItem(IGPWidgetSeat* node)
{
    if (node == m_node)
        return;
    // Hide runs while m_node is still the old node, so an override that saves there sees the entry
    // it was showing.
    if (m_node != nullptr)
        Hide();
    m_node = node;
    Show();
}

std::string CPanelBase::GetItemId(bool parent) const
{
    CMainWindow* window = GetMainWindow();
    CMainTree* tree = window != nullptr ? window->GetTree() : nullptr;
    if (tree == nullptr || m_node == nullptr)
        return {};
    return tree->GetEntryId(parent ? tree->GetParentNode(m_node) : m_node);
}
