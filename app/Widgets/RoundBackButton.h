#pragma once

#include <QAbstractButton>

class QStyleOptionButton;

// The round back button of the pages, in the look of the place it sits on.
class RoundBackButton final : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look {
        // White with a thin border at the left of a desktop page's header:
        // 42 pixels, the arrow in the header's navy.
        Outlined,
        // A faint navy disc of 40 pixels that deepens under the pointer.
        Tinted,
        // The 48-pixel arrow of a mobile app bar, shaded only when pressed or focused.
        Bare,
        // A white arrow in a 30-pixel translucent black disc, over a picture.
        OnPicture,
        // White with a grey ring and a violet arrow, 38 pixels, on a desktop pane.
        Pane,
        // A translucent white disc with a white arrow, 38 pixels, on a coloured app bar.
        OnBar,
        // A soft grey disc of 40 pixels with the navy arrow, on an analysis page.
        Soft,
        // A faint black disc with a white arrow on the review's purple header:
        // 38 pixels on the desktop, 34 on the phone.
        OnReview,
        OnReviewSmall,
        // A faint white disc of 38 pixels with a white arrow, on My Prep's purple bar.
        OnPrepBar,
        // White with a grey ring and the navy arrow, 40 pixels, on a test's
        // analysis; the ring is the style sheet's, like the framed buttons beside it.
        Ringed,
        // The flat arrow of a slim bar: drawn and sized by the style as a flat
        // push button with a 22-pixel arrow, in the app's violet.
        Flat,
        // A black 26-pixel arrow on no disc, 40 pixels, at the head of the
        // review's explanation panel.
        Clear,
        // White with a grey ring and a black arrow, 40 pixels, on My Prep's
        // desktop pages.
        Framed,
        // A navy disc of 36 pixels with a white arrow, at the head of the
        // Learn page's sub-screens.
        Filled,
        // A light grey disc of 40 pixels with the player's black back arrow,
        // in the header of the desktop lecture video dialog.
        OnVideoDialog,
        // A translucent black disc of 36 pixels with the player's white back
        // arrow, over the lecture video's panel.
        OnVideoPanel,
        // The style's own 34-pixel push button with a text "←", framed as a
        // dialog's default button: the dialog closes on Enter through it.
        DialogDefault,
    };

    explicit RoundBackButton(QWidget* parent = nullptr);
    RoundBackButton(Look look, QWidget* parent);
    ~RoundBackButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How the style draws the looks it draws as push buttons.
    QStyleOptionButton pushOption() const;

    Look m_look;
};
