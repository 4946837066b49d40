/*
 * Declares the version text for its includers; the definition is in Version.cpp.
 */
#ifndef KWHASH_VERSION_H
#define KWHASH_VERSION_H

extern const char* version_string;

#endif
