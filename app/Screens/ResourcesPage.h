#pragma once

#include <QWidget>

class LazyRowList;
class MenueProveder;
class Navigator;
class QScrollArea;
class QVBoxLayout;
class ResourcesController;
namespace ReadingListKit {
class FilterHeader;
}

// "Downloads": the resources as a grid of tiles in the desktop shell, or as a
// list of cards on a full mobile page; a tap hands the file to the system.
// The filter shows exactly the matching resources; rows are made as they
// come into view.
class ResourcesPage final : public QWidget
{
    Q_OBJECT
public:
    ResourcesPage(ResourcesController& resources, MenueProveder& menu, Navigator* navigator,
                  QWidget* parent = nullptr);
    ~ResourcesPage() override;

    // The tiles or cards made now (those in view and near it).
    int shownCount() const;
    ReadingListKit::FilterHeader* header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    ResourcesController& m_resources;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    bool m_desktop;
    ReadingListKit::FilterHeader* m_header;
    QScrollArea* m_scroll;
    QWidget* m_items;
    QVBoxLayout* m_itemsLayout;
    LazyRowList* m_rows = nullptr;
    int m_builtWidth = -1;
};
