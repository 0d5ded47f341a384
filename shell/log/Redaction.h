#pragma once

#include <QString>
#include <QStringList>

// Secrets (passwords, sessions, the signing key, signed strings) never reach a log
// in clear: the log line stays, the secret is replaced by a fixed mask.
namespace Redaction {

inline const QString &maskText()
{
    static const QString mask = QStringLiteral("********");
    return mask;
}

// The mask for a non-empty secret; an empty secret stays empty (nothing to hide).
QString mask(const QString &secret);

// `text` with every occurrence of each non-empty secret replaced by the mask.
QString scrub(QString text, const QStringList &secrets);

} // namespace Redaction
