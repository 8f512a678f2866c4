#pragma once

#include <QLabel>

#include <memory>

class QTextDocument;

// An HTML fragment from the service shown as rich text: style and script
// blocks removed, no local resources, links not opened.
class HtmlFragmentLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit HtmlFragmentLabel(const QString& html, QWidget* parent = nullptr);
    ~HtmlFragmentLabel() override;

    static QString sanitized(const QString& html);

    // At most this many lines of the text show, whatever their sizes; when
    // more follow, the last line shown ends in an ellipsis. 0 shows all.
    void setMaximumLines(int lines);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit
    {
        int height = 0;   // of the lines shown
        int lines = 0;    // shown
        bool cut = false; // lines left out
    };
    // The text laid out at width (of the contents) and the lines that fit.
    Fit fit(int width) const;
    QTextDocument& document(int width) const;

    int m_maximumLines = 0;
    mutable std::unique_ptr<QTextDocument> m_document;
    mutable int m_documentWidth = -1;
};
