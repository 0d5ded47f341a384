// Stands in for the system's task tool, which wine only stubs. It records the arguments of
// every call, one per line in UTF-8 and an empty line after each call, to the file named by
// ORV_STANDIN_RECORD. With ORV_STANDIN_TASKS naming a file it also keeps the task names
// there, one per line: "/create" adds the "/tn" name, "/delete" removes it, and a call
// without arguments lists them. The task definition a "/xml" file holds is recorded after
// the arguments, as one line of UTF-8. It answers as the real tool does; nothing is scheduled.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::wstring variable(const wchar_t *name)
{
    wchar_t value[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

std::vector<std::string> readTasks(const std::wstring &file)
{
    std::vector<std::string> tasks;
    if (FILE *in = _wfopen(file.c_str(), L"rb")) {
        char line[1024];
        while (std::fgets(line, sizeof line, in)) {
            std::string name(line);
            name.erase(name.find_last_not_of("\r\n") + 1);
            if (!name.empty())
                tasks.push_back(name);
        }
        std::fclose(in);
    }
    return tasks;
}

bool writeTasks(const std::wstring &file, const std::vector<std::string> &tasks)
{
    FILE *out = _wfopen(file.c_str(), L"wb");
    if (!out)
        return false;
    for (const std::string &name : tasks)
        std::fprintf(out, "%s\n", name.c_str());
    return std::fclose(out) == 0;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring record = variable(L"ORV_STANDIN_RECORD");
    if (!argv || record.empty())
        return 2;
    FILE *out = _wfopen(record.c_str(), L"ab");
    if (!out)
        return 3;
    std::wstring task, definition;
    bool create = false, remove = false;
    for (int i = 0; i < argc; ++i) {
        std::fprintf(out, "%s\n", utf8(argv[i]).c_str());
        if (i > 0 && _wcsicmp(argv[i - 1], L"/tn") == 0)
            task = argv[i];
        if (i > 0 && _wcsicmp(argv[i - 1], L"/xml") == 0)
            definition = argv[i];
        create = create || _wcsicmp(argv[i], L"/create") == 0;
        remove = remove || _wcsicmp(argv[i], L"/delete") == 0;
    }
    if (!definition.empty()) {
        std::wstring text;
        if (FILE *in = _wfopen(definition.c_str(), L"rb")) {
            wchar_t c;
            while (std::fread(&c, sizeof c, 1, in) == 1) {
                if (c != L'\r' && c != L'\n' && c != 0xfeff)
                    text += c;
            }
            std::fclose(in);
        }
        std::fprintf(out, "%s\n", utf8(text.c_str()).c_str());
    }
    std::fprintf(out, "\n");
    std::fclose(out);

    const std::wstring taskFile = variable(L"ORV_STANDIN_TASKS");
    std::vector<std::string> tasks = taskFile.empty() ? std::vector<std::string>() : readTasks(taskFile);
    const std::string name = utf8(task.c_str());
    const auto found = std::find(tasks.begin(), tasks.end(), name);
    if (argc <= 1) {
        std::printf("\nFolder: \\\nTaskName                                 Next Run Time          Status\n"
                    "======================================== ====================== ===============\n");
        for (const std::string &t : tasks)
            std::printf("%-40s N/A                    Ready\n", t.c_str());
        return 0;
    }
    if (remove) {
        if (found == tasks.end()) {
            std::printf("ERROR: The system cannot find the file specified.\n");
            return 1;
        }
        tasks.erase(found);
        if (!taskFile.empty() && !writeTasks(taskFile, tasks))
            return 4;
        std::printf("SUCCESS: The scheduled task \"%s\" was successfully deleted.\n", name.c_str());
        return 0;
    }
    if (create) {
        if (found == tasks.end())
            tasks.push_back(name);
        if (!taskFile.empty() && !writeTasks(taskFile, tasks))
            return 4;
        std::printf("SUCCESS: The scheduled task \"%s\" has successfully been created.\n", name.c_str());
        return 0;
    }
    return 1;
}
