#ifndef XRESPACK_STUBS_WX_WXPREC_H
#define XRESPACK_STUBS_WX_WXPREC_H
#include <wx/stand_in.h>
#endif
