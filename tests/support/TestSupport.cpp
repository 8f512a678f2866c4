#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QPushButton>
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

namespace {

QString describe(QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    const QRect g = widget->geometry();
    const QSize room = widget->parentWidget() ? widget->parentWidget()->size() : QSize();
    return QStringLiteral("%1 \"%2\" \"%3\" at %4,%5 %6x%7 in %8x%9")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(40))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(room.width())
        .arg(room.height());
}

// The scroll content: the one child of a scroll area's viewport.
bool isScrolled(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    auto* area = parent ? qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

void collectCut(QWidget* parent, QStringList& out)
{
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || !widget->isVisible() || widget->size().isEmpty())
            continue;
        const QRect inside = QRect(QPoint(0, 0), parent->size()).adjusted(-1, -1, 1, 1);
        if (!isScrolled(widget) && !inside.contains(widget->geometry())) {
            out << describe(widget);
            continue;
        }
        auto* button = qobject_cast<QPushButton*>(widget);
        if (button && !button->text().isEmpty() && button->width() + 2 < button->minimumSizeHint().width()) {
            out << describe(widget) + QStringLiteral(" (needs %1)").arg(button->minimumSizeHint().width());
            continue;
        }
        collectCut(widget, out);
    }
}

} // namespace

QStringList cutWidgets(QWidget* root)
{
    QStringList out;
    collectCut(root, out);
    return out;
}

} // namespace TestSupport
