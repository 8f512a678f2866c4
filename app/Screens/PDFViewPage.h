#pragma once

#include <QWidget>

class Navigator;
class PdfDocumentView;
class ElidedLabel;
class QToolButton;

// A full page with one PDF from the media storage and the in-document
// search in its app bar (the mobile form's document reader).
class PDFViewPage final : public QWidget
{
    Q_OBJECT
public:
    PDFViewPage(Navigator* navigator, const QString& url, const QString& title, QWidget* parent = nullptr);
    ~PDFViewPage() override;

    const QString& url() const { return m_url; }
    const QString& title() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshBar();

    Navigator* m_navigator;
    QString m_url;
    QString m_title;
    PdfDocumentView* m_document;
    ElidedLabel* m_caption;
    QToolButton* m_close;
    QToolButton* m_up;
    QToolButton* m_down;
};
