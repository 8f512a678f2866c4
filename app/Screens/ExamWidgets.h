#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>

#include "ExamIcons.h"

class QFont;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Small building blocks that the exam screens share, so both forms look alike.
namespace ExamWidgets {

// A bar of the screen with its own background; height 0 leaves it free.
QWidget* bar(const QString& name, const QColor& background, int height, QWidget* parent);
// A title-bar link: an image before a text.
QPushButton* link(const QString& text, const QPixmap& image, QWidget* parent);
QToolButton* iconButton(ExamIcons::Kind kind, const QColor& color, int size, const QString& name, QWidget* parent);
// A button of the action bar, plain until setFilled.
QPushButton* actionButton(const QString& label, QWidget* parent);
void setFilled(QPushButton* button, const QColor& fill);
void setPlain(QPushButton* button);
QFrame* verticalLine(QWidget* parent);
QFrame* shortDivider(QWidget* parent);
// A label for the running clock ("01:59:59"): as wide as its widest reading in
// its font, so the ticks never move what stands beside it.
QLabel* clockLabel(const QFont& font, QWidget* parent);
// The student's picture with a drop-down arrow, one tap target as a whole
// ("avatar"); onTap runs on a click released over it.
QWidget* avatarMenu(std::function<void()> onTap, QWidget* parent);

} // namespace ExamWidgets
