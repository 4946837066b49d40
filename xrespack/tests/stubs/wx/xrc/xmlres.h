#ifndef XRESPACK_STUBS_WX_XRC_XMLRES_H
#define XRESPACK_STUBS_WX_XRC_XMLRES_H
#include <wx/stand_in.h>
#endif
