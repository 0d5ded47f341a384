#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

#include <curl/curl.h>

class ApiCall;
class QSocketNotifier;

// libcurl's multi interface driven by this thread's event loop: libcurl names the sockets
// it waits on and the time it wants to be woken, and gets a socket notifier per socket and
// one timer. No thread of its own, no listening socket; each ApiCall is one easy handle.
class CurlTransport : public QObject
{
    Q_OBJECT
public:
    explicit CurlTransport(QObject *parent = nullptr);
    ~CurlTransport() override;

    // Hands a prepared easy handle of `call` to libcurl; false when libcurl refused it.
    bool add(ApiCall *call, CURL *easy);
    // Takes the easy handle back at once: its connection is closed, nothing more is read.
    void remove(CURL *easy);

private:
    struct Watch {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int socketCallback(CURL *easy, curl_socket_t socket, int what, void *self, void *);
    static int timerCallback(CURLM *multi, long timeoutMs, void *self);
    void watch(curl_socket_t socket, int what);
    void unwatch(curl_socket_t socket);
    void act(curl_socket_t socket, int events);
    // Ends the calls whose transfers are done, once libcurl has returned.
    void collect();

    CURLM *m_multi = nullptr;
    QTimer m_timer;
    QHash<curl_socket_t, Watch> m_watches;
    QHash<CURL *, ApiCall *> m_calls;
};
