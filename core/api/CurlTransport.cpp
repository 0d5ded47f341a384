/*
 * Drives libcurl's multi interface from Qt's event loop. socketCallback tells which sockets to
 * wait on, and each socket gets a read and a write QSocketNotifier. timerCallback sets one
 * single-shot QTimer. A notifier firing or the timer timing out calls act(), which runs
 * curl_multi_socket_action and then collect(). ApiCall hands its easy handle over with add() and
 * takes it back with remove().
 */
#include "CurlTransport.h"

#include "ApiCall.h"

#include <QPointer>
#include <QSocketNotifier>

#include <mutex>

namespace {

void initOnce()
{
    // std::call_once runs the global libcurl setup once per process, however many transports are
    // built.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void drop(QSocketNotifier *notifier)
{
    if (!notifier)
        return;
    // It may be the notifier whose signal is being handled right now.
    notifier->setEnabled(false);
    // Disconnecting removes the lambda that calls act(), and deleteLater puts the deletion off
    // until control is back in the event loop.
    notifier->disconnect();
    notifier->deleteLater();
}

} // namespace

CurlTransport::CurlTransport(QObject *parent) : QObject(parent)
{
    initOnce();
    m_multi = curl_multi_init();
    // `this` is the callbacks' user data, so the static functions reach this transport; the
    // timer's timeout passes CURL_SOCKET_TIMEOUT, which means no socket but a due deadline.
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlTransport::socketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlTransport::timerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this]() { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlTransport::~CurlTransport()
{
    // Calls still running are children of other objects and may outlive this one: they
    // lose their transfer here and end with it when they are destroyed.
    const QList<CURL *> running = m_calls.keys();
    // Each call is detached before its handle leaves, so it never reaches back into this
    // transport, and every handle is removed before curl_multi_cleanup.
    for (CURL *easy : running) {
        if (ApiCall *call = m_calls.value(easy))
            call->detachTransport();
        curl_multi_remove_handle(m_multi, easy);
    }
    m_calls.clear();
    for (const Watch &w : qAsConst(m_watches)) {
        drop(w.read);
        drop(w.write);
    }
    curl_multi_cleanup(m_multi);
}

bool CurlTransport::add(ApiCall *call, CURL *easy)
{
    // A refused handle is not recorded, so neither collect() nor remove() ever sees it.
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return false;
    m_calls.insert(easy, call);
    return true;
}

void CurlTransport::remove(CURL *easy)
{
    // Only a handle still in m_calls is taken out of the multi handle, so a second remove, or one
    // after collect(), does nothing.
    if (m_calls.remove(easy))
        curl_multi_remove_handle(m_multi, easy);
}

int CurlTransport::socketCallback(CURL *, curl_socket_t socket, int what, void *self, void *)
{
    auto *transport = static_cast<CurlTransport *>(self);
    // Any value but CURL_POLL_REMOVE (IN, OUT or INOUT) sets which notifiers the socket keeps.
    if (what == CURL_POLL_REMOVE)
        transport->unwatch(socket);
    else
        transport->watch(socket, what);
    return 0;
}

int CurlTransport::timerCallback(CURLM *, long timeoutMs, void *self)
{
    auto *transport = static_cast<CurlTransport *>(self);
    // libcurl is woken from the event loop, never from inside its own call.
    if (timeoutMs < 0)
        transport->m_timer.stop();
    else
        transport->m_timer.start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

void CurlTransport::watch(curl_socket_t socket, int what)
{
    // operator[] creates an empty Watch for a new socket. Going from CURL_POLL_INOUT to
    // CURL_POLL_IN keeps the read notifier and drops the write one.
    Watch &w = m_watches[socket];
    const auto notifier = [this, socket](QSocketNotifier::Type type, int event) {
        // Each notifier passes its own CURL_CSELECT flag, so libcurl learns which direction is
        // ready.
        auto *n = new QSocketNotifier(qintptr(socket), type, this);
        connect(n, &QSocketNotifier::activated, this, [this, socket, event]() { act(socket, event); });
        return n;
    };
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w.read)
        w.read = notifier(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (!wantRead && w.read) {
        drop(w.read);
        w.read = nullptr;
    }
    if (wantWrite && !w.write)
        w.write = notifier(QSocketNotifier::Write, CURL_CSELECT_OUT);
    if (!wantWrite && w.write) {
        drop(w.write);
        w.write = nullptr;
    }
}

void CurlTransport::unwatch(curl_socket_t socket)
{
    // take() removes the entry even when the socket had none, and drop() ignores null notifiers.
    const Watch w = m_watches.take(socket);
    drop(w.read);
    drop(w.write);
}

void CurlTransport::act(curl_socket_t socket, int events)
{
    int running = 0;
    // libcurl may call socketCallback and timerCallback during this call.
    curl_multi_socket_action(m_multi, socket, events, &running);
    collect();
}

void CurlTransport::collect()
{
    QList<QPair<QPointer<ApiCall>, CURLcode>> done;
    int left = 0;
    // Finished handles leave m_calls and the multi handle before any call's code runs, so
    // deliver() never reaches a finished call.
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *easy = message->easy_handle;
        const CURLcode result = message->data.result;
        ApiCall *call = m_calls.value(easy);
        remove(easy);
        done.append({QPointer<ApiCall>(call), result});
    }
    // What the calls still running received is told first, then the ends; either may start
    // or end other calls.
    const QList<ApiCall *> running = m_calls.values();
    // Running calls are snapshotted and guarded by QPointer, because a deliver() may delete calls
    // or change m_calls during the loop.
    QList<QPointer<ApiCall>> guarded;
    for (ApiCall *call : running)
        guarded.append(call);
    for (const QPointer<ApiCall> &call : qAsConst(guarded)) {
        if (call)
            call->deliver();
    }
    for (const auto &entry : qAsConst(done)) {
        if (entry.first)
            entry.first->transferDone(entry.second);
    }
}
