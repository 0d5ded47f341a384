/*
 * Builds the text the request signature is computed over, and its MD5 as hexadecimal.
 */
#include "RequestSignature.h"

#include <QCryptographicHash>

#include <algorithm>

QByteArray RequestSignature::signedString(QList<Header> headers, const QByteArray &key)
{
    // QByteArray's operator< compares unsigned bytes, which is the order the server uses.
    std::sort(headers.begin(), headers.end(),
              [](const Header &a, const Header &b) { return a.first < b.first; });
    QByteArray text;
    text.reserve(512);
    for (const Header &h : qAsConst(headers)) {
        if (h.first.isEmpty() || h.second.isEmpty())
            continue;
        text += '&';
        text += h.first;
        text += '=';
        text += h.second;
    }
    // Each pair was written with a leading '&', so dropping the first byte leaves e.g. a=1&b=2,
    // and the key follows with no separator.
    if (!text.isEmpty())
        text.remove(0, 1);
    return text + key;
}

QByteArray RequestSignature::digest(const QByteArray &signedString)
{
    return QCryptographicHash::hash(signedString, QCryptographicHash::Md5).toHex();
}
