#include "ZipArchiveWriter.h"

#include "GeneratedFile.h"
#include "XmlResApp.h"
#include "base/FileFunctions.h"
#include "base/wxExecute.h"
#include "base/wxFFile.h"
#include "base/wxLog.h"

namespace {

// An archive without members: its end record alone.
const std::string emptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

// zip ending with 0 does not prove it wrote the archive.
bool HoldsMoreThanTheEmptyArchive(const std::string& path)
{
    if (!wxFileExists(path))
        return false;
    wxFFile file(path, "rb");
    std::string data;
    return file.Length() != static_cast<long long>(emptyArchive.size())
        || (file.ReadAll(&data) && data != emptyArchive);
}

} // namespace

std::vector<std::string> ZipCommand(const std::string& archive, const std::vector<std::string>& workFiles, bool verbose)
{
    std::vector<std::string> command = { "zip", "-9", "-j" };
    if (!verbose)
        command.push_back("-q");
    command.push_back(archive);
    for (const std::string& workFile : workFiles)
        // zip would read a leading "-" as an option; with -j the "./" is not stored.
        command.push_back(workFile.compare(0, 1, "-") == 0 ? "./" + workFile : workFile);
    return command;
}

void XmlResApp::WriteZipArchive(const std::vector<std::string>& workFiles)
{
    ShowProgress("compressing " + outputFile);

    // zip adds to an archive that is there and gives a name without an
    // extension ".zip"; so it fills an empty archive of our own under a free
    // ".zip" name, which takes the output's place once zip has succeeded.
    GeneratedFile archive(outputFile, workFiles, ".zip");
    archive.Write(emptyArchive);
    if (!archive.CloseTemporary()) {
        exitCode = 1;
        return;
    }

    const std::vector<std::string> command = ZipCommand(archive.GetTemporaryPath(), workFiles, verboseMode);
    const std::string previousDir = wxGetCwd();
    // The work-file names are relative to the output directory; elsewhere zip
    // would pack whatever lies there under those names.
    if (!wxSetWorkingDirectory(outputDir)) {
        wxLogSysError("Can not change to directory '" + outputDir + "'");
        exitCode = 1;
        return;
    }
    const long status = wxExecute(command);
    wxSetWorkingDirectory(previousDir);

    if (status == -1) {
        wxLogError("Unable to execute zip program. Make sure it is in the path.");
        wxLogError("You can download it at https://infozip.sourceforge.net/");
        exitCode = 1;
    } else if (status != 0) {
        wxLogError("Making the archive " + outputFile + " failed: zip exited with status " + std::to_string(status));
        exitCode = 1;
    } else if (!HoldsMoreThanTheEmptyArchive(archive.GetTemporaryPath())) {
        wxLogError("Making the archive " + outputFile + " failed: zip made no archive");
        exitCode = 1;
    } else if (!archive.Commit())
        exitCode = 1;
}
