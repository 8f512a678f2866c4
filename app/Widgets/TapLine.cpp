/*
 * Makes a rich-text label one control: a left-button release inside it and Space, Return or Enter
 * while it has the focus all end in the same clicked signal.
 */
#include "TapLine.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"

TapLine::TapLine(const QString& html, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setText(html);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; color: %1;")
                      .arg(Theme::css(Theme::kPrimary))
                      .arg(AppFont::kBodyPx));
}

TapLine::~TapLine() = default;

TapLine* TapLine::backToLogin(QWidget* parent)
{
    auto* line = new TapLine(QStringLiteral("<span style=\"font-size:18px;\">&#8592;</span>&nbsp;&nbsp;"
                                            "<b>BACK TO LOGIN</b>"),
                             parent);
    line->setObjectName(QStringLiteral("backToLogin"));
    return line;
}

QString TapLine::plainText() const
{
    // The label's text is HTML, so a throwaway document parses it and gives back the words, with
    // entities turned into characters.
    QTextDocument document;
    document.setHtml(text());
    return document.toPlainText();
}

void TapLine::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release after the pointer was dragged off the line is no tap, nor is that of another
    // button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TapLine::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
