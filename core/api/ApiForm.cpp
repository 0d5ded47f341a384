/*
 * Appends one part per call, in call order; a text part has no file and a file part has an empty
 * value.
 */
#include "ApiForm.h"

#include <QFile>

void ApiForm::addField(const QString &name, const QString &value)
{
    m_parts.append({name.toUtf8(), value.toUtf8(), nullptr, QByteArray(), QByteArray()});
}

void ApiForm::addFile(const QString &name, QFile *file, const QString &fileName, const QByteArray &contentType)
{
    m_parts.append({name.toUtf8(), QByteArray(), file, fileName.toUtf8(), contentType});
}
