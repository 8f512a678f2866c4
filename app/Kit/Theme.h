#pragma once

#include <QColor>
#include <QString>

#include "Palette.h"

class QWidget;

// The app's colours and fonts. Each colour has one name here; style sheets
// take it as "#rrggbb" through css().
namespace Theme {

inline constexpr QColor kPrimary{0x23, 0x36, 0x68}; // 0xFF233668
// Every page title, on both forms.
inline constexpr QColor kPageTitle = kPrimary;

using Palette::css;
using Palette::cssRgba;
using Palette::faded;
using Palette::kFieldBorder;
using Palette::kFieldDisabled;
using Palette::kFieldDisabledText;
using Palette::kFieldIcon;
using Palette::kFieldIconDisabled;
using Palette::kGreen;
using Palette::kHint;
using Palette::kListHover;
using Palette::kMessageBar;
using Palette::kRed;
using Palette::kScrim;
using Palette::kSplash;
using Palette::kTealSelection;
using Palette::kText;

inline constexpr QColor kAccent{0xF7, 0x93, 0x1E};               // orange: call-to-action buttons, current tab
inline constexpr QColor kAccentHover{0xD9, 0x6F, 0x00};          // orange button under the pointer
inline constexpr QColor kAccentPressed{0xC4, 0x64, 0x00};        // orange button pressed
inline constexpr QColor kAccentDisabled{0xF9, 0xB9, 0x6E};       // orange button disabled
inline constexpr QColor kAccentDeep{0xEB, 0x79, 0x03};           // deep orange: review, profile dialog, calendar
inline constexpr QColor kAccentTint{0xFD, 0xF1, 0xE6};           // pressed outline button on white
inline constexpr QColor kAccentTintHover{0xFF, 0xF4, 0xE8};      // outline button under the pointer
inline constexpr QColor kAccentTintPressed{0xFF, 0xE6, 0xCC};    // outline button pressed
inline constexpr QColor kAmber{0xFF, 0xC1, 0x07};                // amber button
inline constexpr QColor kTextDark{0x20, 0x27, 0x2F};             // exam and dialog text
inline constexpr QColor kTextDialogTitle{0x1B, 0x1B, 0x1F};      // start-up dialog titles
inline constexpr QColor kTextDialog{0x44, 0x47, 0x4E};           // start-up dialog body
inline constexpr QColor kTextInk{0x1D, 0x24, 0x33};              // preparation insight text
inline constexpr QColor kTextNavy{0x1F, 0x2A, 0x5A};             // reading list titles
inline constexpr QColor kTextBody{0x3A, 0x3F, 0x4B};             // body copy
inline constexpr QColor kTextSecondary{0x3C, 0x42, 0x50};        // secondary text
inline constexpr QColor kTextNotice{0x37, 0x41, 0x51};           // notice text
inline constexpr QColor kTextMuted{0x5B, 0x64, 0x75};            // muted captions
inline constexpr QColor kTextSubtle{0x6B, 0x72, 0x80};           // empty states and notes
inline constexpr QColor kTextSubtitle{0x6B, 0x73, 0x85};         // page subtitles
inline constexpr QColor kTextQuiet{0x7A, 0x82, 0x8C};            // quiet notes
inline constexpr QColor kTextGreeting{0x7A, 0x81, 0x90};         // greeting line
inline constexpr QColor kTextCaption{0x7A, 0x7F, 0x8C};          // account captions
inline constexpr QColor kTextFaint{0x8A, 0x93, 0xA6};            // faint dates and hints
inline constexpr QColor kTextReadOnly{0x4B, 0x55, 0x63};         // read-only field text
inline constexpr QColor kTextReadOnlyDim{0x4B, 0x51, 0x60};      // read-only profile field text
inline constexpr QColor kTextOnPrimary{0xD6, 0xDD, 0xF0};        // light text on the primary colour
inline constexpr QColor kError{0xD3, 0x2F, 0x2F};                // error text and borders
inline constexpr QColor kErrorDark{0xB4, 0x23, 0x18};            // load failure text
inline constexpr QColor kDanger{0xE5, 0x39, 0x35};               // destructive buttons, badges
inline constexpr QColor kCorrect{0x2E, 0x9E, 0x3F};              // marks for a correct answer
inline constexpr QColor kLinkBlue{0x1E, 0x6F, 0xD9};             // blue links
inline constexpr QColor kViolet{0x53, 0x40, 0xB0};               // violet: menu, frame, preparation, identity
inline constexpr QColor kDivider{0xDD, 0xE3, 0xEC};              // dividers
inline constexpr QColor kBorder{0xE3, 0xE8, 0xF0};               // card borders and rules
inline constexpr QColor kCardBorder{0xE3, 0xE7, 0xEF};           // analysis card borders
inline constexpr QColor kCardBorderCool{0xE3, 0xE8, 0xF2};       // preparation card borders
inline constexpr QColor kOutline{0xE6, 0xE8, 0xF0};              // course and support card outlines
inline constexpr QColor kCardDivider{0xE6, 0xE8, 0xEE};          // card dividers
inline constexpr QColor kInsightDivider{0xE6, 0xE9, 0xF0};       // insight dividers
inline constexpr QColor kTestCardDivider{0xE3, 0xE6, 0xEF};      // test card dividers
inline constexpr QColor kDividerGrey{0xE3, 0xE4, 0xEA};          // dialog dividers, profile form
inline constexpr QColor kListDivider{0xEC, 0xED, 0xF3};          // account list dividers
inline constexpr QColor kLine{0xDA, 0xDC, 0xE4};                 // lines and account card border
inline constexpr QColor kRule{0xD9, 0xDE, 0xE8};                 // rules in preparation pages
inline constexpr QColor kBorderMuted{0xD5, 0xD9, 0xE2};          // outline buttons in analysis
inline constexpr QColor kSeparator{0xD5, 0xDC, 0xE5};            // exam separators
inline constexpr QColor kGreyRule{0xDD, 0xDD, 0xDD};             // review rules
inline constexpr QColor kTableBorder{0xDF, 0xE4, 0xEE};          // question table border
inline constexpr QColor kToolButtonBorder{0xDA, 0xDF, 0xEA};     // reading list tool buttons
inline constexpr QColor kDialogBorder{0xD9, 0xDD, 0xE3};         // start-up dialog card border
inline constexpr QColor kHeaderBorder{0xE1, 0xE6, 0xED};         // exam header border
inline constexpr QColor kBarBorder{0xE6, 0xE9, 0xEE};            // instruction bars border
inline constexpr QColor kAppBarBorder{0xE6, 0xE6, 0xE6};         // app bar border
inline constexpr QColor kStepperBorder{0xE5, 0xE7, 0xEB};        // profile stepper border
inline constexpr QColor kReadingCardBorder{0xE4, 0xE8, 0xF0};    // reading card border
inline constexpr QColor kPagerBorder{0xC9, 0xD1, 0xE3};          // pager buttons border
inline constexpr QColor kTealBorder{0xBD, 0xE8, 0xEC};           // section box border
inline constexpr QColor kGreyBorder{0xBD, 0xBD, 0xBD};           // summary box border
inline constexpr QColor kBorderStrong{0x9A, 0xA5, 0xB1};         // strong borders and exam lines
inline constexpr QColor kCheckBorder{0x8A, 0x8F, 0xA0};          // check box border
inline constexpr QColor kFieldOutline{0x8A, 0x8A, 0x8A};         // identity field outline
inline constexpr QColor kInputBorder{0x7A, 0x7A, 0x7A};          // page number field border
inline constexpr QColor kDisabled{0xC7, 0xCB, 0xD3};             // disabled button background
inline constexpr QColor kDisabledText{0xA9, 0xAF, 0xBA};         // disabled outline button text
inline constexpr QColor kDisabledTextLight{0xF4, 0xF5, 0xF7};    // disabled filled button text
inline constexpr QColor kIndicatorIdle{0xC3, 0xCD, 0xDC};        // idle page indicator
inline constexpr QColor kHandle{0xB0, 0xB7, 0xC3};               // handles and idle stepper marks
inline constexpr QColor kGrey{0x9E, 0x9E, 0x9E};                 // grey: dividers, locked and unselected
inline constexpr QColor kGreyText{0x75, 0x75, 0x75};             // grey text
inline constexpr QColor kGreyDark{0x55, 0x55, 0x55};             // dark grey text
inline constexpr QColor kSlate{0x44, 0x4B, 0x5A};                // help icon
inline constexpr QColor kBlack{0x00, 0x00, 0x00};                // black text
inline constexpr QColor kPageBackground{0xF5, 0xF7, 0xFB};       // page backgrounds
inline constexpr QColor kPageBackgroundCool{0xF5, 0xF6, 0xFA};   // preparation page backgrounds
inline constexpr QColor kHomeBackground{0xEA, 0xF1, 0xF7};       // home background
inline constexpr QColor kPrimaryTint{0xEE, 0xF2, 0xF8};          // tinted backgrounds, pressed, idle tabs
inline constexpr QColor kBadgeBackground{0xEE, 0xF1, 0xFA};      // topic badges
inline constexpr QColor kTabIdle{0xEE, 0xF1, 0xF7};              // idle tab buttons
inline constexpr QColor kRowHover{0xEE, 0xF1, 0xF8};             // rows under the pointer
inline constexpr QColor kPagerHover{0xEE, 0xF2, 0xFB};           // pager buttons under the pointer
inline constexpr QColor kDialogButtonHover{0xEC, 0xEE, 0xF6};    // dialog buttons under the pointer
inline constexpr QColor kBackButton{0xE9, 0xEC, 0xF2};           // back buttons
inline constexpr QColor kSurfaceMuted{0xF4, 0xF6, 0xF9};         // read-only and exam backgrounds
inline constexpr QColor kSurfaceReadOnly{0xF6, 0xF7, 0xFA};      // read-only profile fields
inline constexpr QColor kCardSurface{0xF7, 0xF7, 0xFB};          // account card
inline constexpr QColor kRowShade{0xF3, 0xF6, 0xFB};             // striped rows
inline constexpr QColor kRowShadeAlt{0xF4, 0xF6, 0xFB};          // striped question rows
inline constexpr QColor kTableAlternate{0xF3, 0xF6, 0xFA};       // alternate table rows
inline constexpr QColor kHover{0xF2, 0xF2, 0xF2};                // menu items under the pointer
inline constexpr QColor kGreyLight{0xEE, 0xEE, 0xEE};            // light grey surfaces
inline constexpr QColor kCalculatorBackground{0xE4, 0xE7, 0xEB}; // calculator card
inline constexpr QColor kTealTint{0xE8, 0xF7, 0xF8};             // teal badges
inline constexpr QColor kNoticeBackground{0xEE, 0xF8, 0xF9};     // notices
inline constexpr QColor kButtonSecondary{0xE6, 0xE7, 0xEC};      // secondary dialog buttons
inline constexpr QColor kSurfacePale{0xF4, 0xF6, 0xFA};          // pale panels behind desktop pages and lists
inline constexpr QColor kAccountBackground{0xF3, 0xF4, 0xF9};    // account pages and the exam picker
inline constexpr QColor kVioletTint{0xEE, 0xEC, 0xFA};           // pressed round buttons, contact badges, pictures
inline constexpr QColor kVioletHover{0xF4, 0xF3, 0xFC};          // violet-tinted rows under the pointer
inline constexpr QColor kTextCard{0x33, 0x3A, 0x4D};             // course and contact card text
inline constexpr QColor kRightGreen{0x20, 0x9E, 0x00};           // right answers and free badges
inline constexpr QColor kDrillGreen{0x2E, 0xB8, 0x5C};           // progress bars and the drill's right answer
inline constexpr QColor kMarkedPurple{0x8B, 0x57, 0xE3};         // questions marked for review
inline constexpr QColor kIdleMark{0xC9, 0xD1, 0xDE};             // idle strip dots and drill tiles
inline constexpr QColor kNoData{0xC8, 0xCC, 0xD2};               // chart slices without data
inline constexpr QColor kReviewCardBorder{0xE0, 0xE0, 0xE0};     // review cards and legend lines
inline constexpr QColor kBackRing{0xCF, 0xD6, 0xE4};             // ring of the white My Prep back buttons
inline constexpr QColor kStripHandle{0xC9, 0xCE, 0xDA};          // scroll handles of card strips
inline constexpr QColor kTealHandle{0x9F, 0xDD, 0xE2};           // scroll handles of section chips
inline constexpr QColor kSplashDeep{0x0F, 0x86, 0x90};           // the deep end of the teal arrow bar
inline constexpr QColor kIndigo{0x3F, 0x51, 0xB5};               // indigo: "Fast and Right", raised buttons
inline constexpr QColor kOrange{0xFF, 0x98, 0x00};               // orange: "Fast and Wrong", calculator keys
inline constexpr QColor kAmberDeep{0xFF, 0xB3, 0x00};            // deep amber: chart columns, marked questions
inline constexpr QColor kFacebookBlue{0x18, 0x77, 0xF2};         // the Facebook link
inline constexpr QColor kBackHover{0xF7, 0xF6, 0xFD};            // the outlined back button under the pointer
inline constexpr QColor kAccountRowHover{0xF1, 0xEF, 0xFB};      // account rows under the pointer
inline constexpr QColor kAccountBandEnd{0x7C, 0x6A, 0xDB};       // the light end of the account band
inline constexpr QColor kProgressTrack{0xE4, 0xE8, 0xEE};        // the track of the progress page's bar
inline constexpr QColor kLectureTrack{0xDD, 0xE3, 0xF0};         // the track of the lecture analysis bars
inline constexpr QColor kQuestionBar{0xE9, 0xEE, 0xF5};          // the exam's question bar
inline constexpr QColor kDrillTileBorder{0xD5, 0xDB, 0xE5};      // unframed drill option tiles
inline constexpr QColor kTabArrowRing{0xC9, 0xD2, 0xE0};         // ring of the section tabs' scroll arrows
inline constexpr QColor kPlainOption{0xDB, 0xE7, 0xF3};          // plain options and the palette legend's rule
inline constexpr QColor kStripBar{0xD3, 0xD3, 0xD3};             // lecture strip bars that are not current
inline constexpr QColor kInitials{0x5A, 0x5A, 0x5A};             // the initials of the profile picture
inline constexpr QColor kDialogIcon{0x61, 0x61, 0x61};         // field icons of identity dialogs, speed menu text
inline constexpr QColor kDialogClose{0x42, 0x42, 0x42};        // the cross of identity dialogs
inline constexpr QColor kRemarkRight{0x2E, 0x9E, 0x5B};        // the "right" remark in analysis tables
inline constexpr QColor kRemarkWrong{0xE0, 0x4B, 0x4B};        // the "wrong" remark in analysis tables
inline constexpr QColor kCourseSoftText{0x5F, 0x66, 0x77};     // soft text of a course's details
inline constexpr QColor kMenuHighlight{0x2E, 0x1F, 0x75};      // the chosen item of the desktop menu
inline constexpr QColor kScrollHandle{0xC9, 0xCC, 0xD6};       // scroll bar handles
inline constexpr QColor kScrollHandleActive{0xA9, 0xAD, 0xBB}; // scroll bar handles under the pointer or dragged
inline constexpr QColor kChipSeparator{0xC8, 0xC8, 0xC8};      // separators between section chips
inline constexpr QColor kLavender{0xE6, 0xE6, 0xFA};           // raised buttons' light face
inline constexpr QColor kWrongRed{0xFF, 0x69, 0x69};           // raised buttons of a wrong answer
inline constexpr QColor kAccountRowGrey{0x5F, 0x63, 0x6F};     // account row captions and icons
inline constexpr QColor kTestListLine{0xD9, 0xD9, 0xD9};       // lines of the test list
inline constexpr QColor kSpeedChosen{0x03, 0x03, 0x03};        // the chosen playback speed
inline constexpr QColor kTestCardText{0x4A, 0x4A, 0x4A};       // test card text
inline constexpr QColor kTestCardIcon{0xE8, 0xF6, 0xF7};       // the disc behind a test card's icon
inline constexpr QColor kBlueGrey{0xB0, 0xBE, 0xC5};           // the review's option icon and untouched options
inline constexpr QColor kYouTint{0xE3, 0xF2, 0xFD};            // the review's light blue "You" column
inline constexpr QColor kStepperLine{0xD1, 0xD5, 0xDB};        // the profile stepper's line
inline constexpr QColor kProfileGreen{0x2E, 0x9D, 0x4B};       // verified marks of the profile form
inline constexpr QColor kNotificationText{0x1F, 0x24, 0x33};   // notification messages
inline constexpr QColor kKeypadCard{0xEC, 0xEE, 0xF1};         // the exam keypad's card

// The question palette's cells: each look a vertical gradient from its top
// colour to its bottom colour.
inline constexpr QColor kCellBadge{0x5B, 0x5B, 0x5B}; // the badge of a marked cell
inline constexpr QColor kCellNotViewedTop{0xE7, 0xE7, 0xE7};
inline constexpr QColor kCellNotViewedBottom{0x90, 0x90, 0x90};
inline constexpr QColor kCellNotAnsweredTop{0xFF, 0x77, 0x77};
inline constexpr QColor kCellNotAnsweredBottom{0x58, 0x00, 0x00};
inline constexpr QColor kCellAnsweredTop{0xD4, 0xE3, 0x8F};
inline constexpr QColor kCellAnsweredBottom{0x82, 0xA8, 0x50};
inline constexpr QColor kCellUnvisitedRing{0xC9, 0xB2, 0xF2}; // the ring of a cell not visited yet

// Translucent black and white over pictures, bars and cards, named by their
// alpha from 0 to 255.
inline constexpr QColor kShade14{0, 0, 0, 14};             // the shadow under exam rows
inline constexpr QColor kShade18{0, 0, 0, 18};             // the shadow under section tiles
inline constexpr QColor kShade22{0, 0, 0, 22};             // the ring around the account avatar
inline constexpr QColor kShade30{0, 0, 0, 30};             // card shadows, row dividers, a pressed arrow bar
inline constexpr QColor kShade31{0, 0, 0, 31};             // the review's faint lines, black at 12 %
inline constexpr QColor kShade40{0, 0, 0, 40};             // pressed contact buttons, the toggle knob's ring
inline constexpr QColor kShade50{0, 0, 0, 50};             // back buttons on the exam's headers, keypad key edges
inline constexpr QColor kShade70{0, 0, 0, 70};             // the back button over a picture
inline constexpr QColor kShade80{0, 0, 0, 80};             // behind the playback speed menu
inline constexpr QColor kShade51{0, 0, 0, 51};             // the disc behind the video's buttons
inline constexpr QColor kShade60{0, 0, 0, 60};             // the lower edge of calculator keys
inline constexpr QColor kShade90{0, 0, 0, 90};             // the shadow of identity dialogs
inline constexpr QColor kShade110{0, 0, 0, 110};           // over the review, back buttons over a picture
inline constexpr QColor kShade120{0, 0, 0, 120};           // the back button over a lecture video
inline constexpr QColor kGlow0{255, 255, 255, 0};          // where a white fade starts
inline constexpr QColor kGlow36{255, 255, 255, 36};        // the menu's exam picker
inline constexpr QColor kGlow40{255, 255, 255, 40};        // back buttons and rules on coloured bars
inline constexpr QColor kGlow45{255, 255, 255, 45};        // the back button on a coloured bar
inline constexpr QColor kGlow70{255, 255, 255, 70};        // the play disc on lecture cards
inline constexpr QColor kGlow80{255, 255, 255, 80};        // the pressed back button on a coloured bar
inline constexpr QColor kGlow90{255, 255, 255, 90};        // the track of the video's sliders
inline constexpr QColor kGlow150{255, 255, 255, 150};      // scroll handles on coloured bars
inline constexpr QColor kGlow170{255, 255, 255, 170};      // the menu's exam picker when nothing is chosen
inline constexpr QColor kGlow179{255, 255, 255, 179};      // dimmed white text on the desktop menu
inline constexpr QColor kGlow230{255, 255, 255, 230};      // the middle of the section tabs' fade
inline constexpr QColor kGlow235{255, 255, 255, 235};      // the end of the sectional analysis' fade
inline constexpr QColor kAccentGlow{0xF7, 0x93, 0x1E, 40}; // the spot behind a lecture strip's play mark
inline constexpr QColor kAccentDeepGlow{0xEB, 0x79, 0x03, 30}; // the bookmark button on the mobile exam
inline constexpr QColor kFocusRing{0x1E, 0xB3, 0xBF, 120};     // the toggle switch's focus ring

// Data palettes: the colours that tell series, groups and tiles apart.
// The lecture analysis: its two curves, its five columns and its three notes.
inline constexpr QColor kLectureCurveFirst{0x1E, 0x88, 0xE5};
inline constexpr QColor kLectureCurveSecond{0x43, 0xA0, 0x47};
inline constexpr QColor kLectureColumnPalette[] = {
    {0x5C, 0x6B, 0xC0}, {0x26, 0xA6, 0x9A}, kAmberDeep, {0xEF, 0x53, 0x50}, {0x8D, 0x6E, 0x63}};
inline constexpr QColor kNoteNow{0xC8, 0xF0, 0xC8};   // "Abhi karo"
inline constexpr QColor kNoteLater{0xC8, 0xF2, 0xF6}; // "Baadmein karo"
inline constexpr QColor kNoteDrop{0xFF, 0xF5, 0xB8};  // "Chod do!"
// The overall analysis' second curve (accuracy or marks per minute).
inline constexpr QColor kChartSecondCurve{0xF5, 0x8A, 0x1F};
// Answer charts' slices: right, wrong, and without data.
inline constexpr QColor kAnswerPalette[] = {{0x7F, 0xD1, 0xC7}, {0xF4, 0x9A, 0x9A}, kNoData};
// The ABC groups: fast and right, fast and wrong, slow and right, slow and
// wrong; desktop My Prep has colours of its own.
inline constexpr QColor kAbcPalette[] = {kIndigo, kOrange, kGreen, kBlack};
inline constexpr QColor kAbcDesktopPalette[] = {
    {0x2E, 0x7D, 0x32}, {0xEF, 0x6C, 0x00}, {0x15, 0x65, 0xC0}, {0xC6, 0x28, 0x28}};
// The section tiles, in turn.
inline constexpr QColor kSectionPalette[] = {{0, 170, 91}, {255, 137, 95}, kSplash,
                                             {82, 82, 82}, {210, 0, 0},    kViolet};

// Corner radii and heights that recur, named for the part they play; style
// sheets take a radius as "%1px".
inline constexpr int kRadiusPanel = 16;       // desktop page panels and the large cards on pages
inline constexpr int kRadiusCard = 12;        // cards in lists, strips and grids
inline constexpr int kRadiusButton = 8;       // push buttons
inline constexpr int kRadiusDialogButton = 6; // buttons of small alert dialogs
inline constexpr int kRadiusExam = 6;         // boxes, fields and buttons on the exam and review screens
using Palette::kRadiusBox;
inline constexpr int kRadiusChip = 14;      // chips, badges, small panels and pill buttons of 28 pixels
inline constexpr int kRadiusSmall = 4;      // small labelled boxes, pager and section buttons
inline constexpr int kRadiusPill = 18;      // pill buttons and markers about 36 pixels high, the profile form
inline constexpr int kRadiusPillSmall = 15; // pill buttons about 30 pixels high
inline constexpr int kRadiusRadio = 9;      // radio indicators of 14 pixels inside a 2-pixel border
inline constexpr int kRadiusTiny = 3;       // page indicator bars and the calculator's display lines
using Palette::kRadiusItem;
inline constexpr int kBarHeight = 56;    // app bars and the desktop top bar
inline constexpr int kButtonHeight = 40; // push buttons in forms, dialogs, the exam and analysis tabs

// Indigo palette with the primary colour, on the root widget.
void apply(QWidget* root);

// Style-sheet rule for a scroll area's background: the area, its viewport and
// the widget it scrolls, but not its scroll bars, which keep their own look.
QString scrollAreaBackground(const QString& color);

// Style-sheet rules for a thin horizontal scroll bar without arrows, in the
// given handle colour, for strips of cards, chips or tabs that scroll
// sideways: the bar takes little of the strip's height. `margin` insets the
// bar's track at both ends.
QString thinHorizontalScrollBar(const QColor& handle, int height = 6, int margin = 0);

} // namespace Theme
