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
inline constexpr QColor kMessageBar{0xB6, 0xD6, 0xF1}; // 0xFFB6D6F1

using Palette::css;
using Palette::kFieldBorder;
using Palette::kFieldDisabled;
using Palette::kFieldDisabledText;
using Palette::kListHover;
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

// Corner radii and heights that recur, named for the part they play; style
// sheets take a radius as "%1px".
inline constexpr int kRadiusPanel = 16;       // desktop page panels and the large cards on pages
inline constexpr int kRadiusCard = 12;        // cards in lists, strips and grids
inline constexpr int kRadiusButton = 8;       // push buttons
inline constexpr int kRadiusDialogButton = 6; // buttons of small alert dialogs
inline constexpr int kRadiusExam = 6;         // boxes, fields and buttons on the exam and review screens
inline constexpr int kRadiusBox = 10;         // framed boxes, tables, form fields and sections
inline constexpr int kRadiusChip = 14;        // chips, badges, small panels and pill buttons of 28 pixels
inline constexpr int kRadiusSmall = 4;        // small labelled boxes, pager and section buttons
inline constexpr int kBarHeight = 56;         // app bars and the desktop top bar
inline constexpr int kButtonHeight = 40;      // push buttons in forms, dialogs, the exam and analysis tabs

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
