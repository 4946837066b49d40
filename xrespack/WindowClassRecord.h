#ifndef XRESPACK_WINDOWCLASSRECORD_H
#define XRESPACK_WINDOWCLASSRECORD_H

#include <string>
#include <vector>

class wxXmlNode;

// A named control below a window: it becomes a member of the window's class.
struct WidgetRecord {
    std::string widgetClass;
    std::string widgetName;
};

// The arrays own their records: appending stores a copy, copying the array
// copies every record, destroying it destroys them.
typedef std::vector<WidgetRecord> WidgetRecordArray;

// A top-level window of a resource, the source of one derived class in the header.
class WindowClassRecord {
public:
    std::string className;
    std::string baseClassName;
    WidgetRecordArray widgets;

    // Appends every "object" element with both a "class" and a "name"
    // attribute, in the chain that starts at node and at any depth below it,
    // in document order.
    void CollectWidgets(const wxXmlNode* node);
};

typedef std::vector<WindowClassRecord> WindowClassRecordArray;

#endif
