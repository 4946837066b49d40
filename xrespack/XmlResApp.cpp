/*
 * Runs the command line program: the arguments become members, and then either the string list or
 * the package is made. A package build guards its outputs, turns the inputs and the files they
 * refer to into work files, removes the old output, lets one writer combine the work files and
 * finally deletes them. Many errors only set exitCode and let the work go on, so that one run can
 * report several problems, but a writer starts only while exitCode is still 0.
 */
#include "XmlResApp.h"

#include "ClassHeaderWriter.h"
#include "FileReferences.h"
#include "GeneratedFile.h"
#include "base/FileFunctions.h"
#include "base/InterruptCleanup.h"
#include "base/wxCmdLineParser.h"
#include "base/wxFile.h"
#include "base/wxFileInputStream.h"
#include "base/wxFileName.h"
#include "base/wxFileOutputStream.h"
#include "base/wxFindFile.h"
#include "base/wxLog.h"
#include "base/wxXmlDocument.h"

#include <algorithm>
#include <cstdio>

namespace {

// ReadArguments looks the options up by the short names given here, so the two must change
// together. The wxCMD_LINE_NONE entry ends the table.
const wxCmdLineEntryDesc cmdLineDesc[] = {
    { wxCMD_LINE_SWITCH, "h", "help", "show help message", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP },
    { wxCMD_LINE_SWITCH, "v", "verbose", "be verbose", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "e", "extra-cpp-code", "output C++ header file with XRC derived classes",
        wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "c", "cpp-code", "output C++ source rather than .rsc file", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "p", "python-code", "output wxPython source rather than .rsc file", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "g", "gettext", "output list of translatable strings (to stdout or file if -o used)",
        wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, "n", "function", "C++/Python function name (with -c or -p) [InitXmlResource]",
        wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, "o", "output", "output file [resource.xrs/cpp]", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_PARAM, nullptr, nullptr, "input file(s)", wxCMD_LINE_VAL_STRING,
        wxCMD_LINE_PARAM_MULTIPLE | wxCMD_LINE_OPTION_MANDATORY },
    { wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0 },
};

bool Contains(const std::vector<std::string>& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// The work file is made even when the source cannot be read, so the
// rewritten reference always names one. A device or a pipe could block the
// copy or feed it without end, so only plain files are read.
bool CopyFileBytes(const std::string& source, wxFile& destination)
{
    wxFileOutputStream output(destination);
    bool copied = false;
    if (EntryExists(source) && !wxFileExists(source))
        wxLogError("File '" + source + "' is not a plain file");
    else {
        wxFileInputStream input(source);
        copied = input.IsOk() && output.Write(input);
    }
    // Close comes first so that it runs even when nothing was copied.
    return output.Close() && copied;
}

} // namespace

XmlResApp::~XmlResApp() = default;

bool XmlResApp::OnInit()
{
    return true;
}

int XmlResApp::OnRun()
{
    InterruptCleanup::Install();
    wxCmdLineParser parser(argc, argv);
    parser.SetDesc(cmdLineDesc);
    // As in wxWidgets, -1 means that the help was shown, which counts as success, and a positive
    // result is a syntax error.
    switch (parser.Parse(true)) {
    case 0:
        break;
    case -1:
        return 0;
    default:
        return 1;
    }

    // This must come before ReadArguments, which may already record a failure here.
    exitCode = 0;
    if (!ReadArguments(parser))
        return exitCode;
    if (catalogOutput)
        WriteStringCatalog();
    else
        BuildPackage();
    // Progress lines that were lost make a failed run too.
    if (exitCode == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        wxLogError("Write error on file 'standard output'");
        exitCode = 1;
    }
    return exitCode;
}

bool XmlResApp::ReadArguments(const wxCmdLineParser& parser)
{
    catalogOutput = parser.Found("g");
    verboseMode = parser.Found("v");
    cppOutput = parser.Found("c");
    pythonOutput = parser.Found("p");
    // The header goes with C++ output only; "e" without "c" has no effect.
    headerOutput = cppOutput && parser.Found("e");

    // The default name follows the kind of output, with the string list tested first because OnRun
    // prefers it too. Only that mode may leave outputFile empty, which stands for standard output.
    if (!parser.Found("o", &outputFile)) {
        if (catalogOutput)
            outputFile.clear();
        else if (cppOutput)
            outputFile = "resource.cpp";
        else if (pythonOutput)
            outputFile = "resource.py";
        else
            outputFile = "resource.xrs";
    }

    outputDir.clear();
    if (!outputFile.empty()) {
        wxFileName fileName;
        fileName.Assign(outputFile);
        // Without the current directory a relative path would be taken from
        // the root.
        if (!fileName.Normalize()) {
            exitCode = 1;
            return false;
        }
        outputFile = fileName.GetFullPath();
        // The directory is taken from the normalized path, and the work files are made in it,
        // beside the output.
        outputDir = fileName.GetPath();
    }
    if (outputDir.empty())
        outputDir = ".";
    // The header is written in the current directory.
    if (headerOutput && wxGetCwd().empty()) {
        exitCode = 1;
        return false;
    }

    if (!parser.Found("n", &functionName))
        functionName = "InitXmlResource";

    // A pattern that fails sets exitCode without ending the run, so the remaining inputs are still
    // checked, though BuildPackage will then start no writer.
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        AddInputFiles(parser.GetParam(i));
    return true;
}

void XmlResApp::AddInputFiles(const std::string& pattern)
{
    bool failed = false;
    // An empty match alone is no error: a pattern with wildcards may match nothing. A search that
    // itself went wrong is told apart by the failed flag.
    std::string match = wxFindFirstFile(pattern, wxFILE, &failed);
    if (failed)
        exitCode = 1;
    else if (match.empty() && pattern.find_first_of("*?") == std::string::npos) {
        // A name without wildcards is meant to be read: not finding it is a mistake.
        if (!EntryExists(pattern))
            wxLogSysError("Input file '" + pattern + "' not found");
        else if (!wxFileExists(pattern))
            wxLogError("Input file '" + pattern + "' is not a plain file");
        else
            wxLogError("Input file '" + pattern + "' is hidden, and hidden files are not read");
        exitCode = 1;
    }
    // wxFindNextFile continues the search that wxFindFirstFile began, so no other search may start
    // inside this loop.
    for (; !match.empty(); match = wxFindNextFile())
        inputFiles.push_back(match);
}

std::string XmlResApp::OutputName() const
{
    return wxFileName(outputFile).GetFullName();
}

void XmlResApp::ShowProgress(const std::string& text) const
{
    if (verboseMode)
        std::fputs((text + "...\n").c_str(), stdout);
}

void XmlResApp::BuildPackage()
{
    // Returning here leaves an existing output untouched, since nothing has been removed yet.
    if (!GuardOutputs())
        return;
    // The inputs are prepared even when exitCode is already set, so that their errors are reported
    // in the same run.
    const std::vector<std::string> workFiles = PrepareInputs();
    // An output that is also read is neither removed nor written.
    if (outputGuard.ClashFound()) {
        RemoveWorkFiles(workFiles);
        return;
    }
    // A failed build leaves no output file; only a plain file is removed.
    std::string oldOutput;
    // FindTarget follows symbolic links, so the file at their end is removed and the links stay.
    if (GeneratedFile::FindTarget(outputFile, &oldOutput))
        wxRemoveFile(oldOutput);

    if (exitCode == 0) {
        if (cppOutput) {
            WriteCppSource(workFiles);
            // A C++ source that could not be written makes no header either.
            if (headerOutput && exitCode == 0)
                WriteClassHeader();
        } else if (pythonOutput)
            WritePythonSource(workFiles);
        else
            WriteZipArchive(workFiles);
    }

    // The work files go whether or not a writer ran or succeeded.
    RemoveWorkFiles(workFiles);
}

// The outputs are added first because Clashes can only compare an input with outputs it already
// knows. The first problem ends the checks.
bool XmlResApp::GuardOutputs()
{
    bool kept;
    // Standard output has no path to guard, so an empty outputFile passes.
    if (catalogOutput)
        kept = outputFile.empty() || outputGuard.Add("string list file", outputFile);
    else
        kept = outputGuard.Add("output file", outputFile)
            && (!headerOutput || outputGuard.Add("C++ header", HeaderStem() + ".h"));
    for (size_t i = 0; kept && i < inputFiles.size(); ++i)
        kept = !outputGuard.Clashes(inputFiles[i], "the input file '" + inputFiles[i] + "'");
    if (!kept)
        exitCode = 1;
    return kept;
}

// True means a clash, and CopyReferencedFiles then leaves the reference alone. The run goes on
// until a caller tests ClashFound.
bool XmlResApp::GuardReference(const std::string& source)
{
    if (!outputGuard.Clashes(source, "the file '" + source + "' that a resource refers to"))
        return false;
    exitCode = 1;
    return true;
}

std::vector<std::string> XmlResApp::PrepareInputs()
{
    std::vector<std::string> workFiles;
    for (const std::string& path : inputFiles) {
        wxXmlDocument doc;
        if (!LoadInput(path, doc))
            continue;

        std::string inputDir;
        wxFileName::SplitPath(path, &inputDir, nullptr, nullptr);
        // This must come before the document is saved: it replaces the references in doc with work
        // file names, and the saved copy has to carry them.
        CopyReferencedFiles(doc.GetRoot(), workFiles, inputDir);
        // The work files made so far are still returned, so that BuildPackage can remove them.
        if (outputGuard.ClashFound())
            break;

        if (headerOutput) {
            // Only "object" elements directly below the root that have both attributes become
            // windows; named controls further down become members of their window.
            for (const wxXmlNode* node = doc.GetRoot()->GetChildren(); node != nullptr; node = node->GetNext()) {
                WindowClassRecord window;
                if (node->GetName() == "object" && node->GetPropVal("class", &window.baseClassName)
                    && node->GetPropVal("name", &window.className)) {
                    window.CollectWidgets(node->GetChildren());
                    windowClasses.push_back(window);
                }
            }
        }

        wxFile file;
        // The true marks a rewritten document. If another resource refers to this same input as a
        // plain file, that reference gets a separate work file with the original bytes.
        const std::string workFile = MakeInternalName(path, WorkFileSource::Of(path, true), &file);
        // An unopened file means that the work file was made earlier or that creating it failed,
        // which MakeInternalName has already reported.
        if (file.IsOpened() && !doc.Save(file))
            exitCode = 1;
        workFiles.push_back(workFile);
        // This list holds only the rewritten documents, while workFiles also holds the files they
        // refer to.
        inputWorkFiles.push_back(workFile);
    }
    return workFiles;
}

void XmlResApp::CopyReferencedFiles(wxXmlNode* node, std::vector<std::string>& workFiles, const std::string& inputDir)
{
    ForEachReference(node, [&](wxXmlNode* child) {
        const std::string reference = child->GetContent();
        const std::string source = ReferenceSource(reference, inputDir);
        ShowProgress("adding     " + source);
        if (GuardReference(source))
            return;

        wxFile file;
        const std::string workFile = MakeInternalName(reference, WorkFileSource::Of(source, false), &file);
        // The reference is replaced even when the work file is shared or could not be made, so it
        // names a work file in either case.
        child->SetContent(workFile);
        // Two references to one file can get the same work file; it is listed once, so the writers
        // do not receive it twice.
        if (!Contains(workFiles, workFile))
            workFiles.push_back(workFile);
        // For a reused work file nothing was opened, so its bytes are not copied again.
        if (file.IsOpened() && !CopyFileBytes(source, file))
            exitCode = 1;
    });
}

// Both kinds of run load their inputs through here. A caller skips an input that fails and goes on
// to the next, while exitCode keeps the failure.
bool XmlResApp::LoadInput(const std::string& path, wxXmlDocument& doc)
{
    ShowProgress("processing " + path);
    if (doc.Load(path, "UTF-8"))
        return true;
    wxLogError("Error parsing file " + path);
    exitCode = 1;
    return false;
}
