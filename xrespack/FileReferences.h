#ifndef XRESPACK_FILEREFERENCES_H
#define XRESPACK_FILEREFERENCES_H

#include <functional>
#include <string>

class wxXmlNode;

// True when the texts directly inside this element are names of files that
// the resource needs (bitmaps, icons, bitmap-button states, URLs).
bool RefersToFile(const wxXmlNode* element);

// True for a reference that names its file without the resource's
// directory: it begins with a separator or with a drive letter and ":".
bool IsAbsoluteReference(const std::string& reference);

// Where the file that a reference in a resource of inputDir names is read
// from: the reference itself when it is absolute or inputDir is empty, else
// the reference in inputDir.
std::string ReferenceSource(const std::string& reference, const std::string& inputDir);

// Calls onReference, in document order, with each text or CDATA node that
// holds a file name, at node and at any depth below it.
void ForEachReference(wxXmlNode* node, const std::function<void(wxXmlNode* reference)>& onReference);

#endif
