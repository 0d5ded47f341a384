#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>

class QFile;

// The fields of a form-data request body, in the order they are sent: text fields, and
// files read while the request is sent.
class ApiForm
{
public:
    struct Part {
        QByteArray name;
        QByteArray value;             // a text field's UTF-8 bytes
        QPointer<QFile> file;         // a file part, open for reading
        QByteArray fileName;
        QByteArray contentType;
    };

    void addField(const QString &name, const QString &value);
    // `file` stays the caller's; it must stay open until the request has ended.
    void addFile(const QString &name, QFile *file, const QString &fileName, const QByteArray &contentType);
    const QList<Part> &parts() const { return m_parts; }

private:
    QList<Part> m_parts;
};

Q_DECLARE_METATYPE(ApiForm)
