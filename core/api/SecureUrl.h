#pragma once

#include <QString>

class QUrl;

// The rule for addresses that secrets or programs travel to: HTTPS, or plain HTTP only to
// this machine (127.0.0.0/8, ::1, "localhost"), where nobody on the way can read or change
// the traffic.
namespace SecureUrl {

bool isAllowed(const QUrl &url);

// Why `text` cannot be the API base; empty when it can: an absolute URL the rule allows,
// with a host and nothing after its path.
QString baseProblem(const QString &text);

} // namespace SecureUrl
