#ifndef XRESPACK_FILEREFERENCES_H
#define XRESPACK_FILEREFERENCES_H

#include <string>

class wxXmlNode;

// True when the texts directly inside this element are names of files that
// the resource needs (bitmaps, icons, bitmap-button states, URLs).
bool RefersToFile(const wxXmlNode* element);

// True for a reference that names its file without the resource's
// directory: it begins with a separator or with a drive letter and ":".
bool IsAbsoluteReference(const std::string& reference);

#endif
