#include "ReplySizeLimit.h"

#include "ApiLogCategories.h"

#include <QNetworkReply>
#include <QtDebug>

ReplySizeLimit::ReplySizeLimit(QNetworkReply *reply, qint64 maxBytes) : QObject(reply), m_maxBytes(maxBytes)
{
    // readyRead comes with every chunk; downloadProgress is throttled and would come late.
    // (A read buffer limit on the reply would bound it tighter, but stalls large replies.)
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplySizeLimit::check);
    connect(reply, &QNetworkReply::readyRead, this, &ReplySizeLimit::check);
}

void ReplySizeLimit::check()
{
    auto *reply = qobject_cast<QNetworkReply *>(parent());
    if (!reply || !reply->isRunning())
        return;
    const qint64 buffered = reply->bytesAvailable();
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (buffered <= m_maxBytes && announced <= m_maxBytes)
        return;
    qCWarning(lcApi).noquote() << "reply over its size limit, cut off:" << reply->url().toString()
                         << QStringLiteral("received %1 bytes, announced %2, limit %3")
                                .arg(buffered).arg(announced).arg(m_maxBytes);
    reply->abort();
}
