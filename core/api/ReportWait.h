#pragma once

class VoHttpManager;

// The unattended programs send their server reports best-effort and then end. These
// waits run the event loop until the answers are in, never longer than the request
// time-out and a second: no network must not hold an install or a removal up.
namespace ReportWait {

// Starts discovery of the API base and returns once it has an answer, once every copy of
// the discovery file has failed, or after the time-out.
void discover(VoHttpManager &http);

// Returns once every signed request of `http` (the reports) has its answer or its own
// time-out; false if some were still under way when the time-out and a second, counted from
// the making of `http`, had passed (a report sent later still gets a second). Plain lookups
// are not waited for: the public-IP lookup keeps retrying, seconds apart, on its own schedule.
bool settle(VoHttpManager &http);

} // namespace ReportWait
