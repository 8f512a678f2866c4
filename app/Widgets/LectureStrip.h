#pragma once

#include <QFuture>

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "Model/DemoVideoModel.h"
#include "Model/LiveLectureModel.h"
#include "Widgets/HomeActions.h"
#include "Widgets/LazyRowList.h"

class QStackedLayout;
class QPushButton;
class QScrollArea;
class TickAnimation;

// A horizontal strip of lecture cards with a row of page dots under it. A
// page is 810 pixels of offset; the stored page follows the scrolling and a
// dot tap scrolls to its page over 300 ms on the tick source. Today's cards
// JOIN and the demo cards PLAY with the objects the strip was given. Cards
// and dots are made only as they come into view, so thousands of lectures
// cost what a screenful does; the dots scroll with the page on show.
class LectureStrip final : public QWidget
{
    Q_OBJECT
public:
    LectureStrip(const HomeActions::JoinStates& states, bool scrollBar, QWidget* parent = nullptr);
    ~LectureStrip() override;

    // A card: the exam name line (empty for none), the title, the date line
    // and the button ("JOIN" or "PLAY") with its action. Made in parent when
    // given (a strip's factory passes the place the card will stand).
    static QWidget* card(const QString& examName, const QString& title, const QString& dateLine,
                         const QString& buttonText, std::function<void()> onTap, QWidget* parent = nullptr);
    // The same card for an action that ends later (JOIN): its button gives
    // way to a spinner until the future the tap returns has finished, and
    // takes no tap meanwhile.
    static QWidget* busyCard(const QString& examName, const QString& title, const QString& dateLine,
                             const QString& buttonText, std::function<QFuture<void>()> onTap,
                             QWidget* parent = nullptr);

    // The home pages' lecture sections: stack shows its spinner (0) while the
    // lectures load, its empty state (1) without any, else this strip (2), and
    // when the load failed its failure state (3, a LoadFailurePanel). The
    // strip keeps its place while the same lectures are shown.
    void showToday(QStackedLayout* stack, bool desktop, QObject* context);
    void showDemos(QStackedLayout* stack, bool desktop);
    // Forgets the lectures shown, so the next show starts the strip over.
    void forgetShown();

    // The page marks as 30 x 5 bars (black for the page on show, light grey
    // for the others) instead of dots.
    void setBarIndicator(bool bars);

    // Replaces the cards, count of them made by factory as they come into
    // view; the strip starts again at offset 0, page 0.
    void setCards(int count, LazyRowList::Factory factory, int cardWidth = 241);
    int cardCount() const { return m_cards; }
    int page() const { return m_page; }
    int dotCount() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    // The cards made so far (those in view and near it), in strip order.
    QList<QWidget*> cardsMade() const { return m_cardRow->rowsMade(); }
    // The dot tap: stores the page and scrolls to it.
    void showPage(int page);

Q_SIGNALS:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrolled(int offset);
    void rebuildDots();
    // Moves the mark to the page on show, keeping the dots made.
    void markPage();
    void centreDot();
    void fitDots();

    const HomeActions::JoinStates m_states;
    QScrollArea* m_scroll;
    LazyRowList* m_cardRow;
    QScrollArea* m_dotScroll;
    LazyRowList* m_dots;
    TickAnimation* m_animation;
    bool m_bars = false;
    bool m_dotsMade = false;
    int m_cards = 0;
    int m_page = 0;
    // The lectures the cards were made from (shared with the state object's
    // list while it is the same list).
    enum class Shows { Nothing, Today, Demos };
    Shows m_shows = Shows::Nothing;
    QList<LiveLectureModel::Data> m_today;
    QList<DemoVideo> m_demos;
};
