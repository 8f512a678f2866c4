#pragma once

#include <QProxyStyle>

// The app's look for what the widget style draws: thin scroll bars without
// arrows, a grey rounded handle on a clear track, on every scroll area of
// every window, and scroll areas that let the page behind them show instead
// of a panel of the window's grey, and check boxes drawn as a rounded box
// that takes the widget's highlight colour, with a white tick, when ticked. Installed once on the application with
// the app's font family.
class AppStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    AppStyle();
    ~AppStyle() override;

    // Sets the style and the bundled family as the application's font (at the
    // size the platform gives), so no widget shows a system font.
    static void install();
    // Does once what the first page or dialog that shows text would do: loads
    // the font of every text style at the weights the pages use and sets the
    // style sheet machinery up. The splash runs it while it stands, so the
    // first dialog over a page opens in one short pass.
    static void prepareFirstUse();

    // How thick a scroll bar is.
    static constexpr int kScrollBarExtent = 8;

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    bool eventFilter(QObject* watched, QEvent* event) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
