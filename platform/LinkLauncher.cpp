#include "LinkLauncher.h"

#include <QVariantMap>

#include "engine_app.h"

namespace LinkLauncher {

bool launch(const QString& url)
{
    const engine::MethodReply reply = engine::MethodChannel(QStringLiteral("vantrel/url_launcher"))
                                          .invoke(QStringLiteral("launch"), QVariantMap{{"url", url}});
    return reply.ok && reply.value.toBool();
}

} // namespace LinkLauncher
