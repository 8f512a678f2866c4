#include "Theme.h"

#include <QPalette>
#include <QWidget>

namespace Theme {

void apply(QWidget* root)
{
    QPalette palette = root->palette();
    palette.setColor(QPalette::Highlight, kPrimary);
    palette.setColor(QPalette::Link, kPrimary);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    root->setPalette(palette);
    root->setAutoFillBackground(true);
}

} // namespace Theme
