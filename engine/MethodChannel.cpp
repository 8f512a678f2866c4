#include <QHash>
#include <QWidget>

#include "Engine.h"
#include "engine_app.h"

namespace engine {

namespace {

QHash<QString, MethodCallHandler>& handlers()
{
    static QHash<QString, MethodCallHandler> table;
    return table;
}

QHash<QString, PlatformViewFactory>& viewFactories()
{
    static QHash<QString, PlatformViewFactory> table;
    return table;
}

QPointer<QWidget> s_detachedRoot;

} // namespace

void runApp(QWidget* root)
{
    if (Engine* current = Engine::current(); current && current->view()) {
        current->view()->setRoot(root);
        return;
    }
    s_detachedRoot = root;
    root->show();
}

QWidget* rootWidget()
{
    if (Engine* current = Engine::current(); current && current->view())
        return current->view()->root();
    return s_detachedRoot;
}

WindowMetrics windowMetrics()
{
    WindowMetrics metrics;
    if (QWidget* root = rootWidget()) {
        metrics.logicalSize = root->size();
        metrics.devicePixelRatio = root->devicePixelRatioF();
    }
    return metrics;
}

QStringList entryArguments()
{
    Engine* current = Engine::current();
    return current ? current->project().arguments : QStringList();
}

QString assetsPath()
{
    Engine* current = Engine::current();
    return current ? current->project().assetsPath : QString();
}

void ensureFonts()
{
    if (Engine* current = Engine::current())
        current->ensureFonts();
}

MethodChannel::MethodChannel(QString name) : m_name(std::move(name)) {}

MethodReply MethodChannel::invoke(const QString& method, const QVariant& arguments) const
{
    const auto it = handlers().constFind(m_name);
    if (it == handlers().constEnd() || !*it) {
        MethodReply reply;
        reply.implemented = false;
        return reply;
    }
    return (*it)(method, arguments);
}

void setMethodCallHandler(const QString& channel, MethodCallHandler handler)
{
    if (handler)
        handlers().insert(channel, std::move(handler));
    else
        handlers().remove(channel);
}

void registerPlatformView(const QString& viewType, PlatformViewFactory factory)
{
    viewFactories().insert(viewType, std::move(factory));
}

QWidget* createPlatformView(const QString& viewType, const QVariantMap& arguments, QWidget* parent)
{
    const auto it = viewFactories().constFind(viewType);
    return it == viewFactories().constEnd() ? nullptr : (*it)(arguments, parent);
}

} // namespace engine
