// Loaded into a program under test with LD_PRELOAD: the file named by ORV_STUCK_FILE
// (a bare file name) can be neither moved nor deleted, as a file still in use
// elsewhere. Every other file behaves normally.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

bool isStuck(const char *path)
{
    const char *name = std::getenv("ORV_STUCK_FILE");
    if (!path || !name || !*name)
        return false;
    const char *slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

template <typename F>
F next(const char *symbol)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

extern "C" {

int rename(const char *from, const char *to)
{
    if (isStuck(from)) {
        errno = EBUSY;
        return -1;
    }
    return next<int (*)(const char *, const char *)>("rename")(from, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (isStuck(from)) {
        errno = EBUSY;
        return -1;
    }
    return next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2")(fromDir, from, toDir, to, flags);
}

int link(const char *from, const char *to)
{
    if (isStuck(from)) {
        errno = EBUSY;
        return -1;
    }
    return next<int (*)(const char *, const char *)>("link")(from, to);
}

int unlink(const char *path)
{
    if (isStuck(path)) {
        errno = EBUSY;
        return -1;
    }
    return next<int (*)(const char *)>("unlink")(path);
}

} // extern "C"
