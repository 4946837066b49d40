#ifndef XRESPACK_BASE_WXXMLNODE_H
#define XRESPACK_BASE_WXXMLNODE_H

#include <string>
#include <vector>

enum wxXmlNodeType { wxXML_ELEMENT_NODE = 1, wxXML_TEXT_NODE = 3, wxXML_CDATA_SECTION_NODE = 4 };

struct wxXmlProperty {
    std::string name;
    std::string value;
};

// A node of an XML tree: an element with its attributes (in document order)
// and children, or a text or CDATA node with its content. A node owns its
// children.
class wxXmlNode {
public:
    wxXmlNode(wxXmlNodeType type, const std::string& name, const std::string& content = std::string());
    wxXmlNode(const wxXmlNode&) = delete;
    wxXmlNode& operator=(const wxXmlNode&) = delete;
    ~wxXmlNode();

    wxXmlNodeType GetType() const { return type; }
    const std::string& GetName() const { return name; }
    const std::string& GetContent() const { return content; }
    void SetContent(const std::string& text) { content = text; }

    wxXmlNode* GetParent() const { return parent; }
    wxXmlNode* GetChildren() const { return firstChild; }
    wxXmlNode* GetNext() const { return next; }

    // Appends child as the last child and takes ownership of it.
    void AddChild(wxXmlNode* child);

    const std::vector<wxXmlProperty>& GetProperties() const { return properties; }
    void AddProperty(const std::string& propName, const std::string& value);
    // False (and *value untouched) when the attribute is missing.
    bool GetPropVal(const std::string& propName, std::string* value) const;
    std::string GetPropVal(const std::string& propName, const std::string& defaultValue) const;

private:
    wxXmlNodeType type;
    std::string name;
    std::string content;
    std::vector<wxXmlProperty> properties;
    wxXmlNode* parent = nullptr;
    wxXmlNode* firstChild = nullptr;
    wxXmlNode* lastChild = nullptr;
    wxXmlNode* next = nullptr;
};

#endif
