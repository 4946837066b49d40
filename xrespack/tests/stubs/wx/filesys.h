#ifndef XRESPACK_STUBS_WX_FILESYS_H
#define XRESPACK_STUBS_WX_FILESYS_H
#include <wx/stand_in.h>
#endif
