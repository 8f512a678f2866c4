#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

#include <utility>

class LazyRowList;
class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QPushButton;
class QWheelEvent;

// A scrollable row of section tabs, each the section's name and a small
// picture. On the desktop the highlight is the tab bar's own: it starts at the
// first tab and moves only on taps. On the mobile form the screen sets it to
// the section shown. From the keyboard the strip is one Tab stop with the
// focus ring on one tab (the highlighted one as the strip takes the focus):
// the arrows, Home and End move the ring from tab to tab, scrolling it into
// view, and Enter or Space tap that tab.
class SectionTabs final : public QScrollArea
{
    Q_OBJECT
public:
    enum class Form {
        Desktop,
        Mobile,
    };

    SectionTabs(Form form, const QString& pictureAsset, QWidget* parent = nullptr);
    ~SectionTabs() override;

    // Rebuilds the tabs only when the names changed.
    void setNames(const QStringList& names);
    const QStringList& names() const { return m_names; }
    void setHighlighted(int index);
    int highlighted() const { return m_highlighted; }
    // The tab of that section while it is made (in or near view), else nullptr.
    QPushButton* tab(int index) const;
    // The tab that Enter or Space would tap.
    int keyed() const { return m_keyed; }
    // The arrows at the strip's ends, shown while tabs lie beyond that end;
    // a tap brings the next tab that way in whole.
    QAbstractButton* moreBefore() const { return m_before; }
    QAbstractButton* moreAfter() const { return m_after; }
    // Whether any of the tab is drawn: a tab is drawn whole, between the
    // arrows, or not at all.
    bool isTabDrawn(int index) const;
    // The part of the viewport between the arrows that show, in its coordinates.
    QRect clearBand() const;

Q_SIGNALS:
    void tabTapped(int index);

protected:
    // Names that do not fit scroll by the wheel (either direction), not only
    // by the thin scroll bar.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tabs made, in their order, with their indexes.
    QList<std::pair<int, QPushButton*>> madeTabs() const;
    // Sets the list's rows from the names, at the strip's width.
    void makeTabs();
    // Makes the tab of section index (the list's factory), styled and fitted.
    QWidget* makeTab(int index, QWidget* parent);
    void styleTab(QPushButton* tab, bool on) const;
    // The style sheet of the tabs, on the row that holds them.
    QString tabSheet() const;
    // Shortens a name wider than the strip to fit it; the full name stays in the tooltip.
    void fitName(QPushButton* tab) const;
    int tabSpacing() const { return m_form == Form::Desktop ? 6 : 14; }
    // The width a tab may take: the strip's, less the arrows among other tabs.
    int roomForTab() const;
    // The tabs made are made again: their look or width changed.
    void remakeTabs();
    // A tap on the tab of section index.
    void tapTab(int index);
    // Brings the highlighted tab (the keyed one while the strip has the
    // focus) into view once the strip is laid out.
    void keepHighlightInView();
    void bringIntoView(int index);
    // Puts the focus ring's part on the keyed tab, as far as the strip shows it.
    void ringKeyed();
    // Shows each end's arrow while tabs lie beyond it, over the strip's edge.
    void placeArrows();
    // Hides the tabs that the band between the arrows does not hold whole.
    void showWholeTabsOnly();
    // An arrow's tap: scrolls that way by about a page, up to the next tab.
    void turnPage(int direction);

    Form m_form;
    QString m_picture;
    QStringList m_names;
    LazyRowList* m_list;
    int m_room = -1;
    // Names set while the strip was hidden: their tabs are made as it shows.
    bool m_tabsPending = false;
    int m_highlighted = 0;
    int m_keyed = 0;
    QAbstractButton* m_before = nullptr;
    QAbstractButton* m_after = nullptr;
};
