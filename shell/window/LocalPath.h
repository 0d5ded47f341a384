#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Turns the URLs that the documents' file dialogs return into local paths with "/"
// separators; the documents reach it as the context property "localPath".
class LocalPath : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The local file path of `url`; a URL that names no local file is returned as text.
    Q_INVOKABLE QString fromUrl(const QUrl &url) const;

    // The folder a folder dialog opens at for the target `path`: the target's parent,
    // or the nearest of its ancestors that exists; the home folder for a relative path.
    Q_INVOKABLE QUrl startFolder(const QString &path) const;
};
