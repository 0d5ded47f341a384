#include "JsonFile.h"

#include "BaseLogCategories.h"
#include "Redaction.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

namespace JsonFile {

bool read(const QString &fileName, const QString &linePrefix, QJsonDocument *doc,
          const QStringList &secretKeys, const QStringList &secrets)
{
    // A link planted at the name in a folder others can write would have this process read
    // and log any file it may read.
    if (QFileInfo(fileName).isSymLink()) {
        qCWarning(lcBase).noquote() << "not read:" << fileName << "is a symbolic link";
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    file.close();

    const QString text = QString::fromUtf8(content);
    *doc = QJsonDocument::fromJson(text.toUtf8());

    const QStringList keys = Redaction::secretKeys() + secretKeys;
    QStringList hidden = secrets;
    if (doc->isObject()) {
        const QJsonObject obj = doc->object();
        for (const QString &key : keys)
            hidden << obj.value(key).toString();
    }
    const QString masked = Redaction::scrub(Redaction::maskSecretValues(text, keys), hidden);

    QStringList lines = masked.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : qAsConst(lines))
        qCDebug(lcBase).noquote() << linePrefix + line;
    qCDebug(lcBase).noquote() << "data:" + masked;
    return true;
}

bool write(const QString &fileName, const QByteArray &content, QFileDevice::Permissions permissions)
{
    // A save file writes to where a link points: a link planted at the name in a folder
    // others can write would have the settings replace any file this process may write.
    if (QFileInfo(fileName).isSymLink()) {
        qCWarning(lcBase).noquote() << "cannot write" << fileName << ": it is a symbolic link";
        return false;
    }
    // Where the file system has no unnamed temporary files (NFS, some FUSE ones), the save
    // file's temporary file has a name in the folder from the start, with the permissions
    // of the file it replaces, or 0666 less the umask for a new one: whoever opens it then
    // can read what is written later. So the file to replace is restricted first, and a
    // missing one is made empty and restricted; the content never goes into that one.
    bool madeEmpty = false;
    if (permissions) {
        if (!QFileInfo::exists(fileName)) {
            QFile empty(fileName);
            madeEmpty = empty.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
        QFile::setPermissions(fileName, permissions);
    }
    const auto fail = [&](const char *what, const QString &error) {
        qCWarning(lcBase).noquote() << what << fileName << ":" << error;
        if (madeEmpty)
            QFile::remove(fileName);
        return false;
    };
    // Unbuffered: a buffered QSaveFile commits a file cut short when the final flush runs
    // out of room, so every write is checked here instead.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail("cannot write", file.errorString());
    // Restricting the temporary file before any byte is written keeps the content from
    // ever being readable by others.
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return fail("cannot restrict", file.errorString());
    }
    if (file.write(content) != content.size() || file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.cancelWriting();
        return fail("cannot write", error);
    }
    if (!file.commit())
        return fail("cannot write", file.errorString());
    return true;
}

} // namespace JsonFile
