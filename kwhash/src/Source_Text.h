#ifndef KWHASH_SOURCE_TEXT_H
#define KWHASH_SOURCE_TEXT_H

#include <string>

// Texts of the input and the command line as they are written into the
// generated source.

// The characters between the quotes of a C string literal that denotes
// exactly the bytes of `text`.
std::string string_literal_body(const char* text);

// `text` as it may stand inside a C comment without ending it.
std::string comment_body(const char* text);

#endif
