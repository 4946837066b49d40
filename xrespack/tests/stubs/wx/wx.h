#ifndef XRESPACK_STUBS_WX_WX_H
#define XRESPACK_STUBS_WX_WX_H
#include <wx/stand_in.h>
#endif
