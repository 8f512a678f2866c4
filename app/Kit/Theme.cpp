/*
 * Sets the root widget's palette and builds style-sheet text for scroll areas and their bars. The
 * two string functions touch no widget; the caller applies what they return.
 */
#include "Theme.h"

#include <QPalette>
#include <QWidget>

namespace Theme {

void apply(QWidget* root)
{
    // Works on a copy of the current palette, so roles not set below keep their colours.
    QPalette palette = root->palette();
    palette.setColor(QPalette::Highlight, kPrimary);
    palette.setColor(QPalette::Link, kPrimary);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    root->setPalette(palette);
    // A child widget does not paint its Window colour by itself; this makes it do so.
    root->setAutoFillBackground(true);
}

QString scrollAreaBackground(const QString& color)
{
    return QStringLiteral("QScrollArea, QScrollArea > #qt_scrollarea_viewport > QWidget { background: %1; }")
        .arg(color);
}

QString thinHorizontalScrollBar(const QColor& handle, int height, int margin)
{
    // The rgba() text is filled in by its own arg() chain, apart from the outer %1 to %4. Half the
    // height rounds the handle's ends fully: height 6 gives radius 3.
    return QStringLiteral("QScrollBar:horizontal { height: %1px; background: transparent; margin: 0 %2px; }"
                          "QScrollBar::handle:horizontal { background: %3; border-radius: %4px; min-width: 40px; }"
                          "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
                          "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
        .arg(height)
        .arg(margin)
        .arg(QStringLiteral("rgba(%1, %2, %3, %4)")
                 .arg(handle.red())
                 .arg(handle.green())
                 .arg(handle.blue())
                 .arg(handle.alpha()))
        .arg(height / 2);
}

} // namespace Theme
