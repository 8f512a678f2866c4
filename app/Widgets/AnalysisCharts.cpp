/*
 * Loads the chart library on demand and hands out the one Factory it exports. The first factory()
 * call resolves path and entry point, gives the library the app's tick-driven animation and keeps
 * the outcome, success or failure, in shared state. Later calls answer from that state.
 */
#include "AnalysisCharts.h"

#include <QDebug>
#include <QLibrary>

#include "DataLibrary.h"
#include "Kit/Theme.h"
#include "TickAnimation.h"

namespace AnalysisCharts {

namespace {

constexpr const char* kFileName = "analysis_charts.so";

struct Loaded
{
    bool tried = false;
    Factory* factory = nullptr;
};

Loaded& loaded()
{
    static Loaded state;
    return state;
}

// The charts' animations run on the app's tick source, like every other one.
void animateOnTicks(QObject* owner, int durationMs, const QEasingCurve& easing, std::function<void(qreal)> step)
{
    const QString name = QStringLiteral("chartAnimation");
    // The name is how an earlier run is found; deleting it first keeps two runs from driving the
    // same owner at once.
    delete owner->findChild<TickAnimation*>(name, Qt::FindDirectChildrenOnly);
    auto* run = new TickAnimation(owner);
    run->setObjectName(name);
    run->setDuration(std::chrono::milliseconds(durationMs));
    run->setEasingCurve(easing);
    QObject::connect(run, &TickAnimation::valueChanged, owner, std::move(step));
    QObject::connect(run, &TickAnimation::finished, run, &QObject::deleteLater);
    run->start(0, 1);
}

} // namespace

QList<QColor> seriesColors()
{
    return QList<QColor>(std::begin(Theme::kAnswerPalette), std::end(Theme::kAnswerPalette));
}

QString libraryPath()
{
    return dataLibraryPath("VANTREL_CHARTS_LIBRARY", kFileName);
}

Factory* factory()
{
    Loaded& state = loaded();
    if (state.tried)
        return state.factory;
    // Set before loading, so a failed attempt is final: later calls return null without trying or
    // warning again.
    state.tried = true;
    QLibrary library(libraryPath());
    auto entry = reinterpret_cast<EntryPoint>(library.resolve(kEntryPoint));
    if (!entry) {
        qWarning().noquote() << "chartLibrary:" << library.errorString();
        return nullptr;
    }
    // The library stays loaded for the life of the process.
    state.factory = entry();
    state.factory->setAnimate(&animateOnTicks);
    return state.factory;
}

bool isLoaded()
{
    // Only reads the state; asking never starts the load.
    return loaded().factory != nullptr;
}

} // namespace AnalysisCharts
