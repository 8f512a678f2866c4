#pragma once

#include <QWidget>

class BusyIndicator;
class MenueProveder;
class PdfDocumentView;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class StudyMateralsProveder;
namespace ReadingListKit {
class FilterHeader;
}

// "Notes" in the desktop shell: the study materials as cards with a filter,
// and a chosen material's document in place of the list, with its search.
class StudyMateralsDesktopPage final : public QWidget
{
    Q_OBJECT
public:
    StudyMateralsDesktopPage(StudyMateralsProveder& materials, MenueProveder& menu, QWidget* parent = nullptr);
    ~StudyMateralsDesktopPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildCards();

    StudyMateralsProveder& m_materials;
    MenueProveder& m_menu;
    QStackedLayout* m_stack;
    BusyIndicator* m_busy;
    PdfDocumentView* m_document;
    QScrollArea* m_listScroll;
    ReadingListKit::FilterHeader* m_header;
    QWidget* m_cards;
    QVBoxLayout* m_cardRows;
    QString m_shownUrl;
    int m_builtWidth = -1;
};
