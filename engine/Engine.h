#pragma once

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>

#include "engine_embedder.h"

class PluginRegistrar;

// The view: a plain widget that holds the app's root widget.
class EngineView final : public QWidget
{
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent = nullptr);
    ~EngineView() override;

    void setRoot(QWidget* root);
    QWidget* root() const { return m_root; }

    // A host that closes its own top-level window asks here first: true when
    // the root lets it close now; otherwise closeAllowed is called once the
    // root lets the view close (the app closes its window when it is ready).
    bool requestClose(VantrelCallback closeAllowed, void* userData);

Q_SIGNALS:
    void framePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window's close asks the app's root first; it may keep the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the app's root lets the window close now.
    bool rootLetsClose();

    QPointer<QWidget> m_root;
    VantrelCallback m_closeAllowed = nullptr;
    void* m_closeAllowedData = nullptr;
};

class Engine final
{
public:
    struct Project
    {
        QString assetsPath;
        QString icuDataPath;
        QString appLibraryPath;
        QString entryPoint;
        QStringList arguments;
    };

    explicit Engine(Project project);
    ~Engine();

    // Resolves the project's paths against the executable's folder and checks them.
    static std::unique_ptr<Engine> create(const VantrelEngineProject* project);
    static Engine* current();

    bool run(const QString& entryPoint);
    bool isRunning() const { return m_running; }

    EngineView* view() const { return m_view; }
    void createView(int width, int height);
    void drawFrame();
    void setNextFrameCallback(VantrelCallback callback, void* userData);
    // Registers the assets' fonts once; reloadFonts registers them again.
    void ensureFonts();
    void reloadFonts();
    PluginRegistrar* registrar(const QString& pluginName);

    const Project& project() const { return m_project; }

private:
    void frameDrawn();

    Project m_project;
    bool m_running = false;
    bool m_fontsRegistered = false;
    QLibrary m_appLibrary;
    QPointer<EngineView> m_view;
    VantrelCallback m_nextFrame = nullptr;
    void* m_nextFrameData = nullptr;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
};

// Creates the process's application object the first time a host needs one.
void ensureApplication();
