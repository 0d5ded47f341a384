#pragma once

#include <QQmlAbstractUrlInterceptor>

class PictureProvider;

// Sends the document's requests for the pictures that `PictureProvider` decoded ahead
// ("qrc:/image/bg.png") to that provider ("image://pictures/image/bg.png"); every other
// address is left as it is. The documents keep naming their resources.
//
// Qt consults it when the document is created and for values of type url. A text
// assigned to a picture's source later (a button swapping its picture on hover) goes to
// the resource directly, which costs only a second decoding of that picture.
class PictureUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    explicit PictureUrlInterceptor(const PictureProvider *provider);

    QUrl intercept(const QUrl &url, DataType type) override;

private:
    const PictureProvider *m_provider;
};
