// libFuzzer target for the reply dispatcher: the first input byte picks a row of the
// endpoint table (or none), the rest is the reply body, routed as if it had come back for
// a request sent for that row. Whatever a handler sends on goes to a closed loopback port; its
// failures and timers run between inputs.

#include "FuzzSupport.h"
#include "VoHttpManager.h"

#include <QEvent>

namespace {

VoHttpManager *manager = nullptr;

void runPendingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    manager = new VoHttpManager;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int row = data[0] % (VoHttpManager::EndpointCount + 1);
    const bool known = row < VoHttpManager::EndpointCount;
    const QString url = known ? manager->endpointUrl(VoHttpManager::Endpoint(row))
                              : manager->apiBase() + QStringLiteral("/api/unknown");
    manager->dispatchReply(known ? row : -1, fuzz::bytes(data + 1, size - 1), 200, url);
    runPendingEvents();
    return 0;
}
