/*
 * Sets a node's counted control references, content falling back to outer when null, and deletes
 * nodes for the tree.
 */
#include "resource/forms/html/CQFPHtmlDomNode.h"

CQFPHtmlDomNode::CQFPHtmlDomNode(int32_t element, IBDPropBag* attributes, IQuiControl* outer,
                                 IQuiControl* content, CQFPHtmlTextState saved)
    : m_element(element), m_attributes(attributes), m_outer(outer),
      m_content(content != nullptr ? content : outer), m_saved(saved)
{
}

void CQFPHtmlDomNode::SetControl(IQuiControl* control)
{
    m_outer = RefPtr<IQuiControl>(control);
    m_content = m_outer;
}

void CQFPHtmlDomNode::Release(CLQBDTreeNode* node)
{
    // CLQBDTreeNode is the second base, so the cast recovers the whole node's address before
    // deletion.
    delete static_cast<CQFPHtmlDomNode*>(node);
}
