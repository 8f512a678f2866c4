/*
 * Gives tests a way to look at widgets and measure them: it saves pictures, lists widgets that are
 * cut by their parent or by their own size, and walks Tab through a page to find steps that go
 * against reading order. Both checks return text lines built by describe, so an empty list means
 * nothing was found and a failing test can print the rest. The cut check recurses down the widget
 * tree and only reads geometry, while the Tab walk moves the real focus. Text is measured in the
 * registered fonts, so loadAppFonts has to come before any check meant to see the app's fonts.
 */
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

namespace TestSupport {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    // An unset variable and one set to nothing both read as empty, and both fall back to the
    // working directory.
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A folder that could not be made shows up here as a failed save, so the result of mkpath
    // needs no check of its own.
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

// root: where the geometry is measured from (the parent when null).
QString describe(QWidget* widget, QWidget* root = nullptr)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    // mapTo needs root to be an ancestor of widget. Without a root, geometry() is already relative
    // to the parent.
    const QRect g = root ? QRect(widget->mapTo(root, QPoint(0, 0)), widget->size()) : widget->geometry();
    QWidget* holder = root ? root : widget->parentWidget();
    // A widget with no holder gets the invalid default size, which prints as "in -1x-1".
    const QSize room = holder ? holder->size() : QSize();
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
    // Scroll bars also sit below the scroll area, so a matching grandparent is not enough: the
    // parent must be the viewport itself.
    return area && area->viewport() == parent;
}

// Why label's text does not fit it, or empty when it does. Labels that
// shorten their own text to fit (with an ellipsis) are left to themselves.
QString labelCut(QLabel* label)
{
    if (label->text().isEmpty() || label->inherits("ElidedLabel"))
        return {};
    if (!label->wordWrap()) {
        // One pixel of slack absorbs rounding: with 120 needed, a label 119 wide passes and one
        // 118 wide is reported.
        const int needed = label->minimumSizeHint().width();
        return label->width() + 1 < needed ? QStringLiteral("needs %1 wide").arg(needed) : QString();
    }
    const int room = label->contentsRect().width() - 2 * label->margin();
    // Splitting rich text at spaces would measure its tags as words, so such labels get the height
    // check alone.
    if (!Qt::mightBeRichText(label->text())) {
        const QFontMetrics metrics(label->font());
        for (const QString& word :
             label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > room + 1)
                return QStringLiteral("\"%1\" needs %2 wide").arg(word).arg(metrics.horizontalAdvance(word));
        }
    }
    const int height = label->heightForWidth(label->width());
    return label->height() + 1 < height ? QStringLiteral("needs %1 high").arg(height) : QString();
}

// Goes depth first, and the first check that hits ends the branch with continue, before the
// recursion at the bottom. A cut panel therefore gives one line, not one more for each widget
// inside it.
void collectCut(QWidget* parent, QStringList& out)
{
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // Child windows are placed on the screen, not inside parent. A widget under a hidden root
        // is not visible either, so root must be shown first or the list comes back empty.
        if (!widget || widget->isWindow() || !widget->isVisible() || widget->size().isEmpty())
            continue;
        // In a parent 200 wide, a child at x -1 that is 202 wide still passes; one at x -2 is
        // reported.
        const QRect inside = QRect(QPoint(0, 0), parent->size()).adjusted(-1, -1, 1, 1);
        if (!isScrolled(widget) && !inside.contains(widget->geometry())) {
            out << describe(widget);
            continue;
        }
        if (isScrolled(widget)) {
            // The cast holds because isScrolled has just found that the parent's parent is a
            // scroll area.
            auto* area = static_cast<QAbstractScrollArea*>(parent->parentWidget());
            if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                widget->width() > parent->width() + 1) {
                out << describe(widget) + QStringLiteral(" (wider than its viewport)");
                continue;
            }
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString why = labelCut(label);
            if (!why.isEmpty()) {
                out << describe(widget) + QStringLiteral(" (") + why + QLatin1Char(')');
                continue;
            }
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

namespace {

// isAncestorOf is false for root itself and for widgets in another window, so neither counts as a
// stop.
bool tabStop(QWidget* root, QWidget* widget)
{
    return widget && root->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

QStringList tabOrderBreaks(QWidget* root, QList<QWidget*>* walked)
{
    QStringList out;
    QList<QWidget*> walk;
    QWidget* first = nullptr;
    // The focus chain is a ring through the whole window, so coming back to root means that no
    // stop was found.
    for (QWidget* next = root->nextInFocusChain(); next && next != root; next = next->nextInFocusChain()) {
        if (tabStop(root, next)) {
            first = next;
            break;
        }
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
    // A list that makes its rows as they come into view hands the focus on
    // to its first row: the walk starts where the focus landed.
    QWidget* landed = QApplication::focusWidget();
    // If the window is not active the focus may land nowhere. The walk is then empty and no breaks
    // are listed, which a caller can tell from a good order only through walked.
    if (first && landed && (landed == first || root->isAncestorOf(landed)))
        walk << landed;
    QWidget* current = walk.isEmpty() ? nullptr : walk.first();
    QWidget* last = current;
    // The step limit ends a walk that circles outside root, since controls out there are not added
    // to walk and the repeat check cannot catch them.
    for (int step = 0; current && step < 400; ++step) {
        QTest::keyClick(current, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || next == current)
            break;
        // current follows the focus outside root as well, while last stays on the latest control
        // inside, so positions are compared between inside controls only.
        current = next;
        if (!root->isAncestorOf(next))
            continue;
        if (walk.contains(next))
            break;
        walk << next;
        // Both where they are now that the focus is on the next one (a
        // scroll area may have moved its content to show it).
        const QRect a(last->mapTo(root, QPoint(0, 0)), last->size());
        const QRect b(next->mapTo(root, QPoint(0, 0)), next->size());
        // A control and one inside it (a list and its rows) are in no order.
        if (!a.contains(b) && !b.contains(a)) {
            // Positive means a shared stretch, negative a gap: x ranges 0 to 99 and 50 to 149 give
            // 99 - 50 = 49.
            const int across = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
            const int along = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            // Two controls share a row when they overlap by more than half the shorter height.
            // With heights 40 and 20, both at y 0, the overlap is 19, above 10; with the shorter
            // one at y 30 it is 9, and they do not.
            const bool sameRow = along > std::min(a.height(), b.height()) / 2;
            const bool above = across > 0 && b.bottom() <= a.top();
            const bool left = sameRow && b.right() <= a.left();
            if (above || left)
                out << QStringLiteral("%1 -> %2 (%3)")
                           .arg(describe(last, root), describe(next, root),
                                above ? QStringLiteral("above") : QStringLiteral("to the left"));
        }
        last = next;
    }
    if (walked)
        *walked = walk;
    return out;
}

// Starts with a line break so that it can be appended to a message; positions are measured in each
// widget's own window.
QString describeWalk(const QList<QWidget*>& walk)
{
    QString text = QStringLiteral("\nTab reached:");
    for (QWidget* widget : walk)
        text += QStringLiteral("\n  ") + describe(widget, widget->window());
    return text;
}

QStringList loadAppFonts()
{
    // Holds failures only: a folder that does not exist has no entries and so gives an empty list
    // too.
    QStringList failed;
    const QDir fonts(qEnvironmentVariable("VANTREL_ASSETS_DIR") + QStringLiteral("/fonts"));
    for (const QFileInfo& file : fonts.entryInfoList({"*.ttf", "*.otf", "*.woff"}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) < 0)
            failed << file.fileName();
    }
    return failed;
}

} // namespace TestSupport
