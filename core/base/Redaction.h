#pragma once

#include <QString>
#include <QStringList>

// Secrets (passwords, sessions, the signing key, signed strings) never reach a log
// in clear: the log line stays, the secret is replaced by a fixed mask. Every function
// here takes time linear in the text.
namespace Redaction {

inline const QString &maskText()
{
    static const QString mask = QStringLiteral("********");
    return mask;
}

// The mask for a non-empty secret; an empty secret stays empty (nothing to hide).
QString mask(const QString &secret);

// The keys whose values are secrets wherever they appear: the user data file's and the
// API's.
const QStringList &secretKeys();

// `text` with every occurrence of each non-empty secret, as it is and as it reads inside
// a JSON string, replaced by the mask.
QString scrub(const QString &text, const QStringList &secrets);

// `text` with the value of every member named in `keys` masked, found by its key in the
// raw text: it needs no parse, so text cut short, escaped values, key names written with
// escapes and text that is not JSON at all are masked too. A string value is masked up to
// its closing quote, also where a line break cuts it (the quote that closes it is followed
// by a separator), or the line's end where that is missing; any other value up to the next
// separator. Text quoted once more (a string a message stream wrote with its quotes escaped
// as \") is masked too.
QString maskSecretValues(const QString &text, const QStringList &keys = secretKeys());

// The secrets of this run (the user's password, the session, access tokens) as they become
// known; thread-safe. Empty values are ignored; the values stay known until the process ends.
void rememberSecrets(const QStringList &values);

// `text` as a log may show it: the values of secret keys and every known secret masked.
QString maskForLog(const QString &text);

// A reply text that is not JSON as a log may show it: masked as maskForLog does, and
// masked again after undoing percent-encoding and JSON escapes, so that a secret the
// server echoed in either form is hidden too. When undoing them reveals one, the log
// gets the decoded text, masked.
QString maskReplyText(const QString &text);

} // namespace Redaction
