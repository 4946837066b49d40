#ifndef XRESPACK_XMLRESAPP_H
#define XRESPACK_XMLRESAPP_H

#include "OutputGuard.h"
#include "WindowClassRecord.h"
#include "WorkFiles.h"
#include "base/wxAppConsole.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GeneratedFile;
class WorkFileEncoder;
class wxCmdLineParser;
class wxFile;
class wxXmlDocument;
class wxXmlNode;

// The application: holds the settings read from the command line and the
// results of the one run, and drives either the string list or a build.
class XmlResApp : public wxAppConsole {
public:
    ~XmlResApp() override;

    bool OnInit() override;
    int OnRun() override;

    // False when the run cannot go on (exitCode is then 1).
    bool ReadArguments(const wxCmdLineParser& parser);
    // Appends the files that one input pattern matches.
    void AddInputFiles(const std::string& pattern);

    // The output file's name without its directory.
    std::string OutputName() const;
    // In verbose mode, writes text and "...", as a line of plain text, to
    // standard output.
    void ShowProgress(const std::string& text) const;

    // Build: work files are made from the inputs, packed by the chosen
    // writer when nothing failed, and removed again in every case.
    void BuildPackage();
    // Refuses, before any file is made and with exitCode 1, an output that is
    // no plain file or is the same file as an input or another output.
    bool GuardOutputs();
    // True, with exitCode 1, when the referenced file is one of the outputs.
    bool GuardReference(const std::string& source);
    std::vector<std::string> PrepareInputs();
    void CopyReferencedFiles(wxXmlNode* node, std::vector<std::string>& workFiles, const std::string& inputDir);
    // The work file for source, its name made by the work-file rule from
    // name: a name made for the same source before is given back (*file
    // stays closed); otherwise the first name not made before and free in
    // the output directory is created in *file. A failure is logged and
    // recorded in exitCode; the name is given back all the same.
    std::string MakeInternalName(const std::string& name, const WorkFileSource& source, wxFile* file);
    // Removes the listed work files that this run made.
    void RemoveWorkFiles(const std::vector<std::string>& workFiles);
    // outputDir, the separator and the work-file name.
    std::string WorkFilePath(const std::string& workFile) const;
    // Loads one input as UTF-8, with its progress line; a failure is logged
    // and recorded in exitCode.
    bool LoadInput(const std::string& path, wxXmlDocument& doc);

    // Reads each work file, in list order, and writes the text that the
    // encoder makes of its bytes; false when a work file could not be read in
    // full (logged).
    bool WriteEncodedWorkFiles(
        GeneratedFile& file, const std::vector<std::string>& workFiles, WorkFileEncoder& encoder);

    // Writers, each given the work-file list of the build.
    void WriteZipArchive(const std::vector<std::string>& workFiles);
    void WriteCppSource(const std::vector<std::string>& workFiles);
    void WriteClassHeader();
    // The header's name without ".h": the output file's name up to its last ".".
    std::string HeaderStem() const;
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

    // What a build records beside the work-file list: the outputs it keeps
    // apart from its inputs, what each work-file name was made for, and the
    // work file of each input that loaded, in input order.
    struct WorkFileRecord {
        WorkFileSource source;
        bool onDisk; // made by this run and not removed yet
    };
    OutputGuard outputGuard;
    std::map<std::string, WorkFileRecord> workFileRecords;
    std::vector<std::string> inputWorkFiles;
};

#endif
