#include "HtmlFragmentLabel.h"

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
