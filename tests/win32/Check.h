#pragma once

// A small runner for the Win32 core tests: no Qt exists for Windows here. Each case is a
// function registered under its area; EXPECT records a failure and the case goes on.

#include <string>

namespace check {

using CaseFunction = void (*)();

struct Register {
    Register(const char *area, const char *name, CaseFunction run);
};

void expect(bool ok, const std::string &what, const char *file, int line);

// UTF-8 for messages.
std::string narrow(const std::wstring &text);

// A fresh folder under the prefix's temporary folder, ending without a separator.
std::wstring scratchFolder(const std::wstring &name);

// The full path of this test program.
std::wstring selfPath();

} // namespace check

#define EXPECT(cond) check::expect((cond), #cond, __FILE__, __LINE__)
// A case's row label goes into the message.
#define EXPECT_ROW(row, cond) check::expect((cond), std::string(row) + ": " #cond, __FILE__, __LINE__)
