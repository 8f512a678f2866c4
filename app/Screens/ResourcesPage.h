#pragma once

#include <QWidget>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;
class ResourcesController;
namespace ReadingListKit {
class FilterHeader;
}

// "Downloads": the resources as a grid of tiles in the desktop shell, or as a
// list of cards on a full mobile page; a tap hands the file to the system.
class ResourcesPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ResourcesPage(QWidget* parent = nullptr);
    ~ResourcesPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    ResourcesController& m_resources;
    bool m_desktop;
    ReadingListKit::FilterHeader* m_header;
    QScrollArea* m_scroll;
    QWidget* m_items;
    QVBoxLayout* m_itemsLayout;
    int m_builtWidth = -1;
};
