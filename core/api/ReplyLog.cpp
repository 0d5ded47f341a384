/*
 * Turns reply text, raw bodies and compact JSON into log text of at most kMaxChars characters;
 * anything longer keeps its start and ends with a note of its full size.
 */
#include "ReplyLog.h"

#include "Redaction.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ReplyLog {

namespace {

QString cut(const QString &text, const QString &fullSize)
{
    return text.left(kMaxChars) + QStringLiteral("… [cut, %1 in all]").arg(fullSize);
}

} // namespace

QString text(const QString &text)
{
    if (text.size() <= kMaxChars)
        return text;
    return cut(text, QStringLiteral("%1 characters").arg(text.size()));
}

QString body(const QByteArray &body)
{
    // Only the start is decoded: the rest would be thrown away anyway.
    const int decodedBytes = kMaxChars * 4;
    // A UTF-8 character takes at most four bytes, so 4 × 4096 bytes decode to at least enough
    // characters for the cut.
    const QString start = Redaction::maskReplyText(QString::fromUtf8(body.left(decodedBytes)));
    if (body.size() <= decodedBytes && start.size() <= kMaxChars)
        return start;
    return cut(start, QStringLiteral("%1 bytes").arg(body.size()));
}

QString json(const QJsonObject &obj)
{
    return text(QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
}

} // namespace ReplyLog
