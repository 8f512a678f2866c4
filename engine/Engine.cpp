#include "Engine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include "PluginRegistrar.h"
#include "StartupTrace.h"
#include "engine_app.h"

namespace {

Engine* s_current = nullptr;

QString fromPath(const VantrelPathChar* path)
{
    return path ? QString::fromUtf8(path) : QString();
}

// Relative project paths belong to the installation, not to wherever the
// process happened to be started from.
QString resolved(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(path);
}

// Exit code of a start without a display to show the window on: distinct from
// 1 (the app itself could not be created), so scripts can tell the two apart.
constexpr int kNoDisplayExitCode = 3;

QtMessageHandler s_previousHandler = nullptr;

// While the application object is made, a window system that cannot be
// reached is a fatal message that would abort the process and leave a core
// dump; the app says what happened and ends with a code of its own instead.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "vantrel: cannot open the display%s%s%s: %s\n", display ? " \"" : "",
                     display ? display : "", display ? "\"" : "",
                     qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
        std::fflush(stderr);
        std::_Exit(kNoDisplayExitCode);
    }
    if (s_previousHandler)
        s_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "vantrel";
    static char* argv[] = {name, nullptr};
    StartupTrace::mark("host-main");
    s_previousHandler = qInstallMessageHandler(startupMessageHandler);
    auto* app = new QApplication(argc, argv);
    qInstallMessageHandler(s_previousHandler);
    StartupTrace::mark("qt-application");
    app->setQuitOnLastWindowClosed(false);
}

EngineView::EngineView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

EngineView::~EngineView() = default;

bool EngineView::rootLetsClose()
{
    if (!m_root)
        return true;
    QCloseEvent ask;
    QCoreApplication::sendEvent(m_root, &ask);
    return ask.isAccepted();
}

bool EngineView::requestClose(VantrelCallback closeAllowed, void* userData)
{
    m_closeAllowed = nullptr;
    m_closeAllowedData = nullptr;
    if (rootLetsClose())
        return true;
    m_closeAllowed = closeAllowed;
    m_closeAllowedData = userData;
    return false;
}

void EngineView::closeEvent(QCloseEvent* event)
{
    if (!rootLetsClose()) {
        event->ignore();
        return;
    }
    // Inside a host's own window, which asked first: the host closes it.
    if (VantrelCallback callback = std::exchange(m_closeAllowed, nullptr)) {
        event->ignore();
        callback(std::exchange(m_closeAllowedData, nullptr));
        return;
    }
    event->accept();
}

void EngineView::setRoot(QWidget* root)
{
    if (m_root == root)
        return;
    delete m_root;
    m_root = root;
    if (!root)
        return;
    root->setParent(this);
    root->setGeometry(rect());
    root->show();
}

void EngineView::paintEvent(QPaintEvent*)
{
    Q_EMIT framePainted();
}

void EngineView::resizeEvent(QResizeEvent*)
{
    if (m_root)
        m_root->setGeometry(rect());
}

Engine::Engine(Project project) : m_project(std::move(project)) {}

Engine::~Engine()
{
    if (s_current == this)
        s_current = nullptr;
    delete m_view.data();
    m_registrars.clear();
    // The app library stays mapped: widgets and statics it created may still
    // be referenced by Qt until the process ends.
}

std::unique_ptr<Engine> Engine::create(const VantrelEngineProject* project)
{
    if (!project || project->struct_size < sizeof(VantrelEngineProject))
        return nullptr;
    ensureApplication();
    Project p;
    p.assetsPath = resolved(fromPath(project->assets_path));
    p.icuDataPath = resolved(fromPath(project->icu_data_path));
    p.appLibraryPath = resolved(fromPath(project->app_library_path));
    p.entryPoint = QString::fromUtf8(project->entry_point ? project->entry_point : "");
    for (int i = 0; i < project->entry_point_argc; ++i)
        p.arguments << QString::fromUtf8(project->entry_point_argv[i] ? project->entry_point_argv[i] : "");
    if (!QFileInfo(p.appLibraryPath).isFile())
        return nullptr;
    return std::make_unique<Engine>(std::move(p));
}

Engine* Engine::current()
{
    return s_current;
}

bool Engine::run(const QString& entryPoint)
{
    if (m_running)
        return true;
    m_appLibrary.setFileName(m_project.appLibraryPath);
    const bool loaded = m_appLibrary.load();
    StartupTrace::mark("app-library-loaded");
    if (!loaded) {
        std::fprintf(stderr, "Could not load the app library: %s\n", qPrintable(m_appLibrary.errorString()));
        return false;
    }
    const QString name = entryPoint.isEmpty() ? QStringLiteral(VANTREL_DEFAULT_ENTRY_POINT) : entryPoint;
    using Entry = void (*)();
    auto entry = reinterpret_cast<Entry>(m_appLibrary.resolve(name.toUtf8().constData()));
    if (!entry) {
        std::fprintf(stderr, "The app library has no entry routine %s\n", qPrintable(name));
        return false;
    }
    // The fonts are registered when the first page that draws text is built
    // (ensureFonts): the first frame shows the splash, which draws none, and
    // the font set-up would only delay it.
    s_current = this;
    m_running = true;
    entry();
    StartupTrace::mark("app-entry-returned");
    return true;
}

void Engine::createView(int width, int height)
{
    if (m_view)
        return;
    m_view = new EngineView;
    const qreal ratio = qApp->devicePixelRatio();
    m_view->resize(qRound(width / ratio), qRound(height / ratio));
    QObject::connect(m_view, &EngineView::framePainted, m_view, [this] { frameDrawn(); });
}

namespace {

// A transparent frame to draw the first frame into, off screen. On Linux its
// pages are mapped in one go: touching a few megabytes page by page costs
// more than drawing the frame.
QImage blankFrame(const QSize& size)
{
#ifdef Q_OS_LINUX
    struct Mapping
    {
        void* data;
        size_t bytes;
    };
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    if (bytes > 0) {
        void* data =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (data != MAP_FAILED) {
            // Fresh anonymous pages are zero, which is transparent in this format.
            return QImage(
                static_cast<uchar*>(data), size.width(), size.height(), bytesPerLine,
                QImage::Format_ARGB32_Premultiplied,
                [](void* info) {
                    auto* mapping = static_cast<Mapping*>(info);
                    ::munmap(mapping->data, mapping->bytes);
                    delete mapping;
                },
                new Mapping{data, bytes});
        }
    }
#endif
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    return frame;
}

} // namespace

void Engine::drawFrame()
{
    if (!m_view)
        return;
    QPointer<EngineView> view = m_view;
    // Drawn from the event loop, so a host that asks for a frame right after
    // setting its callback sees the callback only once it is back in its loop.
    QTimer::singleShot(0, m_view, [this, view] {
        if (!view)
            return;
        if (view->isVisible()) {
            view->update();
            return;
        }
        QImage frame = blankFrame(view->size() * view->devicePixelRatioF());
        frame.setDevicePixelRatio(view->devicePixelRatioF());
        view->render(&frame);
        frameDrawn();
    });
}

void Engine::setNextFrameCallback(VantrelCallback callback, void* userData)
{
    m_nextFrame = callback;
    m_nextFrameData = userData;
}

void Engine::frameDrawn()
{
    if (!m_nextFrame)
        return;
    StartupTrace::mark("first-frame");
    auto callback = m_nextFrame;
    m_nextFrame = nullptr;
    callback(m_nextFrameData);
}

void Engine::ensureFonts()
{
    if (m_fontsRegistered)
        return;
    reloadFonts();
    StartupTrace::mark("fonts-registered");
}

void Engine::reloadFonts()
{
    m_fontsRegistered = true;
    const QDir fonts(m_project.assetsPath + QStringLiteral("/fonts"));
    for (const QFileInfo& file : fonts.entryInfoList({"*.ttf", "*.otf", "*.woff"}, QDir::Files))
        QFontDatabase::addApplicationFont(file.absoluteFilePath());
}

PluginRegistrar* Engine::registrar(const QString& pluginName)
{
    auto& slot = m_registrars[pluginName];
    if (!slot)
        slot = std::make_unique<PluginRegistrar>(pluginName);
    return slot.get();
}
