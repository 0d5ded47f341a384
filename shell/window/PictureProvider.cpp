#include "PictureProvider.h"

#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QtDebug>

#include <chrono>
#include <vector>

const QString PictureProvider::providerId = QStringLiteral("pictures");

namespace {

// Qt Quick draws premultiplied pixels; converting here spares the GUI thread the pass.
// The common case is done in place on this thread: Qt's own conversion of a large
// picture would hand slices to its thread pool, beside the threads the start-up needs.
QImage readPicture(const QString &resourcePath)
{
    // The format comes from the name alone: probing the content would load every
    // image-format plugin to ask it, though the built-in readers cover our pictures.
    const QString file = QLatin1String(":/") + resourcePath;
    if (!QFileInfo::exists(file)) {
        qWarning().noquote() << "picture" << resourcePath << "cannot be read: no such resource";
        return {};
    }
    QImageReader reader(file, QFileInfo(resourcePath).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "picture" << resourcePath << "cannot be read:" << reader.errorString();
        return image;
    }
    if (image.format() == QImage::Format_ARGB32) {
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qPremultiply(line[x]);
        }
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        return image;
    }
    if (image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image.convertToFormat(QImage::Format_RGB32);
}

// A requested size with one side 0 or less keeps the picture's proportions, as Qt
// Quick's own loader does.
QImage fitToRequest(const QImage &image, const QSize &requested)
{
    if (image.isNull() || (requested.width() <= 0 && requested.height() <= 0) || requested == image.size())
        return image;
    if (requested.width() <= 0)
        return image.scaledToHeight(requested.height(), Qt::SmoothTransformation);
    if (requested.height() <= 0)
        return image.scaledToWidth(requested.width(), Qt::SmoothTransformation);
    return image.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

PictureProvider::PictureProvider(const QStringList &resourcePaths)
    : QQuickImageProvider(QQuickImageProvider::Image)
{
    auto promises = std::make_shared<std::vector<std::promise<QImage>>>(resourcePaths.size());
    for (int i = 0; i < resourcePaths.size(); ++i)
        m_decoded.insert(resourcePaths.at(i), (*promises)[i].get_future().share());
    m_worker.reset(QThread::create([resourcePaths, promises] {
        for (int i = 0; i < resourcePaths.size(); ++i)
            (*promises)[i].set_value(readPicture(resourcePaths.at(i)));
    }));
    // Idle priority: the worker takes only what the GUI thread and the QML loader
    // thread leave of the processors; while the GUI thread waits for a picture, a
    // processor is free for it.
    m_worker->start(QThread::IdlePriority);
}

PictureProvider::~PictureProvider()
{
    m_worker->wait();
}

bool PictureProvider::holds(const QString &resourcePath) const
{
    return m_decoded.contains(resourcePath);
}

QImage PictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // On a machine whose processors are all taken, an idle-priority worker may not run
    // at all; then the GUI thread reads the picture itself rather than wait on.
    constexpr std::chrono::milliseconds kPatience(25);
    const auto decoded = m_decoded.constFind(id);
    const QImage image = decoded != m_decoded.cend() && decoded->wait_for(kPatience) == std::future_status::ready
                             ? decoded->get()
                             : readPicture(id);
    if (size)
        *size = image.size();
    return fitToRequest(image, requestedSize);
}
