#pragma once

#include <QList>
#include <QWidget>

#include "Model/StudyMaterialsModel.h"

class BusyIndicator;
class HomeScreenProvider;
class Navigator;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class StudyMateralsProveder;
namespace ReadingListKit {
class FilterHeader;
}

// "Study Materials", the mobile notes page: the materials as cards with a
// filter; a card opens its document on a PDF page of its own.
class StudyMateralsPage final : public QWidget
{
    Q_OBJECT
public:
    StudyMateralsPage(StudyMateralsProveder& materials, HomeScreenProvider& home, Navigator* navigator,
                      QWidget* parent = nullptr);
    ~StudyMateralsPage() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QWidget* cardRows(const QList<StudyMaterialsModel::Data>& shown);

    StudyMateralsProveder& m_materials;
    HomeScreenProvider& m_home;
    Navigator* m_navigator;
    ReadingListKit::FilterHeader* m_header;
    QStackedLayout* m_stack;
    BusyIndicator* m_busy;
    QScrollArea* m_scroll;
    QWidget* m_items;
    QVBoxLayout* m_itemsLayout;
};
