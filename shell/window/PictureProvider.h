#pragma once

#include <QHash>
#include <QImage>
#include <QQuickImageProvider>
#include <QStringList>

#include <future>
#include <memory>

class QThread;

// Decodes a program's first-screen pictures on a worker thread while the program starts
// up, and hands them to the document, so the GUI thread neither reads nor decodes them.
// Pictures are named by their resource path without the leading ":/"
// ("image/bg.png"). A picture that was not decoded ahead, or that the worker has not
// delivered after a short wait, is read on request.
class PictureProvider : public QQuickImageProvider
{
public:
    // The provider's name in "image://pictures/<path>" addresses.
    static const QString providerId;

    explicit PictureProvider(const QStringList &resourcePaths);
    ~PictureProvider() override;

    // True for the pictures decoded ahead.
    bool holds(const QString &resourcePath) const;

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QHash<QString, std::shared_future<QImage>> m_decoded;
    std::unique_ptr<QThread> m_worker;
};
