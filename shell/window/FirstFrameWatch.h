#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

// Calls a function once, after the first Qt Quick window the application shows has
// presented its first frame; it then goes. Create it before that window is shown.
class FirstFrameWatch : public QObject
{
    Q_OBJECT
public:
    explicit FirstFrameWatch(std::function<void()> afterFirstFrame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);

    std::function<void()> afterFirstFrame;
    QMetaObject::Connection frameConnection;
};
