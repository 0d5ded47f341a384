#pragma once

#include <QObject>
#include <QString>

// Carries a background copy's signals to the Operating that started it. It lives on the
// starter's thread; the worker emits through it, and Qt drops the connections by itself
// when the starter is destroyed first, so the worker never touches a dead object.
class CopyRelay : public QObject
{
    Q_OBJECT
signals:
    void levelDone();
    void progress(qint64 copiedBytes, qint64 totalBytes);
    void finished(bool ok, QString error);
};
