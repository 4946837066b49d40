// Records every call of the stand-in library on standard output, one line
// each, and keeps the files registered in memory.

#include <wx/stand_in.h>

#include <cstdio>
#include <map>
#include <string>

// Supplied by the driver: makes the control of that name (null for none).
wxWindow* CreateControl(const char* name);

namespace {

std::map<std::string, std::string>& MemoryFiles()
{
    static std::map<std::string, std::string> files;
    return files;
}

bool handlerInstalled = false;

// Names are printed between brackets so that blanks stay visible.
void Record(const std::string& call, const std::string& name, const std::string& detail = std::string())
{
    std::printf("%s [%s]%s\n", call.c_str(), name.c_str(), detail.c_str());
}

} // namespace

wxFSFile::~wxFSFile() = default;
wxFileSystemHandler::~wxFileSystemHandler() = default;
wxWindow::~wxWindow() = default;

void wxMemoryFSHandler::AddFile(const char* name, const char* text)
{
    MemoryFiles()[name] = text;
    Record("AddText", name, std::string(" ") + text);
}

// The bytes go to a file of the same name in the current directory, where
// the test compares them with the originals.
void wxMemoryFSHandler::AddFile(const char* name, const void* data, size_t size)
{
    std::string bytes(static_cast<const char*>(data), size);
    MemoryFiles()[name] = bytes;
    Record("AddFile", name, " " + std::to_string(size));
    std::string path = name;
    path = "dump/" + path.substr(path.find('/') + 1);
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

void wxMemoryFSHandler::RemoveFile(const char* name)
{
    MemoryFiles().erase(name);
    Record("RemoveFile", name);
}

wxFSFile* wxFileSystem::OpenFile(const char* location)
{
    std::string path = location;
    const std::string scheme = "memory:";
    bool found = handlerInstalled && path.compare(0, scheme.size(), scheme) == 0
        && MemoryFiles().count(path.substr(scheme.size())) != 0;
    Record("OpenFile", location, found ? " found" : " missing");
    return found ? new wxFSFile : nullptr;
}

void wxFileSystem::AddHandler(wxFileSystemHandler* handler)
{
    handlerInstalled = dynamic_cast<wxMemoryFSHandler*>(handler) != nullptr;
    Record("AddHandler", handlerInstalled ? "memory" : "other");
    delete handler;
}

wxXmlResource* wxXmlResource::Get()
{
    static wxXmlResource resource;
    return &resource;
}

bool wxXmlResource::Load(const char* fileMask)
{
    std::string path = fileMask;
    const std::string scheme = "memory:";
    bool found = path.compare(0, scheme.size(), scheme) == 0 && MemoryFiles().count(path.substr(scheme.size())) != 0;
    Record("Load", fileMask, found ? " found" : " missing");
    return found;
}

bool wxXmlResource::LoadObject(wxWindow* instance, wxWindow*, const char* name, const char* className)
{
    Record("LoadObject", name, std::string(" ") + className + (instance ? " this" : " none"));
    return true;
}

wxWindow* wxWindow::FindWindow(const char* name)
{
    wxWindow* control = CreateControl(name);
    Record("FindWindow", name, control ? " made" : " none");
    return control;
}
