/*
 * Replaces secrets with the fixed mask; an empty secret is skipped, so it leaves the text
 * unchanged.
 */
#include "Redaction.h"

namespace Redaction {

QString mask(const QString &secret)
{
    return secret.isEmpty() ? QString() : maskText();
}

QString scrub(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            text.replace(secret, maskText());
    }
    return text;
}

} // namespace Redaction
