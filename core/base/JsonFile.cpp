#include "JsonFile.h"

#include "BaseLogCategories.h"
#include "Redaction.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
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
    QJsonParseError error{};
    *doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A damaged file is never logged: no masking can tell where a secret in text that is
    // not JSON begins and ends (a quote of the wrong kind, a key without quotes).
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcBase).noquote() << "not JSON, not used:" << fileName << "-" << error.errorString() << "at offset"
                                    << error.offset;
        return true;
    }

    const QStringList keys = Redaction::secretKeys() + secretKeys;
    QStringList hidden = secrets;
    if (doc->isObject()) {
        // The parser takes a line break or other blank inside a key name; such a key still
        // names the secret to whoever reads the file.
        const QJsonObject obj = doc->object();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            QString name = it.key();
            name.remove(QRegularExpression(QStringLiteral("[\\s\\x00-\\x1f]")));
            if (keys.contains(name) && it.value().isString())
                hidden << it.value().toString();
        }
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
