#include "TestSupport.h"

#include <QDir>
#include <QLabel>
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

QWidget* standInPage(const QString& name)
{
    auto* page = new QLabel(name);
    page->setObjectName(name);
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(
        QStringLiteral("background: white; border-radius: 16px; color: #5340B0; font-size: 20px;"));
    return page;
}

} // namespace TestSupport
