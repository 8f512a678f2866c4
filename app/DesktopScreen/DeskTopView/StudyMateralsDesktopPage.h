#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class BusyIndicator;
class LazyRowList;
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
    // Gives the focus, with the ring, to the card at index of the cards
    // shown, made and scrolled to if need be.
    void focusCard(int index);

    StudyMateralsProveder& m_materials;
    MenueProveder& m_menu;
    QStackedLayout* m_stack;
    BusyIndicator* m_busy;
    PdfDocumentView* m_document;
    QScrollArea* m_listScroll;
    ReadingListKit::FilterHeader* m_header;
    QWidget* m_cards;
    QVBoxLayout* m_cardRows;
    QPointer<LazyRowList> m_rows;
    int m_perRow = 1;
    // The card (its place among those shown) whose note the keys opened:
    // the note's back arrow has the keys, and back on the list that card
    // has them again.
    std::optional<int> m_keysOpener;
    QString m_shownUrl;
    int m_builtWidth = -1;
};
