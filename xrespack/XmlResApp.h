#ifndef XRESPACK_XMLRESAPP_H
#define XRESPACK_XMLRESAPP_H

#include "WindowClassRecord.h"
#include "base/wxAppConsole.h"

#include <cstdint>
#include <string>
#include <vector>

class GeneratedFile;
class wxCmdLineParser;
class wxXmlDocument;
class wxXmlNode;

// The application: holds the settings read from the command line and the
// results of the one run, and drives either the string list or a build.
class XmlResApp : public wxAppConsole
{
public:
    ~XmlResApp() override;

    bool OnInit() override;
    int OnRun() override;

    // False when the run cannot go on (exitCode is then 1).
    bool ReadArguments(const wxCmdLineParser& parser);
    // Appends the files that one input pattern matches.
    void AddInputFiles(const std::string& pattern);

    // Build: work files are made from the inputs, packed by the chosen
    // writer when nothing failed, and removed again in every case.
    void BuildPackage();
    std::vector<std::string> PrepareInputs();
    void CopyReferencedFiles(wxXmlNode* node, std::vector<std::string>& workFiles,
                             const std::string& inputDir);
    std::string MakeInternalName(const std::string& name, const std::vector<std::string>& workFiles);
    void RemoveWorkFiles(const std::vector<std::string>& workFiles);
    // outputDir, the separator and the work-file name.
    std::string WorkFilePath(const std::string& workFile) const;
    // Loads one input as UTF-8, with its progress line; a failure is logged
    // and recorded in exitCode.
    bool LoadInput(const std::string& path, wxXmlDocument& doc);

    // Writes the text that encode makes of each work file, in list order;
    // a work file that cannot be read in full is recorded in exitCode.
    using WorkFileEncoder = std::string (*)(const std::string& path, size_t index, bool* readInFull);
    void WriteEncodedWorkFiles(GeneratedFile& file, const std::vector<std::string>& workFiles,
                               WorkFileEncoder encode);

    // Writers, each given the work-file list of the build.
    void WriteZipArchive(const std::vector<std::string>& workFiles);
    void WriteCppSource(const std::vector<std::string>& workFiles);
    void WriteClassHeader();
    void WritePythonSource(const std::vector<std::string>& workFiles);

    // The list of translatable strings.
    void WriteStringCatalog();
    std::vector<std::string> CollectStringsFromInputs();
    std::vector<std::string> CollectStringsFromNode(const wxXmlNode* node);

    bool verboseMode = false;
    bool cppOutput = false;
    bool pythonOutput = false;
    bool catalogOutput = false;
    std::string outputFile;
    std::string functionName;
    std::string outputDir;
    std::vector<std::string> inputFiles;
    int32_t exitCode = 0;
    WindowClassRecordArray windowClasses;
    bool headerOutput = false;
};

#endif
