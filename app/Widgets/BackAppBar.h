#pragma once

#include <QWidget>

class Navigator;
class QAbstractButton;

// The app bar of a pushed page: a back arrow at the leading edge and the
// page's title. The arrow asks to close the page.
class BackAppBar final : public QWidget
{
    Q_OBJECT
public:
    explicit BackAppBar(const QString& title, QWidget* parent = nullptr);
    ~BackAppBar() override;

    QAbstractButton* backButton() const { return m_back; }

    // The usual back of a pushed page: the arrow closes the page through the
    // navigator. Pages that go elsewhere listen to backRequested instead.
    void popPageOnBack(Navigator* navigator);

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* m_back;
};
