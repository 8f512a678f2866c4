#include <QtTest>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

#include "engine_app.h"
#include "engine_embedder.h"

namespace {

// Captures what the engine writes to standard error while fn runs.
template <class Fn> QByteArray captureStderr(Fn fn)
{
    QTemporaryFile file;
    file.open();
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file.handle(), 2);
    fn();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    file.seek(0);
    return file.readAll();
}

VantrelEngineProject project(const char* appLibrary)
{
    VantrelEngineProject p{};
    p.struct_size = sizeof(p);
    p.assets_path = VANTREL_BUNDLE_DIR "/data/assets";
    p.icu_data_path = VANTREL_BUNDLE_DIR "/data/icudtl.dat";
    p.app_library_path = appLibrary;
    return p;
}

int s_frames = 0;
void countFrame(void*)
{
    ++s_frames;
}

void countCall(void* count)
{
    ++*static_cast<int*>(count);
}

// A root that keeps its window open until told, then closes the window
// itself, as the app does once the student has chosen.
class KeepOpenRoot final : public QWidget
{
public:
    int asked = 0;
    bool keepOpen = true;

    void letClose()
    {
        keepOpen = false;
        window()->close();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        event->setAccepted(!keepOpen);
    }
};

} // namespace

class EngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registrarNeedsARunningEngine()
    {
        const VantrelEngineProject p = project(VANTREL_BUNDLE_DIR "/data/app.so");
        VantrelEngineRef engine = VantrelEngineCreate(&p);
        QVERIFY(engine);
        VantrelPluginRegistrarRef registrar = nullptr;
        const QByteArray err = captureStderr([&] { registrar = VantrelEngineGetPluginRegistrar(engine, "X"); });
        QVERIFY(!registrar);
        QCOMPARE(err,
                 QByteArray("Cannot get plugin registrar on an engine that isn't running; call Run first.\n"));
        VantrelEngineDestroy(engine);
    }

    void missingAppLibraryFailsTheController()
    {
        const VantrelEngineProject p = project(VANTREL_BUNDLE_DIR "/data/missing.so");
        VantrelViewControllerRef controller = nullptr;
        const QByteArray err =
            captureStderr([&] { controller = VantrelViewControllerCreate(800, 600, VantrelEngineCreate(&p)); });
        QVERIFY(!controller);
        QCOMPARE(err, QByteArray("Failed to create view controller.\n"));
    }

    // The real app library runs inside a view: fonts from the assets, the
    // root widget, one next-frame callback, plug-in channels.
    void runsTheAppLibrary()
    {
        const char* arguments[] = {"a", "b c", ""};
        VantrelEngineProject p = project(VANTREL_BUNDLE_DIR "/data/app.so");
        p.entry_point_argc = 3;
        p.entry_point_argv = arguments;
        VantrelViewControllerRef controller = VantrelViewControllerCreate(1280, 720, VantrelEngineCreate(&p));
        QVERIFY(controller);
        VantrelEngineRef engine = VantrelViewControllerGetEngine(controller);

        QVERIFY(engine::rootWidget());
        QCOMPARE(engine::entryArguments(), (QStringList{"a", "b c", ""}));
        // The splash draws no text; the fonts come with the first page that
        // does (the sign-in page, after the splash's pause).
        QTRY_VERIFY_WITH_TIMEOUT(QFontDatabase::families().contains(QStringLiteral("Poppins")), 10000);
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Sarabun")));

        VantrelEngineSetNextFrameCallback(engine, countFrame, nullptr);
        VantrelViewControllerForceRedraw(controller);
        QCOMPARE(s_frames, 0); // drawn from the event loop, not inside the call
        QTRY_COMPARE(s_frames, 1);
        // The next frame goes to a callback set after it was asked for: the
        // first one is not called again.
        VantrelViewControllerForceRedraw(controller);
        int later = 0;
        VantrelEngineSetNextFrameCallback(
            engine, [](void* count) { ++*static_cast<int*>(count); }, &later);
        QTRY_COMPARE(later, 1);
        QCOMPARE(s_frames, 1); // one-shot

        QVERIFY(VantrelEngineGetPluginRegistrar(engine, "UrlLauncherPlugin"));
        QVERIFY(!engine::MethodChannel("nobody/listens").invoke("x").implemented);

        // A host's own window asks before it closes: the app with nothing
        // unsent lets it; a root that keeps it open is asked, and its later
        // consent reaches the host once, through the callback.
        int allowed = 0;
        QVERIFY(VantrelViewControllerRequestClose(controller, countCall, &allowed));
        auto* root = new KeepOpenRoot;
        engine::runApp(root);
        QVERIFY(!VantrelViewControllerRequestClose(controller, countCall, &allowed));
        QVERIFY(!VantrelViewControllerRequestClose(controller, countCall, &allowed));
        QCOMPARE(root->asked, 2);
        QCOMPARE(allowed, 0);
        root->letClose();
        QCOMPARE(allowed, 1);
        QVERIFY(VantrelViewControllerRequestClose(controller, countCall, &allowed));
        QCOMPARE(allowed, 1);
        VantrelViewControllerDestroy(controller);
    }
};

QTEST_MAIN(EngineTest)
#include "tst_engine.moc"
