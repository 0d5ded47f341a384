/*
 * Keeps a registry of cases filled by static Register objects and runs them from main in
 * registration order, or only those of the area named by the first argument. expect appends
 * "file:line: text" to a failure list that main clears before each case and prints after it.
 * scratchFolder, using removeTree, gives each case a freshly emptied folder under the system
 * temporary folder; selfPath and the "--sleep" mode let a case start this program as a child that
 * only waits.
 */
#include "Check.h"

#include "Batch.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace check {

namespace {

struct Case {
    const char *area;
    const char *name;
    CaseFunction run;
};

std::vector<Case> &cases()
{
    // A function-local static is built on first use, so a Register in another file can push into
    // it during static initialisation whatever the order in which files are initialised.
    static std::vector<Case> all;
    return all;
}

std::vector<std::string> failures;

// Deletes depth first: files, then subfolders, then the folder itself. Only the final
// RemoveDirectoryW decides the result, so a child that could not be deleted shows up as false. A
// missing folder also returns false.
bool removeTree(const std::wstring &path)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    return RemoveDirectoryW(path.c_str());
}

} // namespace

Register::Register(const char *area, const char *name, CaseFunction run)
{
    cases().push_back({area, name, run});
}

void expect(bool ok, const std::string &what, const char *file, int line)
{
    if (!ok)
        failures.push_back(std::string(file) + ":" + std::to_string(line) + ": " + what);
}

std::string narrow(const std::wstring &text)
{
    return win32::utf8Bytes(text);
}

// Creates each backslash-separated level of name below "orv-win32-test"; only the last level is
// emptied and created again. Example: "start\\with space" yields the temporary path followed by
// "orv-win32-test\\start\\with space". GetTempPathW returns the path with a trailing backslash, so
// none is added before the prefix.
std::wstring scratchFolder(const std::wstring &name)
{
    wchar_t temp[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp, length) + L"orv-win32-test";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (size_t from = 0;;) {
        const size_t slash = name.find(L'\\', from);
        folder += L"\\" + name.substr(from, slash == std::wstring::npos ? slash : slash - from);
        if (slash == std::wstring::npos) {
            removeTree(folder);
            CreateDirectoryW(folder.c_str(), nullptr);
            return folder;
        }
        CreateDirectoryW(folder.c_str(), nullptr);
        from = slash + 1;
    }
}

std::wstring selfPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

} // namespace check

int main(int argc, char **argv)
{
    // Helper mode for the process cases: a child that only waits.
    if (argc == 3 && std::strcmp(argv[1], "--sleep") == 0) {
        // Helper mode: the child sleeps for argv[2] milliseconds and exits with 0, without running
        // any case.
        Sleep(DWORD(std::atoi(argv[2])));
        return 0;
    }
    int passed = 0, failed = 0;
    for (const check::Case &c : check::cases()) {
        if (argc > 1 && std::strcmp(argv[1], c.area) != 0)
            continue;
        check::failures.clear();
        c.run();
        if (check::failures.empty()) {
            ++passed;
            std::printf("ok   %s/%s\n", c.area, c.name);
        } else {
            ++failed;
            std::printf("FAIL %s/%s\n", c.area, c.name);
            for (const std::string &f : check::failures)
                std::printf("     %s\n", f.c_str());
        }
        // Flushing after each case keeps the output in order, also when children write to the same
        // console.
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A run counts as good only if nothing failed and at least one case passed, so a filter that
    // matches no area ends with 1.
    return failed == 0 && passed > 0 ? 0 : 1;
}
