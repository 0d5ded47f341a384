// Loaded into a program under test with LD_PRELOAD: the file system seems to have no
// unnamed temporary files (O_TMPFILE fails, as on NFS), so a save file names its
// temporary file in the folder. Each file created whose name holds ORV_WATCHED_NAME gets
// a line "<permissions in octal> <path>" in the file ORV_CREATED_MODES, with the
// permissions it had the moment it was created.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

template <typename F>
F next(const char *symbol)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

bool wantsUnnamed(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE;
}

void noteCreated(int fd, const char *path, int flags)
{
    const char *watched = std::getenv("ORV_WATCHED_NAME");
    const char *record = std::getenv("ORV_CREATED_MODES");
    if (fd < 0 || !(flags & O_CREAT) || !watched || !record || !std::strstr(path, watched))
        return;
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return;
    if (FILE *out = std::fopen(record, "a")) {
        std::fprintf(out, "%o %s\n", unsigned(info.st_mode & 07777), path);
        std::fclose(out);
    }
}

mode_t modeArgument(int flags, va_list args)
{
    return (flags & O_CREAT) || wantsUnnamed(flags) ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

#define ORV_OPEN_SHIM(name)                                                                \
    int name(const char *path, int flags, ...)                                            \
    {                                                                                     \
        va_list args;                                                                     \
        va_start(args, flags);                                                            \
        const mode_t mode = modeArgument(flags, args);                                    \
        va_end(args);                                                                     \
        if (wantsUnnamed(flags)) {                                                        \
            errno = EOPNOTSUPP;                                                           \
            return -1;                                                                    \
        }                                                                                 \
        const int fd = next<int (*)(const char *, int, ...)>(#name)(path, flags, mode);   \
        noteCreated(fd, path, flags);                                                     \
        return fd;                                                                        \
    }

ORV_OPEN_SHIM(open)
ORV_OPEN_SHIM(open64)

} // extern "C"
