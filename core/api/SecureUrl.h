#pragma once

#include <QString>

class QHostAddress;
class QUrl;

// The rule for addresses that secrets or programs travel to: HTTPS, or plain HTTP only to
// this machine (127.0.0.0/8, ::1, "localhost"), where nobody on the way can read or change
// the traffic.
namespace SecureUrl {

bool isAllowed(const QUrl &url);

// "localhost" or a loopback address: a host name of this machine.
bool isLocalHost(const QString &host);

// Why `text` cannot be the API base; empty when it can: an absolute URL the rule allows,
// with a host and nothing after its path.
QString baseProblem(const QString &text);

// Why a base found by discovery cannot be the API base; empty when it can. Stricter than
// baseProblem: a copy fetched from outside may only name HTTPS to a host of the wider
// network, never this machine or a private or link-local address (whose answer anyone on
// that network, or another account here, could give). Names are checked again, address
// by address, whenever a connection to the base is opened (isPublicAddress).
QString discoveredBaseProblem(const QString &text);

// Neither loopback, private (RFC 1918, carrier-grade NAT, IPv6 unique local), link-local,
// multicast, broadcast nor unspecified; an IPv4 address written as IPv6 counts as itself.
bool isPublicAddress(const QHostAddress &address);
bool isLoopbackAddress(const QHostAddress &address);

} // namespace SecureUrl
