#ifndef XRESPACK_STUBS_WX_FS_MEM_H
#define XRESPACK_STUBS_WX_FS_MEM_H
#include <wx/stand_in.h>
#endif
