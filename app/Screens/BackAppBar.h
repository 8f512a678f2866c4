#pragma once

#include <QWidget>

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

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* m_back;
};
