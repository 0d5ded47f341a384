#pragma once

#include <QByteArray>
#include <QString>

class QJsonObject;

// Reply bodies as log text: anything longer than a few KB is cut, with the full size noted,
// so a large or hostile reply cannot flood the log. A body (text that need not be JSON) is
// masked raw and decoded (Redaction::maskReplyText).
namespace ReplyLog {

constexpr int kMaxChars = 4096;

QString text(const QString &text);
QString body(const QByteArray &body);
QString json(const QJsonObject &obj);

} // namespace ReplyLog
