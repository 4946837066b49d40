#include "WindowClassRecord.h"

#include "base/wxXmlNode.h"

void WindowClassRecord::CollectWidgets(const wxXmlNode* node)
{
    for (; node != nullptr; node = node->GetNext()) {
        WidgetRecord widget;
        if (node->GetName() == "object" && node->GetPropVal("class", &widget.widgetClass)
            && node->GetPropVal("name", &widget.widgetName))
            widgets.push_back(widget);
        // An element that is not collected may still hold named controls.
        CollectWidgets(node->GetChildren());
    }
}
