#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// The "_sign" header: an MD5 over the request's own headers and the shared key, so the
// server can tell that a request came from our programs and was not altered on the way.
class RequestSignature
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    // "name=value" for every header whose name and value are both non-empty, sorted by
    // name byte by byte, joined with "&", then the key appended.
    static QByteArray signedString(QList<Header> headers, const QByteArray &key);

    // 32 lowercase hexadecimal digits of the MD5 of `signedString`.
    static QByteArray digest(const QByteArray &signedString);
};
