/*
 * Builds and tears down a tree of nodes joined by raw pointers: a parent knows its first and last
 * child, and siblings are chained through next. AddChild hands a heap node to its parent, whose
 * destructor later deletes it. Attributes sit in a vector and are found by a linear search.
 */
#include "base/wxXmlNode.h"

wxXmlNode::wxXmlNode(wxXmlNodeType nodeType, const std::string& nodeName, const std::string& nodeContent)
    : type(nodeType)
    , name(nodeName)
    , content(nodeContent)
{
}

wxXmlNode::~wxXmlNode()
{
    // Children are freed one level at a time: deep trees are read from
    // outside input and must not exhaust the stack.
    std::vector<wxXmlNode*> pending;
    for (wxXmlNode* child = firstChild; child != nullptr; child = child->next)
        pending.push_back(child);
    while (!pending.empty()) {
        wxXmlNode* node = pending.back();
        pending.pop_back();
        for (wxXmlNode* child = node->firstChild; child != nullptr; child = child->next)
            pending.push_back(child);
        // Cleared because the children are already in pending: the node's own destructor would
        // otherwise delete them a second time.
        node->firstChild = nullptr;
        delete node;
    }
}

void wxXmlNode::AddChild(wxXmlNode* child)
{
    // The child must not be in another list, as its links are overwritten here.
    child->parent = this;
    child->next = nullptr;
    if (lastChild != nullptr)
        lastChild->next = child;
    else
        firstChild = child;
    lastChild = child;
}

void wxXmlNode::AddProperty(const std::string& propName, const std::string& value)
{
    properties.push_back(wxXmlProperty { propName, value });
}

bool wxXmlNode::GetPropVal(const std::string& propName, std::string* value) const
{
    // With a repeated name the first one added wins.
    for (const wxXmlProperty& property : properties) {
        if (property.name == propName) {
            *value = property.value;
            return true;
        }
    }
    return false;
}

std::string wxXmlNode::GetPropVal(const std::string& propName, const std::string& defaultValue) const
{
    std::string value = defaultValue;
    GetPropVal(propName, &value);
    return value;
}
