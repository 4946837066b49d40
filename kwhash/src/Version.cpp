/*
 * Defines the text that Version.h declares; the pointer is not const, so it has external linkage.
 */
#include "Version.h"

const char* version_string = "2.8 (ACE version)";
