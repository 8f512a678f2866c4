#pragma once

// The engine's interface for the app library and for plug-ins written against
// Qt: run the root widget, read the window metrics, talk over named method
// channels and create platform views that plug-ins provide.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

#if defined(VANTREL_ENGINE_IMPLEMENTATION)
#define VANTREL_ENGINE_API __attribute__((visibility("default")))
#else
#define VANTREL_ENGINE_API
#endif

// The app library exports its default entry routine under this name.
#define VANTREL_DEFAULT_ENTRY_POINT "vantrel_main"

namespace engine {

// Shows root as the whole content of the running engine's view; the engine
// takes ownership. Without a running engine (a test) the widget is shown as
// a top-level window.
VANTREL_ENGINE_API void runApp(QWidget* root);

// The widget given to runApp, if any.
VANTREL_ENGINE_API QWidget* rootWidget();

struct WindowMetrics
{
    QSize logicalSize;
    qreal devicePixelRatio = 1.0;
};
VANTREL_ENGINE_API WindowMetrics windowMetrics();

// The entry-point arguments the host handed over.
VANTREL_ENGINE_API QStringList entryArguments();

// The engine's assets folder (absolute), empty without a running engine.
VANTREL_ENGINE_API QString assetsPath();

// Registers the assets' fonts, once. The app calls it before it builds a page
// or dialog that draws text; the splash of the first frame draws none, so the
// start does not wait for the font set-up. Does nothing without an engine.
VANTREL_ENGINE_API void ensureFonts();

struct MethodReply
{
    bool ok = false;
    bool implemented = true;
    QVariant value;
    QString errorCode;
    QString errorMessage;
};

// A named channel to a plug-in. Calls are answered synchronously on the UI
// thread; a channel that no plug-in registered answers "not implemented".
class VANTREL_ENGINE_API MethodChannel final
{
public:
    explicit MethodChannel(QString name);
    MethodReply invoke(const QString& method, const QVariant& arguments = {}) const;
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

using MethodCallHandler = std::function<MethodReply(const QString& method, const QVariant& arguments)>;
using PlatformViewFactory = std::function<QWidget*(const QVariantMap& arguments, QWidget* parent)>;

// For plug-ins and tests: answer calls on a channel in-process.
VANTREL_ENGINE_API void setMethodCallHandler(const QString& channel, MethodCallHandler handler);
VANTREL_ENGINE_API void registerPlatformView(const QString& viewType, PlatformViewFactory factory);
// Null when no plug-in provides the view type.
VANTREL_ENGINE_API QWidget* createPlatformView(const QString& viewType, const QVariantMap& arguments,
                                               QWidget* parent);

} // namespace engine
