#ifndef XRESPACK_STUBS_WX_XRC_XH_ALL_H
#define XRESPACK_STUBS_WX_XRC_XH_ALL_H
#include <wx/stand_in.h>
#endif
