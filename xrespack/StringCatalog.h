#ifndef XRESPACK_STRINGCATALOG_H
#define XRESPACK_STRINGCATALOG_H

#include <string>

// Turns a resource text into the body of a C string literal for the message catalog;
// "_" accelerators become "&" and "__" a literal underscore.
std::string EscapeCatalogText(const std::string& text);

// True for an optional "+" or "-" followed only by decimal digits (the empty text included).
bool IsCatalogNumber(const std::string& text);

#endif
