#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

// The reading and writing routine every settings file shares.
namespace JsonFile {

// Reads `fileName`, logs each raw line after `linePrefix` and the whole text after
// "data:", and parses it into `doc` (a null document when it is not JSON). The values of
// the top-level members named in `secretKeys`, and every text of `secrets`, are masked in
// both logs. Returns false only when the file could not be opened.
bool read(const QString &fileName, const QString &linePrefix, QJsonDocument *doc,
          const QStringList &secretKeys = {}, const QStringList &secrets = {});

// Replaces `fileName` with `content` atomically: either the new content is complete on
// disk or the old file is left as it was. `permissions`, when given, apply to the new file.
bool write(const QString &fileName, const QByteArray &content,
           QFileDevice::Permissions permissions = {});

} // namespace JsonFile
