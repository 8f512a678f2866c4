#include "TestSupport.h"

#include <QDir>
#include <QWidget>

namespace TestSupport {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(path) ? path : QString();
}

} // namespace TestSupport
