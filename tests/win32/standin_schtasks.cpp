// Stands in for the system's task tool, which wine only stubs: records the arguments it
// was given, one per line in UTF-8, to the file named by ORV_STANDIN_RECORD, and answers
// as the real tool does on success.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    wchar_t record[MAX_PATH];
    if (!argv || !GetEnvironmentVariableW(L"ORV_STANDIN_RECORD", record, MAX_PATH))
        return 2;
    FILE *out = _wfopen(record, L"wb");
    if (!out)
        return 3;
    std::wstring task;
    for (int i = 0; i < argc; ++i) {
        std::fprintf(out, "%s\n", utf8(argv[i]).c_str());
        if (i > 0 && _wcsicmp(argv[i - 1], L"/tn") == 0)
            task = argv[i];
    }
    std::fclose(out);
    std::printf("SUCCESS: The scheduled task \"%s\" has successfully been created.\n", utf8(task.c_str()).c_str());
    return 0;
}
