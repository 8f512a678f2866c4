// Draws the app's own pictures that are plain shapes and lettering (icons,
// badges, the small logo, the two lecture dialog pictures) into PNG files:
//   draw_artwork <assets folder>
// The PNGs are kept in assets/images; run this again after changing a picture.
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

const QColor kTeal(0x1E, 0xB3, 0xBF);
const QColor kNavy(0x23, 0x36, 0x68);
const QColor kOrange(0xF7, 0x93, 0x1E);
const QColor kCard(0xF0, 0xF4, 0xFA);

// Set by main once the fonts are loaded; poppins() reads it, so no lettering may be drawn before
// that.
QString g_family;

QFont poppins(qreal pixels, int weight)
{
    QFont font(g_family);
    // The size is in pixels, not points, so the lettering does not depend on a screen's
    // resolution. Fractions are rounded to whole pixels.
    font.setPixelSize(qRound(pixels));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPen roundPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws one picture on a transparent canvas of the given size and writes it as a PNG into the
// images folder, which must already exist. A failed write is reported on stderr and returned as
// false, leaving the caller to go on with the others.
bool save(const QString& folder, const QString& name, QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so whatever the drawing leaves uncovered has to be
    // cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    draw(painter);
    // Ends the painting before the image is written.
    painter.end();
    const QString file = folder + QStringLiteral("/images/") + name;
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(name), size.width(), size.height());
    return true;
}

// The small logo of the mobile header: the white tile with the teal V, then
// "antrel" in white, for the navy band.
void logo6(QPainter& p)
{
    const QRectF tile(2, 2, 48, 48);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(tile, 11, 11);
    QPainterPath v;
    // The letter is symmetrical about x = 26, the middle of the tile (2 to 50): 12 mirrors 40 and
    // 21 mirrors 31.
    v.moveTo(12, 12);
    v.lineTo(21, 12);
    v.lineTo(26, 31);
    v.lineTo(31, 12);
    v.lineTo(40, 12);
    v.lineTo(31, 41);
    v.lineTo(21, 41);
    v.closeSubpath();
    p.setBrush(kTeal);
    p.drawPath(v);
    const QFont font = poppins(40, QFont::Bold);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString word = QStringLiteral("antrel");
    p.drawText(QRectF(58, -4, 200, 56), Qt::AlignLeft | Qt::AlignVCenter, word);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    // The dot follows the measured width of the word. Its centre lies 8 px after the word and its
    // radius is 5, which leaves a gap of 3 px. Measuring with any other font than the one drawn
    // would misplace it.
    p.drawEllipse(QPointF(58 + QFontMetricsF(font).horizontalAdvance(word) + 8, 41), 5, 5);
}

// Notes: a sheet with a folded corner, lines of text and a pencil (white).
void notes(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 6));
    p.setBrush(Qt::NoBrush);
    QPainterPath sheet;
    // The outline is left open between (58, 14) and (68, 60): the pencil fills the upper right
    // corner.
    sheet.moveTo(58, 14);
    sheet.lineTo(22, 14);
    sheet.quadTo(16, 14, 16, 20);
    sheet.lineTo(16, 78);
    sheet.quadTo(16, 84, 22, 84);
    sheet.lineTo(62, 84);
    sheet.quadTo(68, 84, 68, 78);
    sheet.lineTo(68, 60);
    p.drawPath(sheet);
    for (int y : {32, 46, 60})
        p.drawLine(QPointF(28, y), QPointF(y == 60 ? 44 : 52, y));
    // The pencil, leaning over the sheet's corner.
    p.save();
    // From here the pencil is drawn upright around its own origin, then turned by 45 degrees about
    // (66, 44). Its point at (0, 26) ends up near (48, 62), at the lower left.
    p.translate(66, 44);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-7, -34, 14, 44), 3, 3);
    QPainterPath tip;
    // The shaft ends at y = 10 and the point begins at 13, so a gap of 3 units sets the two apart.
    tip.moveTo(-7, 13);
    tip.lineTo(7, 13);
    tip.lineTo(0, 26);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

// Downloads: an arrow into an open tray (white).
void downloads(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 8));
    p.setBrush(Qt::NoBrush);
    // The shaft stops at 58, just short of the head's corner at 60; the round cap of the 8 px pen
    // closes the difference.
    p.drawLine(QPointF(48, 12), QPointF(48, 58));
    QPainterPath head;
    head.moveTo(30, 42);
    head.lineTo(48, 60);
    head.lineTo(66, 42);
    p.drawPath(head);
    QPainterPath tray;
    tray.moveTo(14, 60);
    tray.lineTo(14, 76);
    tray.quadTo(14, 84, 22, 84);
    tray.lineTo(74, 84);
    tray.quadTo(82, 84, 82, 76);
    tray.lineTo(82, 60);
    p.drawPath(tray);
}

// Skipped questions: a curved arrow jumping over a bar (orange).
void skipArrow(QPainter& p)
{
    p.setPen(roundPen(kOrange, 8));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(14, 60);
    // Halfway along, the curve passes (44.5, 27.25), high above the bar at y = 80. It ends at (78,
    // 50), close enough to the head's corner at (79, 54) for the thick strokes to merge.
    arc.cubicTo(18, 20, 70, 16, 78, 50);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(60, 46);
    head.lineTo(79, 54);
    head.lineTo(86, 34);
    p.drawPath(head);
    p.drawLine(QPointF(34, 80), QPointF(62, 80));
}

// Quantitative: the four operators on a rounded tile (white).
void sectionQuant(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    // The tile runs from 10 to 86 and is split at 48, so its quarters are centred on 29 and 67;
    // each operator is placed around one of these centres.
    p.drawRoundedRect(QRectF(10, 10, 76, 76), 14, 14);
    // Round caps add 3.5 px at each end, so the dividing lines from 14 to 82 reach the tile's
    // outline without sticking out.
    p.drawLine(QPointF(48, 14), QPointF(48, 82));
    p.drawLine(QPointF(14, 48), QPointF(82, 48));
    p.setPen(roundPen(Qt::white, 6));
    p.drawLine(QPointF(29, 20), QPointF(29, 38)); // plus
    p.drawLine(QPointF(20, 29), QPointF(38, 29));
    p.drawLine(QPointF(58, 29), QPointF(76, 29)); // minus
    p.drawLine(QPointF(22, 60), QPointF(36, 74)); // times
    p.drawLine(QPointF(36, 60), QPointF(22, 74));
    p.drawLine(QPointF(58, 67), QPointF(76, 67)); // divide
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(67, 58), 3.5, 3.5);
    p.drawEllipse(QPointF(67, 76), 3.5, 3.5);
}

// Verbal: an open book (white).
void sectionVerbal(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    // The two pages share the spine at x = 48 and mirror each other: the x values of matching
    // points add up to 96, as 12 and 84 do. Changing one page means changing the other.
    QPainterPath left;
    left.moveTo(48, 26);
    left.cubicTo(38, 18, 24, 18, 12, 22);
    left.lineTo(12, 76);
    left.cubicTo(24, 72, 38, 72, 48, 80);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(48, 26);
    right.cubicTo(58, 18, 72, 18, 84, 22);
    right.lineTo(84, 76);
    right.cubicTo(72, 72, 58, 72, 48, 80);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(roundPen(Qt::white, 4));
    for (int y : {36, 48, 60}) {
        // The end nearer the spine lies 1 px lower, so the lines of text slope slightly with the
        // pages.
        p.drawLine(QPointF(22, y), QPointF(38, y + 1));
        p.drawLine(QPointF(58, y + 1), QPointF(74, y));
    }
}

// Data interpretation: columns over a base line with a rising trend (white).
void sectionData(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Top and height add up to 80 for each column (56 + 24, 42 + 38, 28 + 52), so all three stand
    // level. The base line at 86, drawn 6 thick, begins at 83 and leaves a gap of 3.
    p.drawRoundedRect(QRectF(16, 56, 14, 24), 3, 3);
    p.drawRoundedRect(QRectF(41, 42, 14, 38), 3, 3);
    p.drawRoundedRect(QRectF(66, 28, 14, 52), 3, 3);
    p.setPen(roundPen(Qt::white, 6));
    p.drawLine(QPointF(10, 86), QPointF(86, 86));
    QPainterPath trend;
    trend.moveTo(14, 40);
    trend.lineTo(38, 26);
    trend.lineTo(54, 32);
    trend.lineTo(80, 12);
    // Without this the white brush would fill the area between the trend line and a straight line
    // joining its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
}

// Logical reasoning: two joined puzzle pieces drawn as outline (white).
void sectionLogic(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    // Three nodes of a decision tree.
    p.drawEllipse(QPointF(48, 20), 10, 10);
    // The lower nodes are centred at 22 and 74, both 26 from the top node's 48; the bar at y = 50
    // runs between the same two x values.
    p.drawEllipse(QPointF(22, 74), 10, 10);
    p.drawEllipse(QPointF(74, 74), 10, 10);
    // The stems start at the rims of the nodes (20 + 10 = 30 and 74 - 10 = 64). The bar, 7 thick,
    // covers 46.5 to 53.5, and the stems' caps run into it.
    p.drawLine(QPointF(48, 30), QPointF(48, 46));
    p.drawLine(QPointF(22, 64), QPointF(22, 52));
    p.drawLine(QPointF(74, 64), QPointF(74, 52));
    p.drawLine(QPointF(22, 50), QPointF(74, 50));
}

// General awareness: a globe (white).
void sectionGlobe(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 6));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(48, 48);
    p.drawEllipse(centre, 36, 36);
    // The same height as the globe but only 15 wide to each side: this ellipse reads as a pair of
    // meridians.
    p.drawEllipse(centre, 15, 36);
    p.drawLine(QPointF(12, 48), QPointF(84, 48));
    QPainterPath upper;
    upper.moveTo(19, 30);
    // The control point at 38 pulls the middle of the curve down to 34, so it bends towards the
    // equator. Its ends at 19 and 77 lie about 2 px inside the circle there, covered by the rim's
    // stroke.
    upper.quadTo(48, 38, 77, 30);
    p.drawPath(upper);
    QPainterPath lower;
    lower.moveTo(19, 66);
    lower.quadTo(48, 58, 77, 66);
    p.drawPath(lower);
}

// Any other section: a light bulb (white).
void sectionBulb(QPainter& p)
{
    p.setPen(roundPen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    QPainterPath bulb;
    // The glass is mirrored about x = 48, with a neck from 36 to 60; the two shorter bars beneath
    // it form the socket.
    bulb.moveTo(36, 66);
    bulb.cubicTo(36, 56, 20, 50, 20, 36);
    bulb.cubicTo(20, 20, 33, 10, 48, 10);
    bulb.cubicTo(63, 10, 76, 20, 76, 36);
    bulb.cubicTo(76, 50, 60, 56, 60, 66);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.drawLine(QPointF(38, 76), QPointF(58, 76));
    p.drawLine(QPointF(42, 86), QPointF(54, 86));
    p.setPen(roundPen(Qt::white, 5));
    QPainterPath filament;
    filament.moveTo(40, 44);
    filament.lineTo(48, 52);
    filament.lineTo(56, 44);
    p.drawPath(filament);
}

// A topic: stacked layers (navy, teal on top), small enough for a 20 px badge.
void topicBadge(QPainter& p)
{
    // Draws one diamond, 64 wide and 32 high, with its top corner at y. The white outline keeps
    // overlapping layers apart.
    auto layer = [&p](qreal y, const QColor& colour) {
        QPainterPath diamond;
        diamond.moveTo(40, y);
        diamond.lineTo(72, y + 16);
        diamond.lineTo(40, y + 32);
        diamond.lineTo(8, y + 16);
        diamond.closeSubpath();
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        p.drawPath(diamond);
    };
    // Painted from the bottom up, since each layer covers part of the one before. Only the teal
    // one stays whole; the lowest ends at 38 + 32 = 70 on a canvas 80 high.
    layer(38, kNavy);
    layer(26, QColor(0x3D, 0x55, 0x94));
    layer(12, kTeal);
}

// A test: a clipboard with a tick (navy board, teal tick), for a light circle.
void testIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    // Board, paper, clip and tick are painted in this order, each over the last. The paper leaves
    // 8 px of board at the sides and at the bottom.
    p.drawRoundedRect(QRectF(16, 14, 64, 76), 10, 10);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(24, 24, 48, 58), 5, 5);
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(34, 6, 28, 16), 6, 6);
    p.setPen(roundPen(kTeal, 8));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(34, 54);
    tick.lineTo(44, 64);
    tick.lineTo(62, 42);
    p.drawPath(tick);
}

// A letter badge of the A/B/C cards: a ring and a disc with the letter in the
// app's typeface, on the card's colour.
void abcBadge(QPainter& p, const QString& letter, const QColor& colour)
{
    // Covers the whole canvas, so this picture has no transparent background, unlike the icons.
    p.fillRect(QRectF(0, 0, 360, 200), kCard);
    const QPointF centre(180, 100);
    QColor ring = colour;
    // An alpha of 70 out of 255 lets the card show through. The solid disc of radius 80 then hides
    // all but the outer 10 px of the ring.
    ring.setAlpha(70);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, 90, 90);
    p.setBrush(colour);
    p.drawEllipse(centre, 80, 80);
    p.setPen(Qt::white);
    p.setFont(poppins(96, QFont::Bold));
    p.drawText(QRectF(100, 20, 160, 170), Qt::AlignCenter, letter);
}

// "Hold on..": a raised hand in front of the advanced test's sheet.
void holdOn(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xF6, 0xF7));
    p.drawEllipse(QPointF(160, 140), 130, 130);
    // The sheet of the advanced test, locked.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xD5, 0xDC, 0xE8), 3));
    p.drawRoundedRect(QRectF(150, 50, 110, 150), 12, 12);
    p.setPen(roundPen(QColor(0xC8, 0xCE, 0xDA), 8));
    for (int y : {86, 110, 134})
        p.drawLine(QPointF(172, y), QPointF(238, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(214, 166, 56, 44), 8, 8);
    p.setPen(roundPen(kNavy, 8));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree: from 0, 180 * 16 draws the upper half of the oval.
    // It ends at y = 164, and the 8 px pen carries it into the lock's body at 166.
    p.drawArc(QRectF(224, 142, 36, 44), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(242, 184), 6, 6);
    // The raised hand.
    const QColor skin(0xF4, 0xB3, 0x8A);
    p.setBrush(skin);
    p.setPen(QPen(QColor(0xD9, 0x8E, 0x66), 3));
    QPainterPath hand;
    // Palm, fingers and thumb are joined into one path before drawing, so the pen follows the
    // outer edge of the hand and leaves no lines where the parts overlap.
    hand.addRoundedRect(QRectF(64, 120, 84, 92), 30, 30);
    for (int i = 0; i < 4; ++i) {
        QPainterPath finger;
        // Fingers are 18 wide at steps of 20. The two in the middle begin at y = 66, the outer two
        // 14 px lower at 80.
        finger.addRoundedRect(QRectF(66 + i * 20, 66 + (i == 0 || i == 3 ? 14 : 0), 18, 80), 9, 9);
        hand = hand.united(finger);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(134, 140, 20, 52), 10, 10);
    p.drawPath(hand.united(thumb));
    // The gaps between the fingers.
    p.setPen(roundPen(QColor(0xD9, 0x8E, 0x66), 3));
    // The lines run at x = 85, 105 and 125, in the middle of the 2 px gaps, and continue 10 px
    // into the palm, which begins at y = 120.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(65 + i * 20, 90), QPointF(65 + i * 20, 130));
    // The sleeve.
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    // Painted last, it hides the lower edge of the palm, which ends at y = 212.
    p.drawRoundedRect(QRectF(70, 206, 72, 50), 8, 8);
}

// "Heads Up!": a lecture screen with a play button and a light bulb.
void headsUp(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF3, 0xE2));
    p.drawEllipse(QPointF(160, 140), 130, 130);
    // The lecture screen on its stand.
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(50, 70, 190, 126), 14, 14);
    p.setBrush(Qt::white);
    // Inset by 10 px on each side of the frame; both rectangles are centred on (145, 133), the
    // centre of the play button too.
    p.drawRoundedRect(QRectF(60, 80, 170, 106), 8, 8);
    p.setBrush(kNavy);
    p.drawRect(QRectF(138, 196, 14, 30));
    p.drawRoundedRect(QRectF(104, 222, 82, 12), 6, 6);
    p.setBrush(kTeal);
    p.drawEllipse(QPointF(145, 133), 32, 32);
    QPainterPath play;
    // The triangle's corners average to x = 144.7, so it looks centred in the disc although it
    // reaches further to the right.
    play.moveTo(136, 116);
    play.lineTo(162, 133);
    play.lineTo(136, 150);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);
    // The bulb of a good idea.
    p.setBrush(QColor(0xFF, 0xC1, 0x3B));
    p.setPen(QPen(QColor(0xE8, 0x9F, 0x10), 3));
    // Drawn after the screen, the bulb covers its upper right corner. Its lower edge at 104 is
    // covered in turn by the socket, which starts at 100.
    p.drawEllipse(QPointF(248, 70), 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x93, 0xA6));
    p.drawRoundedRect(QRectF(234, 100, 28, 20), 5, 5);
    p.setPen(roundPen(QColor(0xE8, 0x9F, 0x10), 6));
    // Each ray starts about 55 px from the bulb's centre, some 20 px outside its rim, and points
    // away from it.
    for (const QLineF& ray : {QLineF(248, 16, 248, 6), QLineF(200, 42, 190, 34), QLineF(296, 42, 306, 34),
                              QLineF(194, 80, 182, 82), QLineF(302, 80, 314, 82)})
        p.drawLine(ray);
    p.setPen(roundPen(Qt::white, 5));
    QPainterPath filament;
    filament.moveTo(238, 74);
    filament.lineTo(248, 84);
    filament.lineTo(258, 74);
    p.drawPath(filament);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is created, which is when Qt loads its platform
    // plugin. The offscreen one lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The exit code is 2 for a missing argument and 1 when the fonts are not found or a picture
    // cannot be written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_artwork <assets folder>\n");
        return 2;
    }
    const QString assets = QString::fromLocal8Bit(argv[1]);
    for (const QString& file :
         QDir(assets + QStringLiteral("/fonts")).entryList({QStringLiteral("poppins-*.woff")})) {
        // The regular and bold files share the family "Poppins".
        const int id = QFontDatabase::addApplicationFont(assets + QStringLiteral("/fonts/") + file);
        // A file that fails to load gets the id -1, for which Qt lists no families, so it is
        // passed over; one file that names the family is enough to go on.
        if (QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Poppins")))
            g_family = QStringLiteral("Poppins");
    }
    // Stops before the first picture: with an unknown family Qt would quietly choose another
    // typeface for the lettering.
    if (g_family.isEmpty()) {
        std::fprintf(stderr, "the Poppins fonts are not in %s/fonts\n", qPrintable(assets));
        return 1;
    }
    const QSize icon(96, 96);
    // The &= operator does not short-circuit, so after a failed write the remaining pictures are
    // still drawn and the failure stays recorded.
    bool ok = true;
    ok &= save(assets, QStringLiteral("logo6.png"), QSize(260, 52), logo6);
    ok &= save(assets, QStringLiteral("so2.png"), icon, notes);
    ok &= save(assets, QStringLiteral("s01.png"), icon, downloads);
    ok &= save(assets, QStringLiteral("skip_arrow.png"), icon, skipArrow);
    ok &= save(assets, QStringLiteral("sms.png"), icon, sectionQuant);
    ok &= save(assets, QStringLiteral("sms0.png"), icon, sectionVerbal);
    ok &= save(assets, QStringLiteral("sms1.png"), icon, sectionData);
    ok &= save(assets, QStringLiteral("sms2.png"), icon, sectionLogic);
    ok &= save(assets, QStringLiteral("sms3.png"), icon, sectionGlobe);
    ok &= save(assets, QStringLiteral("sms4.png"), icon, sectionBulb);
    // The layers are laid out for 80 px, from 8 to 72 around the middle at 40, not for the 96 px
    // of the other icons.
    ok &= save(assets, QStringLiteral("sms5.png"), QSize(80, 80), topicBadge);
    ok &= save(assets, QStringLiteral("sms7.png"), icon, testIcon);
    ok &= save(assets, QStringLiteral("v3.png"), QSize(320, 280), holdOn);
    ok &= save(assets, QStringLiteral("v4.png"), QSize(320, 280), headsUp);
    // The lambda supplies letter and colour, since save() passes nothing but the painter to a
    // drawing.
    ok &= save(assets, QStringLiteral("abc_a4.png"), QSize(360, 200),
               [](QPainter& p) { abcBadge(p, QStringLiteral("A"), QColor(0x2E, 0x9E, 0x5B)); });
    ok &= save(assets, QStringLiteral("abc_b4.png"), QSize(360, 200),
               [](QPainter& p) { abcBadge(p, QStringLiteral("B"), QColor(0xF2, 0x9D, 0x0C)); });
    ok &= save(assets, QStringLiteral("abc_c4.png"), QSize(360, 200),
               [](QPainter& p) { abcBadge(p, QStringLiteral("C"), QColor(0xE0, 0x4F, 0x4F)); });
    return ok ? 0 : 1;
}
