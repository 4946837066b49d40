/*
 * Writes output to a temporary file beside its target and renames it over the target once
 * everything has succeeded, so a failed run leaves the old file in place. Writes pass through a
 * buffer, and the first failure clears ok, which turns later writes into no-ops. CloseTemporary
 * must come before Commit; Close does both. Until the commit the temporary is registered with
 * InterruptCleanup, and Discard removes it on failure or destruction.
 */
#include "GeneratedFile.h"

#include "WorkFiles.h"
#include "base/FileFunctions.h"
#include "base/InterruptCleanup.h"
#include "base/wxFileName.h"
#include "base/wxLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// Pieces are gathered up to this size before they are written.
constexpr size_t bufferSize = 1 << 16;

// False, after an error naming path, when target is neither a plain file nor
// missing.
bool IsPlainOrMissing(const std::string& path, const std::string& target)
{
    const std::string kind = DescribeNonPlainEntry(target);
    if (kind.empty())
        return true;
    if (target == path)
        wxLogError("Can't write '" + path + "': it is " + kind);
    else
        wxLogError("Can't write '" + path + "': it leads to '" + target + "', " + kind);
    return false;
}

} // namespace

GeneratedFile::GeneratedFile(
    const std::string& path, const std::vector<std::string>& namesInUse, const std::string& temporaryText)
    : path(path)
{
    if (!FindTarget(path, &targetPath))
        return;
    const wxFileName target(targetPath);
    // Tries one candidate name after another, passing over names in use and files that already
    // exist. Any other error ends the search.
    for (long counter = -1;; ++counter) {
        const std::string name = WorkFileName(target.GetFullName(), temporaryText, counter);
        if (std::find(namesInUse.begin(), namesInUse.end(), name) != namesInUse.end())
            continue;
        const std::string candidate = JoinPath(target.GetPath(), name);
        // Held until the new file is registered, so that no signal arrives while the file exists
        // but the cleanup does not know of it.
        SignalBlock block;
        if (file.Create(candidate, path)) {
            temporaryPath = candidate;
            InterruptCleanup::AddFile(temporaryPath);
            ok = true;
            return;
        }
        if (errno != EEXIST) {
            wxLogSysError("can't open file '" + path + "'");
            return;
        }
    }
}

GeneratedFile::~GeneratedFile()
{
    file.Close();
    // Does nothing after a successful Commit, which has emptied temporaryPath.
    Discard();
}

void GeneratedFile::Write(const std::string& text)
{
    Write(text.data(), text.size());
}

void GeneratedFile::Write(const char* data, size_t size)
{
    // With 60000 bytes held, a piece of 10000 would pass 65536, so the buffer is written first. A
    // piece of bufferSize or more then goes straight to the file, and the order is kept because
    // the buffer is empty by then.
    if (!ok || (buffer.size() + size > bufferSize && !Flush()))
        return;
    if (size >= bufferSize)
        ok = file.Write(data, size);
    else
        buffer.append(data, size);
}

bool GeneratedFile::Flush()
{
    if (ok && !buffer.empty())
        ok = file.Write(buffer.data(), buffer.size());
    buffer.clear();
    return ok;
}

bool GeneratedFile::Close()
{
    return CloseTemporary() && Commit();
}

bool GeneratedFile::CloseTemporary()
{
    Flush();
    // The file is closed even after a failed write, and a failing close counts as a failure too,
    // since some write errors show up only then.
    const bool closed = file.Close();
    ok = ok && closed;
    if (!ok)
        Discard();
    return ok;
}

bool GeneratedFile::Commit()
{
    // Something other than a plain file may have come in the meantime.
    if (!ok || !IsPlainOrMissing(path, targetPath)) {
        Discard();
        return ok = false;
    }
    SignalBlock block;
    // Both names are in the same directory, so the rename stays within one file system and
    // replaces the target in a single step.
    if (std::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        wxLogSysError("can't replace file '" + path + "'");
        Discard();
        return ok = false;
    }
    InterruptCleanup::RemoveFile(temporaryPath);
    temporaryPath.clear();
    return true;
}

void GeneratedFile::Discard()
{
    // An empty path means that nothing was created or that it is already committed or removed, so
    // repeated calls do no harm.
    if (temporaryPath.empty())
        return;
    SignalBlock block;
    wxRemoveFile(temporaryPath);
    InterruptCleanup::RemoveFile(temporaryPath);
    temporaryPath.clear();
}

bool GeneratedFile::FindTarget(const std::string& path, std::string* target)
{
    if (path.empty()) {
        wxLogError("Can't write '': no file name given");
        return false;
    }
    // Links are followed so that the rename replaces the file a link leads to and leaves the link
    // itself in place.
    if (!FollowLinks(path, target)) {
        wxLogSysError("Can't write '" + path + "'");
        return false;
    }
    return IsPlainOrMissing(path, *target);
}
