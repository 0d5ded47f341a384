#pragma once

#include <string>
#include <utility>
#include <vector>

namespace win32 {

// The one-line batch files that create and delete the logon task.
std::wstring autostartBatchText(const std::wstring &taskName, const std::wstring &exePath);
std::wstring deleteAutostartBatchText(const std::wstring &taskName);
// The definition of a task that starts `exePath` at every logon for the account logging
// on (the interactive users' group), with its highest rights, only while it is logged on.
std::wstring logonTaskXml(const std::wstring &exePath);

// The self-removal batch file, plain ASCII: the paths come from its environment
// (selfRemovalVariables), so they need no code page and are never read as commands. It
// waits while the file ORV_LOCK exists (the uninstaller holds it open for deletion on
// close, so it goes when the uninstaller ends, however it ends), then removes ORV_REMOVE_1
// ... ORV_REMOVE_n (`isFolder` says which are folders, removed with all they hold),
// trying again every second for about a minute while something is still in use, and
// deletes itself.
std::string selfRemovalBatch(const std::vector<bool> &isFolder);
std::vector<std::pair<std::wstring, std::wstring>> selfRemovalVariables(const std::wstring &lock,
                                                                        const std::vector<std::wstring> &entries);

// `path` in double quotes as a batch file's line must carry it ("%" doubled).
std::wstring batchQuoted(const std::wstring &path);

// Bytes of a batch text: Latin-1 with "?" for anything outside it, or UTF-8.
std::string latin1Bytes(const std::wstring &text);
std::string utf8Bytes(const std::wstring &text);

// Creates or replaces `path` with exactly `bytes`.
bool writeBatchFile(const std::wstring &path, const std::string &bytes);

// The interpreter's arguments that run batch file `path` (a full path) whatever its folder
// holds: spaces, "(", ")", "&", "^" or letters of any script. The /s rule takes the outer
// quotes off and leaves the quoted path to run; without /s a path with such characters
// loses its quotes and falls apart into several commands.
std::wstring batchArguments(const std::wstring &path);

struct BatchRun {
    bool started = false;
    bool finished = false; // ended within the time limit
    std::string output;   // standard output and standard error, as the interpreter wrote them
};

// Runs the system's command interpreter with `arguments` without a window, waits up to
// `timeoutMs` for it to end and collects its output. A run that overstays is ended.
BatchRun runInterpreter(const std::wstring &arguments, unsigned long timeoutMs);

// runInterpreter with batchArguments(path).
BatchRun runBatch(const std::wstring &path, unsigned long timeoutMs);

// Starts batch file `path` without a window, in `workingFolder`, with `variables` added
// to this process's environment, and returns at once.
bool startBatchDetached(const std::wstring &path, const std::wstring &workingFolder,
                        const std::vector<std::pair<std::wstring, std::wstring>> &variables = {});

} // namespace win32
