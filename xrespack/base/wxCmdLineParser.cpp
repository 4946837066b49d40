/*
 * Turns command-line words into found flags, option values and positional parameters, guided by a
 * table of descriptions. The constructor copies the words, SetDesc must supply the table before
 * Parse, and the lookups then read what Parse stored in the entries. Parse gathers errors instead
 * of stopping at the first, and checks for missing parameters and options only after the last
 * word. Usage text is built from the same table, so it follows the accepted options.
 */
#include "base/wxCmdLineParser.h"

#include "base/wxFileName.h"

#include <algorithm>
#include <cstdio>

namespace {

// The switch or option in entries (const or not) whose short or long name,
// as field picks, is name; null when there is none.
template <class Entries>
auto Find(Entries& entries, const char* wxCmdLineEntryDesc::*field, const std::string& name)
    -> decltype(&entries.front())
{
    // Parameters are matched by position, so they are skipped here, as are entries lacking the
    // requested kind of name. The pointer returned leads into entries and lasts only until SetDesc
    // rebuilds them.
    for (auto& entry : entries)
        if (entry.desc.kind != wxCMD_LINE_PARAM && entry.desc.*field != nullptr && name == entry.desc.*field)
            return &entry;
    return nullptr;
}

} // namespace

wxCmdLineParser::wxCmdLineParser(int argc, char** argv)
{
    if (argc > 0 && argv != nullptr && argv[0] != nullptr)
        programName = wxFileName(argv[0]).GetName();
    for (int i = 1; i < argc && argv != nullptr; ++i)
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
}

void wxCmdLineParser::SetDesc(const wxCmdLineEntryDesc* desc)
{
    entries.clear();
    for (; desc != nullptr && desc->kind != wxCMD_LINE_NONE; ++desc) {
        Entry entry;
        // This copies the pointers but not the text, so the table's strings must outlive the
        // parser.
        entry.desc = *desc;
        entries.push_back(entry);
    }
}

bool wxCmdLineParser::Found(const std::string& name) const
{
    const Entry* entry = Find(entries, &wxCmdLineEntryDesc::shortName, name);
    return entry != nullptr && entry->found;
}

bool wxCmdLineParser::Found(const std::string& name, std::string* value) const
{
    const Entry* entry = Find(entries, &wxCmdLineEntryDesc::shortName, name);
    // An option that was not given leaves *value untouched, so a caller's default survives.
    if (entry == nullptr || !entry->found)
        return false;
    *value = entry->value;
    return true;
}

int wxCmdLineParser::Parse(bool showUsage)
{
    // Results of an earlier Parse are cleared first, which keeps repeated calls independent.
    for (Entry& entry : entries) {
        entry.found = false;
        entry.value.clear();
    }
    params.clear();

    // A group of switches is split into this copy, so a later Parse sees
    // the command line as it was given.
    std::vector<std::string> words = args;
    std::vector<std::string> errors;
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& arg = words[i];
        // A lone "-" and an empty word count as parameters, as does everything after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            params.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        Entry* entry = nullptr;
        std::string value;
        bool hasValue = false;
        std::string shownName;
        if (arg[1] == '-') {
            std::string name = arg.substr(2);
            // Only the first "=" separates: "--output=a=b" gives the value "a=b", and "--output="
            // gives an empty value without taking the next word.
            size_t equals = name.find('=');
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                hasValue = true;
                name.erase(equals);
            }
            entry = Find(entries, &wxCmdLineEntryDesc::longName, name);
            if (entry == nullptr) {
                errors.push_back("Unknown long option '" + name + "'");
                continue;
            }
            shownName = name;
        } else {
            std::string name = arg.substr(1);
            // The whole text is tried as a name first, so a short name of several letters wins
            // over reading it as a group or an attached value.
            entry = Find(entries, &wxCmdLineEntryDesc::shortName, name);
            if (entry == nullptr) {
                // "-oFILE", "-o=FILE" or a group of switches such as "-vc".
                entry = Find(entries, &wxCmdLineEntryDesc::shortName, name.substr(0, 1));
                if (entry == nullptr) {
                    errors.push_back("Unknown option '" + name.substr(0, 1) + "'");
                    continue;
                }
                // The rest is never empty here, because a single letter would have matched above
                // or been reported as unknown.
                std::string rest = name.substr(1);
                if (entry->desc.kind == wxCMD_LINE_OPTION) {
                    value = rest[0] == '=' ? rest.substr(1) : rest;
                    hasValue = true;
                } else {
                    // "-vc" handles "v" now and queues "-c" as the next word, so each switch takes
                    // the normal path. The insertion may move the words, so arg must not be used
                    // after it.
                    words.insert(words.begin() + static_cast<long>(i) + 1, "-" + rest);
                }
            }
            shownName = entry->desc.shortName;
        }

        if (entry->desc.kind == wxCMD_LINE_SWITCH) {
            // Only the long form with "=" gets here with a value, as in "--verbose=1".
            if (hasValue) {
                errors.push_back("Unexpected value for the switch '" + shownName + "'");
                continue;
            }
            entry->found = true;
            // Help ends parsing at once: errors met so far are still reported, but later words and
            // the checks for missing items are skipped.
            if (entry->desc.flags & wxCMD_LINE_OPTION_HELP) {
                Report(errors, showUsage);
                return -1;
            }
            continue;
        }

        if (!hasValue) {
            if (i + 1 >= words.size()) {
                errors.push_back("Option '" + shownName + "' requires a value.");
                continue;
            }
            // The next word is taken whatever it looks like, so "-o -v" makes "-v" the value;
            // advancing i keeps it from being parsed again.
            value = words[++i];
        }
        entry->found = true;
        // When an option is repeated, the last value wins.
        entry->value = value;
    }

    size_t described = 0;
    bool lastTakesMany = false;
    for (const Entry& entry : entries) {
        if (entry.desc.kind != wxCMD_LINE_PARAM)
            continue;
        // Every described parameter is required. With two described and one given, the first
        // passes (0 < 1) and the second is reported (1 >= 1).
        if (described >= params.size())
            errors.push_back(std::string("The required parameter '") + entry.desc.description + "' was not specified.");
        lastTakesMany = entry.desc.flags & wxCMD_LINE_PARAM_MULTIPLE;
        ++described;
    }
    // Surplus words are accepted only if the last described parameter takes many; otherwise just
    // the first surplus word is named.
    if (params.size() > described && !lastTakesMany)
        errors.push_back("Unexpected parameter '" + params[described] + "'");
    for (const Entry& entry : entries)
        if (entry.desc.kind == wxCMD_LINE_OPTION && (entry.desc.flags & wxCMD_LINE_OPTION_MANDATORY) && !entry.found)
            errors.push_back("The value for the option '" + NamesOf(entry.desc) + "' must be specified.");

    if (errors.empty())
        return 0;
    Report(errors, showUsage);
    return static_cast<int>(errors.size());
}

void wxCmdLineParser::Report(const std::vector<std::string>& errors, bool showUsage) const
{
    if (showUsage)
        Usage();
    for (const std::string& error : errors)
        std::fprintf(stderr, "%s\n", error.c_str());
}

std::string wxCmdLineParser::NamesOf(const wxCmdLineEntryDesc& desc)
{
    std::string names;
    if (desc.shortName != nullptr)
        names += std::string("-") + desc.shortName;
    if (desc.longName != nullptr) {
        if (!names.empty())
            names += ", ";
        names += std::string("--") + desc.longName;
    }
    return names;
}

std::string wxCmdLineParser::GetUsageString() const
{
    std::string synopsis = "Usage: " + programName;
    std::vector<std::pair<std::string, std::string>> lines;
    size_t width = 0;
    for (const Entry& entry : entries) {
        const wxCmdLineEntryDesc& desc = entry.desc;
        const char* description = desc.description != nullptr ? desc.description : "";
        if (desc.kind == wxCMD_LINE_PARAM) {
            synopsis += std::string(" ") + description;
            if (desc.flags & wxCMD_LINE_PARAM_MULTIPLE)
                synopsis += "...";
            continue;
        }
        bool mandatory = desc.flags & wxCMD_LINE_OPTION_MANDATORY;
        std::string names = NamesOf(desc);
        synopsis += mandatory ? " " : " [";
        // A switch or option without a short name must have a long one, since it is used here
        // unchecked.
        synopsis += desc.shortName != nullptr ? std::string("-") + desc.shortName : std::string("--") + desc.longName;
        if (desc.kind == wxCMD_LINE_OPTION) {
            synopsis += " <str>";
            names += desc.longName != nullptr ? "=<str>" : " <str>";
        }
        if (!mandatory)
            synopsis += "]";
        // The widest name must be known before any line is padded, so the lines are collected
        // first. Beside "-o, --output=<str>" (18 characters), "-v, --verbose" (13) gets five
        // spaces.
        width = std::max(width, names.size());
        lines.emplace_back(names, description);
    }
    std::string usage = synopsis + "\n";
    for (const auto& [names, description] : lines)
        usage += "  " + names + std::string(width - names.size(), ' ') + "\t" + description + "\n";
    return usage;
}

void wxCmdLineParser::Usage() const
{
    std::string usage = GetUsageString();
    std::fwrite(usage.data(), 1, usage.size(), stderr);
}
