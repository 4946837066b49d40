#ifndef XRESPACK_BASE_WXXMLDOCUMENT_H
#define XRESPACK_BASE_WXXMLDOCUMENT_H

#include "base/wxXmlNode.h"

#include <memory>
#include <string>

class wxFile;

// An XML document read with expat. The tree keeps elements, their attributes
// and the text and CDATA children in document order; text that holds only
// blanks, tabs and line ends is dropped, comments and processing
// instructions are dropped. A declared encoding that expat does not know
// itself (windows-1252, Shift_JIS, GB18030 and the like) is converted to
// UTF-8 through iconv before parsing. External entities, the external DTD
// subset and parameter entities are never read, so a document that refers to
// any of them is refused (unless it is declared standalone, for the subset).
class wxXmlDocument {
public:
    wxXmlDocument() = default;
    wxXmlDocument(const wxXmlDocument&) = delete;
    wxXmlDocument& operator=(const wxXmlDocument&) = delete;

    // Texts of the tree are held in UTF-8, the only encoding accepted here.
    // On failure logs "can't open file '%s'" or "XML parsing error: '%s' at
    // line %d in file '%s'", and the document is empty.
    bool Load(const std::string& fileName, const std::string& encoding = "UTF-8");
    // Writes the tree into a file made by wxFile::Create, so that loading
    // the file gives the same tree back, and closes it; false (and logged)
    // when the tree is empty or the file cannot be written in full.
    bool Save(wxFile& file) const;

    // Null while nothing is loaded.
    wxXmlNode* GetRoot() const { return root.get(); }

private:
    std::unique_ptr<wxXmlNode> root;
};

#endif
