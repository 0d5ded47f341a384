#pragma once

#include <QString>

// Starts a program on its own, without arguments, in `folder` (it outlives the caller and
// inherits none of its descriptors or handles), and watches it for `watchMs`: whether it
// could be started, and whether it ended within that time and how.
class ProgramLaunch
{
public:
    enum Outcome {
        Running,     // still running when the time was up
        EndedWell,   // ended within the time with exit code 0
        NotStarted,  // could not be started at all
        EndedBadly   // ended within the time with another exit code, or by a signal
    };

    static Outcome startAndWatch(const QString &program, const QString &folder, int watchMs, QString *detail);
};
