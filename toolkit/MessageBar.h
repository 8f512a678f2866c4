#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <deque>

class QFont;
class QLabel;
class QWidget;
class Timer;

// The message bar (the toolkit's snack bar): a transient bar across the
// bottom of a window that shows one message at a time for a while; messages
// that come meanwhile wait their turn. While a modal dialog covers the
// window the bar shows at the bottom of that dialog, so that it stays seen.
// The bar never takes a click meant for a control under it: clicks pass
// through to whatever it lies over (only a dialog's backdrop under it does
// not take them, so a click on the bar never closes the dialog).
// A message says something or nothing shows: an empty or blank text is not
// shown. A text longer than a few lines is cut to them, ending in "…".
class MessageBar final : public QObject
{
    Q_OBJECT
public:
    enum class Style {
        Info,    // black text on 0xFFB6D6F1, the app's message bar
        Success, // the toolkit's default text colour on green
        Failure, // the toolkit's default text colour on red
        Plain,   // the toolkit's default bar: white text on dark grey
        Slate,   // black text on 0xFF2A4255
    };

    // A widget of the window with this property set to true (the part that
    // holds the pages, beside a menu) has the bar across it alone.
    static constexpr const char* kAreaProperty = "messageBarArea";
    // A widget of the window with this property set to true (the mobile tab
    // bar) is kept clear while it shows: the bar stands on top of it.
    static constexpr const char* kKeepClearProperty = "messageBarKeepClear";

    // The toolkit's default time for a message.
    static constexpr std::chrono::milliseconds kDefaultDuration{4000};
    // A message that stays until withdrawn; other messages show meanwhile
    // and it comes back after them.
    static constexpr std::chrono::milliseconds kUntilWithdrawn{0};

    // A message's time runs on the app's tick source (tests advance it).
    explicit MessageBar(QWidget* host);
    ~MessageBar() override;

    // The most lines a message takes; the rest of a longer one is cut.
    static constexpr int kMaxLines = 3;

    // Shows text now, or after the messages before it; a blank text is not shown.
    // A message with a key takes the place of the one with the same key,
    // shown or waiting, so a repeated failure never stacks up bars.
    void show(const QString& text, Style style = Style::Info,
              std::chrono::milliseconds duration = kDefaultDuration, const QString& key = QString());
    // Takes the message of key away, shown or waiting.
    void withdraw(const QString& key);
    // Hides the current message and shows the next one, if any.
    void dismiss();
    // Hides everything, waiting messages included.
    void clear();

    bool isShowing() const;
    QString currentText() const;
    Style currentStyle() const;
    int waiting() const { return int(m_queue.size()); }
    // The bar's widget while a message shows (for tests and screenshots).
    QWidget* barWidget() const;

    static QColor background(Style style);
    static QColor textColor(Style style);
    // text as the bar shows it in width pixels of font: whole when it fits in
    // kMaxLines lines, else those lines with the last ending in "…".
    static QString fittedText(const QString& text, const QFont& font, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Message
    {
        QString text;
        Style style;
        std::chrono::milliseconds duration;
        QString key;
    };

    void showNext();
    void showCurrent();
    // Clicks on the container's own background under the bar.
    bool underBar(QEvent* event) const;
    void place();
    // Follows the widgets kept clear while a message shows (one may come or go under it).
    void watchKeptClear(bool watch);
    QWidget* container() const;
    void moveTo(QWidget* container);

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_bar;
    QLabel* m_label = nullptr;
    Timer* m_timer;
    std::deque<Message> m_queue;
    bool m_showing = false;
    bool m_watching = false;
    Message m_current{};
};
