#include "HtmlFragmentLabel.h"

#include <QEvent>
#include <QRegularExpression>

HtmlFragmentLabel::HtmlFragmentLabel(const QString& html, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(sanitized(html));
}

HtmlFragmentLabel::~HtmlFragmentLabel() = default;

void HtmlFragmentLabel::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    fitLines();
}

void HtmlFragmentLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style sheet sets the font when the label is polished, after it was made.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitLines();
}

void HtmlFragmentLabel::fitLines()
{
    if (m_maximumLines <= 0)
        return;
    const QMargins margins = contentsMargins();
    setMaximumHeight(m_maximumLines * fontMetrics().lineSpacing() + margins.top() + margins.bottom() +
                     2 * margin());
}

QString HtmlFragmentLabel::sanitized(const QString& html)
{
    static const QRegularExpression blocks(QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression styleAttributes(QStringLiteral("\\sstyle\\s*=\\s*(\"[^\"]*\"|'[^']*')"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // Pictures would be read from local files by the text engine; none are shown.
    static const QRegularExpression images(QStringLiteral("<img\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.remove(blocks);
    out.remove(styleAttributes);
    out.remove(images);
    return out;
}
