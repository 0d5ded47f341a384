#include "Batch.h"
#include "Check.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Folders a user may pick or a system may have: each defeats a different quoting rule.
const wchar_t *const kFolders[] = {
    L"plain",
    L"with space",
    L"Program Files (x86)\\OrvVPN",
    L"a&b",
    L"R&D (1)",
    L"caret^and 100%",
    L"ünï 漢字",
};

bool isFile(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> lines(const std::wstring &path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

void texts()
{
    EXPECT(win32::autostartBatchText(L"OrvVpnStart", L"C:\\Program Files (x86)\\OrvVPN\\ORV.exe")
           == L"schtasks /create  /tn OrvVpnStart /tr \"\\\"C:\\Program Files (x86)\\OrvVPN\\ORV.exe\"\\\" /sc onlogon "
              L"/RL HIGHEST /IT /f");
    // Worked escaping: "&" becomes "^&", "^" becomes "^^" and "%" becomes "%%" inside the /tr
    // value; the space needs no escape within the quotes.
    EXPECT(win32::autostartBatchText(L"T", L"C:\\R&D ^1 100%\\ORV.exe")
           == L"schtasks /create  /tn T /tr \"\\\"C:\\R^&D ^^1 100%%\\ORV.exe\"\\\" /sc onlogon /RL HIGHEST /IT /f");
    EXPECT(win32::deleteAutostartBatchText(L"OrvVpnStart") == L"schtasks /delete /tn OrvVpnStart /f ");
    // The paths travel in the environment, never in the file.
    const std::string batch = win32::selfRemovalBatch({true, false});
    EXPECT(batch.find("rd /s /q \"%ORV_REMOVE_1%\" 2>nul\r\ndel /f /q \"%ORV_REMOVE_2%\"") != std::string::npos);
    // The lock test must come before any removal, so nothing is deleted while the lock file
    // exists.
    EXPECT(batch.find("if exist \"%ORV_LOCK%\"") < batch.find("rd /s /q"));
    EXPECT(win32::selfRemovalVariables(L"C:\\t\\l", {L"C:\\a", L"C:\\b"})
           == (std::vector<std::pair<std::wstring, std::wstring>>{
               {L"ORV_LOCK", L"C:\\t\\l"}, {L"ORV_REMOVE_1", L"C:\\a"}, {L"ORV_REMOVE_2", L"C:\\b"}}));

    // "ü" fits in Latin-1 as the byte 0xfc; "漢" does not and becomes "?".
    EXPECT(win32::latin1Bytes(L"Zürich 漢") == "Z\xfcrich ?");
    EXPECT(win32::utf8Bytes(L"ü") == "\xc3\xbc");
    // The whole path is wrapped in one more pair of quotes after /s /c, so quotes inside survive
    // parentheses and spaces.
    EXPECT(win32::batchArguments(L"C:\\a (x86)\\x.bat") == L"/s /c \"\"C:\\a (x86)\\x.bat\"\"");
}

// How a batch file was started before: the interpreter with /c and the path as one
// argument, quoted only when it holds a space.
std::wstring formerArguments(const std::wstring &path)
{
    const bool quote = path.find(L' ') != std::wstring::npos;
    return L"/c " + (quote ? L"\"" + path + L"\"" : path);
}

void batchRunsFromAwkwardFolders()
{
    for (const wchar_t *name : kFolders) {
        const std::string label = check::narrow(name);
        const std::wstring folder = check::scratchFolder(L"start\\" + std::wstring(name));
        const std::wstring batch = folder + L"\\run me.bat";
        // The batch file's own name holds a space, on top of the folder's.
        EXPECT_ROW(label, win32::writeBatchFile(batch, "@echo orv-batch-ran\r\n"));
        const win32::BatchRun run = win32::runBatch(batch, 20000);
        EXPECT_ROW(label, run.started && run.finished);
        // The output goes into the label, so a failure shows what the interpreter printed.
        EXPECT_ROW(label + ": " + run.output, run.output.find("orv-batch-ran") != std::string::npos);
    }
}

// The fixture tells the two forms apart: the former one fails in these folders.
void formerFormFailsThere()
{
    for (const wchar_t *name : {L"Program Files (x86)\\OrvVPN", L"a&b"}) {
        const std::string label = check::narrow(name);
        const std::wstring batch = check::scratchFolder(L"former\\" + std::wstring(name)) + L"\\start.bat";
        win32::writeBatchFile(batch, "@echo orv-batch-ran\r\n");
        // Starting must still succeed; only the marker text must be missing from the output.
        const win32::BatchRun run = win32::runInterpreter(formerArguments(batch), 20000);
        EXPECT_ROW(label, run.started);
        EXPECT_ROW(label + ": " + run.output, run.output.find("orv-batch-ran") == std::string::npos);
    }
}

void logonTaskLinesReachTheTaskTool()
{
    // The stand-in comes first in the program search of the interpreter.
    const std::wstring self = check::selfPath();
    const std::wstring tools = self.substr(0, self.find_last_of(L'\\')) + L"\\standin";
    // 32767 characters is the largest size an environment variable can have, so the whole PATH
    // fits.
    wchar_t path[32767];
    const DWORD length = GetEnvironmentVariableW(L"PATH", path, 32767);
    SetEnvironmentVariableW(L"PATH", (tools + L";" + std::wstring(path, length)).c_str());
    EXPECT(isFile(tools + L"\\schtasks.exe"));

    for (const wchar_t *name : kFolders) {
        const std::string label = check::narrow(name);
        const std::wstring folder = check::scratchFolder(L"task\\" + std::wstring(name));
        const std::wstring record = folder + L"\\record.txt";
        SetEnvironmentVariableW(L"ORV_STANDIN_RECORD", record.c_str());
        const std::wstring exe = folder + L"\\ORV.exe";
        // True when the path holds neither of the two CJK characters; only the last folder name in
        // kFolders contains them.
        const bool latin1 = exe.find_first_of(L"漢字") == std::wstring::npos;

        const std::wstring create = folder + L"\\autostart.bat";
        DeleteFileW(record.c_str());
        win32::writeBatchFile(create, win32::latin1Bytes(win32::autostartBatchText(L"OrvVpnStart", exe)));
        const win32::BatchRun created = win32::runBatch(create, 20000);
        EXPECT_ROW(label, created.finished);
        EXPECT_ROW(label, created.output.find("\"OrvVpnStart\" has successfully been created") != std::string::npos);
        const std::vector<std::string> expected = {
            "schtasks", "/create", "/tn", "OrvVpnStart", "/tr",
            "\"" + (latin1 ? check::narrow(exe) : std::string()) + "\"", "/sc", "onlogon", "/RL", "HIGHEST", "/IT", "/f", ""};
        const std::vector<std::string> got = lines(record);
        if (latin1) {
            EXPECT_ROW(label + ": /tr " + (got.size() > 5 ? got[5] : std::string("-")), got == expected);
        } else {
            // Letters outside Latin-1 reach the file as "?": the task names another path.
            EXPECT_ROW(label, got.size() == expected.size());
        }

        const std::wstring remove = folder + L"\\deleteautostart.bat";
        DeleteFileW(record.c_str());
        win32::writeBatchFile(remove, win32::latin1Bytes(win32::deleteAutostartBatchText(L"OrvVpnStart")));
        EXPECT_ROW(label, win32::runBatch(remove, 20000).finished);
        // The delete batch has nothing to escape, so its record is the same for every folder.
        EXPECT_ROW(label, lines(record) == std::vector<std::string>({"schtasks", "/delete", "/tn", "OrvVpnStart", "/f", ""}));
    }
    SetEnvironmentVariableW(L"PATH", std::wstring(path, length).c_str());
}

HANDLE openUnshared(const std::wstring &path, DWORD disposition)
{
    // Share mode 0 blocks every other open of the file, including deletion, until the handle is
    // closed.
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool allGone(const std::vector<std::wstring> &paths)
{
    for (const std::wstring &p : paths) {
        if (exists(p))
            return false;
    }
    return true;
}

// The self-removal waits for the uninstaller to end (here: this process lets go of the
// lock), then removes the folder, also once a file still in use there is let go; only
// the folder goes, and the batch file goes too. ("%" in a folder's name is left out:
// wine's interpreter expands a variable's value once more, Windows' does not.)
void selfRemoval()
{
    const wchar_t *const names[] = {L"Program Files (x86)", L"R&D (1) !x! ^", L"Орв VPN 奥维"};
    std::vector<std::wstring> targets, siblings, batches;
    std::vector<HANDLE> held;
    for (const wchar_t *name : names) {
        // Each name gets its own parent folder holding the target "OrvVPN", a sibling "OrvVPN 2"
        // that must survive, the lock and the batch.
        const std::wstring parent = check::scratchFolder(L"removal\\" + std::wstring(name));
        const std::wstring target = parent + L"\\OrvVPN";
        const std::wstring sibling = parent + L"\\OrvVPN 2";
        const std::wstring lock = parent + L"\\uninstall.lock";
        const std::wstring deal = parent + L"\\deal.bat";
        CreateDirectoryW(target.c_str(), nullptr);
        CreateDirectoryW((target + L"\\lib").c_str(), nullptr);
        CreateDirectoryW(sibling.c_str(), nullptr);
        win32::writeBatchFile(target + L"\\lib\\ORV.exe", "binary");
        // The lock is opened unshared with delete-on-close, so closing it removes the file the
        // batch waits on. Even indices of held are these locks and odd ones the Uninstall.exe
        // handles; the two closing loops rely on this pairing.
        held.push_back(CreateFileW(lock.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE,
                                   nullptr));
        held.push_back(openUnshared(target + L"\\Uninstall.exe", CREATE_ALWAYS));
        EXPECT_ROW(check::narrow(name), held.back() != INVALID_HANDLE_VALUE);
        EXPECT_ROW(check::narrow(name), win32::writeBatchFile(deal, win32::selfRemovalBatch({true})));
        EXPECT_ROW(check::narrow(name),
                   win32::startBatchDetached(deal, parent, win32::selfRemovalVariables(lock, {target})));
        targets.push_back(target);
        siblings.push_back(sibling);
        batches.push_back(deal);
    }
    // Polls every 250 ms until all targets are gone or ms have passed, whichever comes first.
    const auto waitUntilGone = [&targets](DWORD ms) {
        const ULONGLONG until = GetTickCount64() + ms;
        while (!allGone(targets) && GetTickCount64() < until)
            Sleep(250);
    };
    // While the uninstaller runs (its window open for 15 seconds) nothing is removed.
    waitUntilGone(15000);
    for (const std::wstring &t : targets)
        EXPECT_ROW(check::narrow(t) + " while the uninstaller runs", exists(t + L"\\lib\\ORV.exe"));
    // It has ended; a file of the folder is still in use for a few seconds.
    for (size_t i = 0; i < held.size(); i += 2)
        CloseHandle(held[i]);
    waitUntilGone(4000);
    for (const std::wstring &t : targets)
        EXPECT_ROW(check::narrow(t) + " while a file is in use", exists(t) && !exists(t + L"\\lib"));
    for (size_t i = 1; i < held.size(); i += 2)
        CloseHandle(held[i]);
    waitUntilGone(30000);
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_ROW(check::narrow(targets[i]), !exists(targets[i]));
        // The sibling "OrvVPN 2" must stay, so a folder whose name only begins with the target's
        // name is not removed.
        EXPECT_ROW(check::narrow(siblings[i]), exists(siblings[i]));
    }
    // Gives each batch a moment to delete itself after it has finished with the folder.
    Sleep(1500);
    for (const std::wstring &deal : batches)
        EXPECT_ROW(check::narrow(deal), !exists(deal));
}

// Registration order here is also the order in which main runs the cases.
check::Register r1("batch", "texts", texts);
check::Register r2("batch", "a batch file runs from awkward folders", batchRunsFromAwkwardFolders);
check::Register r3("batch", "the former start fails in such folders", formerFormFailsThere);
check::Register r4("batch", "logon task lines reach the task tool", logonTaskLinesReachTheTaskTool);
check::Register r5("batch", "self-removal removes the folder and only it", selfRemoval);

} // namespace
