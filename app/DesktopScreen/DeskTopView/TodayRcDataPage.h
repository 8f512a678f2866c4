#pragma once

#include <QWidget>

class BusyIndicator;
class HomeScreenProvider;
class MenueProveder;
class PdfDocumentView;
class QStackedLayout;

// Today's reading sheet in the desktop shell, with the in-document search.
class TodayRcDataPage final : public QWidget
{
    Q_OBJECT
public:
    TodayRcDataPage(HomeScreenProvider& home, MenueProveder& menu, QWidget* parent = nullptr);
    ~TodayRcDataPage() override;

private:
    void refresh();

    HomeScreenProvider& m_home;
    MenueProveder& m_menu;
    QStackedLayout* m_stack;
    BusyIndicator* m_busy;
    PdfDocumentView* m_document;
    QString m_shownFile;
    bool m_opened = false;
};
