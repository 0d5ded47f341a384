#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

// The reading and writing routine every settings file shares.
namespace JsonFile {

// Reads `fileName` as UTF-8 text (an invalid byte becomes a replacement character) and
// parses it into `doc`. A file that parses is logged, each line after `linePrefix` and the
// whole text after "data:", both masked first: the values of the secret keys
// (Redaction::secretKeys() and `secretKeys`) and every text of `secrets`. A file that does
// not parse gives a null document and only its name, the parse error and its offset are
// logged. Returns false only when the file could not be opened; a symbolic link at
// `fileName` is not opened.
bool read(const QString &fileName, const QString &linePrefix, QJsonDocument *doc,
          const QStringList &secretKeys = {}, const QStringList &secrets = {});

// Replaces `fileName` with `content` atomically: either the new content is complete on
// disk or the old file is left as it was. `permissions`, when given, apply to the new file.
// A symbolic link at `fileName` is never written through: the write fails.
bool write(const QString &fileName, const QByteArray &content,
           QFileDevice::Permissions permissions = {});

} // namespace JsonFile
