#include <QDesktopServices>
#include <QUrl>

#include "engine_app.h"
#include "vantrel_plugins.h"

// Channel "vantrel/url_launcher": "canLaunch" and "launch" with {"url": text};
// both answer a bool. Which links may be opened is the app's decision.
void UrlLauncherPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar)
{
    if (!registrar)
        return;
    engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                 [](const QString& method, const QVariant& arguments) {
                                     engine::MethodReply reply;
                                     const QUrl url(arguments.toMap().value(QStringLiteral("url")).toString());
                                     if (method == QLatin1String("canLaunch")) {
                                         reply.ok = true;
                                         reply.value = url.isValid() && !url.scheme().isEmpty();
                                     } else if (method == QLatin1String("launch")) {
                                         reply.ok = true;
                                         reply.value = url.isValid() && QDesktopServices::openUrl(url);
                                     } else {
                                         reply.implemented = false;
                                     }
                                     return reply;
                                 });
}
