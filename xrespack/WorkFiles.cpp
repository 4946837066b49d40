/*
 * Names, creates and removes the intermediate files of a build. MakeInternalName tries one
 * candidate after another until it meets one already made from an equal source or one it can
 * create, and notes the result in workFileRecords. RemoveWorkFiles later deletes the files whose
 * record says onDisk. Creating or removing a file and telling InterruptCleanup about it happen
 * under one SignalBlock, so that the two stay in step.
 */
#include "WorkFiles.h"

#include "XmlResApp.h"
#include "base/InterruptCleanup.h"
#include "base/wxFile.h"
#include "base/wxLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

std::string WorkFileName(const std::string& outputName, const std::string& text, long counter)
{
    if (counter < 0)
        return outputName + "$" + text;
    char number[32];
    std::snprintf(number, sizeof number, "$%03ld-", counter);
    return outputName + number + text;
}

WorkFileSource WorkFileSource::Of(const std::string& path, bool rewritten)
{
    WorkFileSource source;
    source.rewritten = rewritten;
    source.identified = GetFileIdentity(path, &source.file);
    source.path = path;
    return source;
}

bool WorkFileSource::operator==(const WorkFileSource& other) const
{
    if (rewritten != other.rewritten || identified != other.identified)
        return false;
    return identified ? file == other.file : path == other.path;
}

std::string XmlResApp::MakeInternalName(const std::string& name, const WorkFileSource& source, wxFile* file)
{
    // Different names can become equal here: "img/a.png" and "img:a.png" both give "img_a.png",
    // and the counter then keeps their work files apart.
    std::string flatName = name;
    std::replace_if(
        flatName.begin(), flatName.end(),
        [](char c) { return c == ':' || c == '/' || c == '\\' || c == '*' || c == '?'; }, '_');

    const std::string outputName = OutputName();
    for (long counter = -1;; ++counter) {
        const std::string candidate = WorkFileName(outputName, flatName, counter);
        const auto made = workFileRecords.find(candidate);
        if (made != workFileRecords.end()) {
            // The file stays unopened on this path, which tells the caller that the contents are
            // already taken care of.
            if (made->second.source == source)
                return candidate;
            continue;
        }
        // Made exclusively: any entry of that name, a link or a directory
        // included, is someone else's and is never written through.
        const std::string path = WorkFilePath(candidate);
        SignalBlock block;
        if (file->Create(path)) {
            InterruptCleanup::AddFile(path);
            workFileRecords[candidate] = WorkFileRecord { source, true };
            return candidate;
        }
        // Only a taken name is worth another try; another kind of failure could repeat for every
        // counter and keep the loop going.
        if (errno == EEXIST)
            continue;
        wxLogSysError("can't open file '" + path + "'");
        // The failed name is recorded as well, so a later reference to the same source gets it
        // without a second error. The false keeps RemoveWorkFiles away from it.
        workFileRecords[candidate] = WorkFileRecord { source, false };
        exitCode = 1;
        return candidate;
    }
}

void XmlResApp::RemoveWorkFiles(const std::vector<std::string>& workFiles)
{
    for (const std::string& workFile : workFiles) {
        const auto made = workFileRecords.find(workFile);
        if (made == workFileRecords.end() || !made->second.onDisk)
            continue;
        const std::string path = WorkFilePath(workFile);
        SignalBlock block;
        wxRemoveFile(path);
        InterruptCleanup::RemoveFile(path);
        made->second.onDisk = false;
    }
}

std::string XmlResApp::WorkFilePath(const std::string& workFile) const
{
    return JoinPath(outputDir, workFile);
}
