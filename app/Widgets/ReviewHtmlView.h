#pragma once

#include <QTextEdit>

// A read-only view of an HTML fragment from the service (a question, a
// passage, an option, a solution). Style and script elements and linked
// style sheets are dropped, no resource is ever loaded (no local file, no
// network address), and links are shown but never opened. The view is as
// tall as its text at its width, for use inside a scrolling page.
class ReviewHtmlView final : public QTextEdit
{
    Q_OBJECT
public:
    explicit ReviewHtmlView(QWidget* parent = nullptr);
    ~ReviewHtmlView() override;

    // Shows html after sanitize(); the base look is the widget's font and
    // text colour.
    void setFragment(const QString& html);

    // The fragment without style, script, link, meta and base elements.
    static QString sanitize(const QString& html);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void fitHeight();
};
