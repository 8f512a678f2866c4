#include "Widgets/CourseSubtitle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "Model/ServiceText.h"

namespace {

int lineCount(const QTextDocument* document)
{
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

// The document position just after the last character of line number
// `wanted` (counted from 1), or -1 when the document has fewer lines.
int endOfLine(const QTextDocument* document, int wanted)
{
    int seen = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        if (seen + layout->lineCount() >= wanted) {
            const QTextLine line = layout->lineAt(wanted - seen - 1);
            return block.position() + line.textStart() + line.textLength();
        }
        seen += layout->lineCount();
    }
    return -1;
}

} // namespace

// Two lines never need more markup than this; the rest of a long
// description never reaches the layout.
constexpr int kSubtitleMaxHtmlChars = 4000;

CourseSubtitle::CourseSubtitle(const QString& html, QWidget* parent)
    : HtmlView(parent), m_html(ServiceText::clamp(html, kSubtitleMaxHtmlChars))
{
    setObjectName(QStringLiteral("courseSubtitle"));
    setBaseTextSize(14);
    document()->setDocumentMargin(0);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFragment(m_html);
    clamp();
}

CourseSubtitle::~CourseSubtitle() = default;

int CourseSubtitle::shownLines() const
{
    return lineCount(document());
}

void CourseSubtitle::resizeEvent(QResizeEvent* event)
{
    HtmlView::resizeEvent(event);
    clamp();
}

void CourseSubtitle::clamp()
{
    const int width = viewport()->width();
    if (width <= 0 || width == m_clampedWidth)
        return;
    m_clampedWidth = width;
    // Starts again from the whole fragment: a wider view may show more of it.
    setHtml(sanitise(m_html));
    document()->setTextWidth(width);
    m_elided = false;
    const int cut = endOfLine(document(), kMaxLines);
    if (cut < 0 || lineCount(document()) <= kMaxLines)
        return;
    m_elided = true;
    QTextCursor cursor(document());
    cursor.setPosition(cut);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(QStringLiteral("\u2026"));
    // The ellipsis may push the second line over: take characters off before it.
    while (lineCount(document()) > kMaxLines) {
        QTextCursor before(document());
        before.movePosition(QTextCursor::End);
        before.movePosition(QTextCursor::Left);
        if (before.position() == 0)
            break;
        before.deletePreviousChar();
    }
}
