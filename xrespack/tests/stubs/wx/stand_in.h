#ifndef XRESPACK_STUBS_WX_STAND_IN_H
#define XRESPACK_STUBS_WX_STAND_IN_H

// The few declarations of the library that generated code uses, enough to
// compile and link it in a test; recorder.cpp logs every call.

#include <cstddef>

#define wxT(text) text

class wxFSFile {
public:
    virtual ~wxFSFile();
};

class wxFileSystemHandler {
public:
    virtual ~wxFileSystemHandler();
};

class wxMemoryFSHandler : public wxFileSystemHandler {
public:
    static void AddFile(const char* name, const char* text);
    static void AddFile(const char* name, const void* data, size_t size);
    static void RemoveFile(const char* name);
};

class wxFileSystem {
public:
    wxFSFile* OpenFile(const char* location);
    static void AddHandler(wxFileSystemHandler* handler);
};

class wxWindow {
public:
    virtual ~wxWindow();
    // The control of that name, made on first use by the test's driver.
    wxWindow* FindWindow(const char* name);
};

class wxXmlResource {
public:
    static wxXmlResource* Get();
    bool Load(const char* fileMask);
    bool LoadObject(wxWindow* instance, wxWindow* parent, const char* name, const char* className);
};

// A control of another class than asked for reads as none.
#define XRCCTRL(window, id, type) (dynamic_cast<type*>((window).FindWindow(id)))

#endif
