#include "XmlResApp.h"

#include "base/FileEntry.h"
#include "base/FileFunctions.h"
#include "base/wxExecute.h"
#include "base/wxLog.h"

#include <cstdio>

void XmlResApp::WriteZipArchive(const std::vector<std::string>& workFiles)
{
    if (verboseMode)
        std::fputs(("compressing " + outputFile + "...\n").c_str(), stdout);

    // zip adds ".zip" to an archive name without an extension (and would
    // update an archive of that name lying there), so such an archive is made
    // under a free name with the extension and then renamed.
    const std::string outputName = outputFile.substr(outputFile.rfind(wxFILE_SEP_PATH) + 1);
    const std::string archive = outputName.find('.') == std::string::npos
                                    ? WorkFilePath(MakeInternalName(".zip", workFiles))
                                    : outputFile;

    std::vector<std::string> command = {"zip", "-9", "-j"};
    if (!verboseMode)
        command.push_back("-q");
    command.push_back(archive);
    for (const std::string& workFile : workFiles)
        // zip would read a leading "-" as an option; with -j the "./" is not stored.
        command.push_back(workFile.compare(0, 1, "-") == 0 ? "./" + workFile : workFile);

    const std::string previousDir = wxGetCwd();
    // The work-file names are relative to the output directory; elsewhere zip
    // would pack whatever lies there under those names.
    if (!wxSetWorkingDirectory(outputDir))
    {
        wxLogSysError("Can not change to directory '" + outputDir + "'");
        exitCode = 1;
        return;
    }
    const long status = wxExecute(command);
    wxSetWorkingDirectory(previousDir);

    if (status == -1)
    {
        wxLogError("Unable to execute zip program. Make sure it is in the path.");
        wxLogError("You can download it at https://infozip.sourceforge.net/");
        exitCode = 1;
    }
    else if (status != 0)
    {
        wxLogError("Making the archive " + outputFile + " failed: zip exited with status " +
                   std::to_string(status));
        // What zip left behind may lack work files; a failed build leaves no output.
        if (!IsDirectoryEntry(archive))
            wxRemoveFile(archive);
        exitCode = 1;
    }
    else if (archive != outputFile && !wxRenameFile(archive, outputFile))
    {
        wxRemoveFile(archive);
        exitCode = 1;
    }
}
