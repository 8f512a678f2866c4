/*
 * Builds a four-section education form in its constructor, checks it for empty answers and sends
 * it to the provider as one record. Chosen boards, the degree status and the switch state are
 * copied into members by signal handlers, while typed text stays in the fields and is read when
 * validate() or values() runs. The degree status decides whether the degrees field is shown,
 * checked and reported. save() checks nothing itself, so a caller that wants complete answers runs
 * validate() first. Window width reaches the layouts through two lists that section() and pair()
 * fill during construction.
 */
#include "ProfileStepper/EducationalStep.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "ProfileStepper/EducationIcons.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "ProfileStepper/ToggleSwitch.h"
#include "ProfileStepper/WindowWidthWatch.h"

using ProfileForm::Field;
using ProfileForm::Picker;

namespace {

const QString kRequired = QStringLiteral("Required");
// boardPicker() leaves room for an icon of this size with fixed numbers, so a larger value here
// needs those changed too.
constexpr int kIconSize = 18;

QPixmap iconOf(EducationIcons::Kind kind)
{
    return EducationIcons::pixmap(kind, kIconSize, ProfileForm::kIconGrey);
}

// The calendar comes from the form kit's own icon set, which iconOf() does not reach; size and
// grey match the other icons.
QPixmap calendarIcon()
{
    return ProfileForm::icon(ProfileForm::Icon::Calendar, kIconSize, ProfileForm::kIconGrey);
}

// A medium-weight line of the Professional Degree section, size 16.
QLabel* questionLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(AppFont::lead(QFont::Medium));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    label->setWordWrap(true);
    return label;
}

// Shows the empty-check message under a field; true when it passes.
bool checkFilled(Field* field)
{
    const bool filled = !field->text().isEmpty();
    // An empty message on success replaces the one left by an earlier failed check.
    field->setError(filled ? QString() : kRequired);
    return filled;
}

} // namespace

// Hands the two ends of a new section back to the constructor: inputs go into body, and band goes
// into the step's column. The struct owns neither; once the band is in the column, Qt's parent
// chain deletes both with the step.
struct EducationalStep::Section
{
    QWidget* band;
    QVBoxLayout* body;
};

// The order of the blocks is the order on screen. The calls at the end set the first visibility
// and sizes; they use the degrees label, both optional fields and the lists of bodies and
// half-width fields, so they must stay after all the widgets are made.
EducationalStep::EducationalStep(HomeScreenProvider& home, QWidget* parent) : QWidget(parent), m_home(home)
{
    setObjectName(QStringLiteral("EducationalStep"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    // 10th Board
    Section tenth = section(QStringLiteral("10th Board"));
    // The picker gets a reference to m_tenthBoard and the choice is written there; validate() and
    // values() read that string, not the picker.
    m_tenthBoardPicker =
        boardPicker(QStringLiteral("tenthBoard"), iconOf(EducationIcons::Kind::School), m_tenthBoard);
    m_tenthYear = field(QStringLiteral("tenthYear"), QStringLiteral("Year of Passing"),
                        QStringLiteral("Year of Passing"), calendarIcon());
    m_tenthScore = field(QStringLiteral("tenthScore"), QStringLiteral("Percentage / CGPA"),
                         QStringLiteral("Percentage / CGPA"), iconOf(EducationIcons::Kind::Percent));
    tenth.body->addWidget(m_tenthBoardPicker);
    tenth.body->addWidget(pair(m_tenthYear, m_tenthScore));
    column->addWidget(tenth.band);

    // 12th Board
    Section twelfth = section(QStringLiteral("12th Board"));
    m_twelfthBoardPicker =
        boardPicker(QStringLiteral("twelfthBoard"), iconOf(EducationIcons::Kind::SchoolOutlined), m_twelfthBoard);
    // The stream is added directly and not through pair(), so setWindowWidth() gives it no minimum
    // width.
    m_twelfthStream = field(QStringLiteral("twelfthStream"), QStringLiteral("Stream"), QStringLiteral("Stream"),
                            iconOf(EducationIcons::Kind::Stream));
    m_twelfthYear = field(QStringLiteral("twelfthYear"), QStringLiteral("Year of Passing"),
                          QStringLiteral("Year of Passing"), calendarIcon());
    m_twelfthScore = field(QStringLiteral("twelfthScore"), QStringLiteral("Percentage / CGPA"),
                           QStringLiteral("Percentage / CGPA"), iconOf(EducationIcons::Kind::Percent));
    twelfth.body->addWidget(m_twelfthBoardPicker);
    twelfth.body->addWidget(m_twelfthStream);
    twelfth.body->addWidget(pair(m_twelfthYear, m_twelfthScore));
    column->addWidget(twelfth.band);

    // Graduation
    Section graduation = section(QStringLiteral("Graduation"));
    m_graduationDegree = field(QStringLiteral("graduationDegree"), QStringLiteral("Degree"),
                               QStringLiteral("Degree"), iconOf(EducationIcons::Kind::Degree));
    m_graduationUniversity = field(QStringLiteral("graduationUniversity"), QStringLiteral("University"),
                                   QStringLiteral("University"), iconOf(EducationIcons::Kind::University));
    m_graduationCollege = field(QStringLiteral("graduationCollege"), QStringLiteral("College Name"),
                                QStringLiteral("College Name"), iconOf(EducationIcons::Kind::College));
    m_graduationYear = field(QStringLiteral("graduationYear"), QStringLiteral("Year of Passing"),
                             QStringLiteral("Year of Passing"), calendarIcon());
    m_graduationScore = field(QStringLiteral("graduationScore"), QStringLiteral("Percentage / CGPA"),
                              QStringLiteral("Percentage / CGPA"), iconOf(EducationIcons::Kind::Percent));
    graduation.body->addWidget(m_graduationDegree);
    graduation.body->addWidget(m_graduationUniversity);
    graduation.body->addWidget(m_graduationCollege);
    graduation.body->addWidget(pair(m_graduationYear, m_graduationScore));
    column->addWidget(graduation.band);

    // Professional Degree
    Section professional = section(QStringLiteral("Professional Degree"));
    professional.body->addWidget(
        questionLabel(QStringLiteral("Have you completed or are you currently pursuing any professional degree?"),
                      QStringLiteral("professionalQuestion")));
    // A QButtonGroup is exclusive by default, so at most one status is checked. It does not own
    // the radios; they get their parent when their layout joins the section's body.
    m_statusGroup = new QButtonGroup(this);
    auto* radios = new QVBoxLayout;
    radios->setSpacing(2);
    radios->setContentsMargins(0, 0, 0, 0);
    // The first text of each pair is the stored answer, the second is what the student reads. A
    // title can be reworded freely, but a changed value alters what values() reports, and "No" is
    // also compared by name in degreesAsked().
    const QList<QPair<QString, QString>> statuses{
        {QStringLiteral("Completed"), QStringLiteral("Yes – Completed")},
        {QStringLiteral("Pursuing"), QStringLiteral("Yes – Pursuing")},
        {QStringLiteral("No"), QStringLiteral("No")},
    };
    for (const auto& [value, title] : statuses) {
        auto* radio = new QRadioButton(title);
        radio->setObjectName(QStringLiteral("status") + value);
        radio->setFont(AppFont::body());
        radio->setCursor(Qt::PointingHandCursor);
        // The three-text arg() fills %1 to %3; the next arg() takes the lowest number left, which
        // is %5. The checked dot is a gradient: solid up to 0.55 of the radius, white from 0.65,
        // with a short blend between for a soft edge.
        radio->setStyleSheet(
            QStringLiteral(
                "QRadioButton { color: %1; padding: 5px 0; spacing: 10px; }"
                "QRadioButton::indicator { width: 14px; height: 14px; border: 2px solid %2; border-radius: %5px;"
                " background: white; }"
                "QRadioButton::indicator:hover { border-color: %3; }"
                "QRadioButton::indicator:checked { border-color: %3; background: qradialgradient(cx: 0.5, cy: "
                "0.5,"
                " radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %3, stop: 0.55 %3, stop: 0.65 white, stop: 1 "
                "white); }")
                .arg(Theme::css(Theme::kText), Theme::css(Theme::kBorderStrong), Theme::css(Theme::kSplash))
                .arg(Theme::kRadiusRadio));
        m_statusGroup->addButton(radio);
        radios->addWidget(radio);
        // Moving between radios fires toggled for both, with false for the old one, so only the
        // checked one may store its value. The value is copied into the handler because the
        // statuses list ends with the constructor.
        connect(radio, &QRadioButton::toggled, this, [this, value](bool checked) {
            if (checked)
                setProfessionalDegreeStatus(value);
        });
    }
    professional.body->addLayout(radios);
    m_degreesLabel =
        questionLabel(QStringLiteral("Professional Degrees / Certifications"), QStringLiteral("degreesLabel"));
    // The field's own label is empty because the wrapping label above it does that job, so the two
    // have to be shown and hidden together.
    m_degrees = field(QStringLiteral("professionalDegrees"), QString(), QStringLiteral("Degrees"),
                      iconOf(EducationIcons::Kind::Certificate));
    professional.body->addWidget(m_degreesLabel);
    professional.body->addWidget(m_degrees);

    auto* switchLine = new QWidget;
    switchLine->setObjectName(QStringLiteral("extraCurricularLine"));
    auto* switchLayout = new QHBoxLayout(switchLine);
    switchLayout->setContentsMargins(0, 4, 0, 4);
    switchLayout->setSpacing(12);
    auto* switchText = new QLabel(QStringLiteral("Extra-curricular Activities (District/State/National)?"));
    switchText->setObjectName(QStringLiteral("extraCurricularLabel"));
    switchText->setFont(AppFont::body());
    switchText->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    switchText->setWordWrap(true);
    auto* toggle = new ToggleSwitch;
    toggle->setObjectName(QStringLiteral("extraCurricular"));
    m_extraSwitch = toggle;
    switchLayout->addWidget(switchText, 1);
    switchLayout->addWidget(toggle, 0, Qt::AlignVCenter);
    professional.body->addWidget(switchLine);
    m_extraDetails = field(QStringLiteral("extraCurricularDetails"), QString(), QStringLiteral("Type in details"),
                           iconOf(EducationIcons::Kind::Star));
    professional.body->addWidget(m_extraDetails);
    connect(toggle, &QAbstractButton::toggled, this, &EducationalStep::setExtraCurricular);
    column->addWidget(professional.band);

    // toggled fires only on a change, so the start state is set by hand: an empty status hides the
    // degrees field and false hides the details field.
    setProfessionalDegreeStatus(QString());
    setExtraCurricular(false);
    // m_windowWidth starts at -1, so this first call gets past the equality test. Without a
    // positive screen width it uses 1280, which gives half-width fields a minimum of 290 (1280 /
    // 4.4 = 290.9, cut to an int).
    setWindowWidth(Constant::screenWidth > 0 ? int(Constant::screenWidth) : 1280);
    new WindowWidthWatch(this, [this](int width) { setWindowWidth(width); });
}

EducationalStep::~EducationalStep() = default;

// The list is built on the first call and kept, so the returned reference stays valid. Both
// pickers are filled from it and the chosen text is what gets saved, so renaming an option changes
// the stored answer.
const QStringList& EducationalStep::boardOptions()
{
    static const QStringList options{QStringLiteral("CBSE"), QStringLiteral("ICSE"),
                                     QStringLiteral("State Board")};
    return options;
}

// Builds from the outside in and remembers the body, so that setWindowWidth() can change its
// margins later. The band has no parent yet; the caller must add it to a layout.
EducationalStep::Section EducationalStep::section(const QString& title)
{
    // A teal band with the white title above a white bordered box.
    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("sectionBand"));
    // The #name selector keeps the background and corners on this frame. A rule without it would
    // also apply to the widgets inside, and without the object name it would match nothing.
    band->setStyleSheet(QStringLiteral("#sectionBand { background: %1; border-radius: %2px; }")
                            .arg(ProfileForm::kTeal.name())
                            .arg(Theme::kRadiusCard));
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(3, 9, 3, 3);
    bandLayout->setSpacing(9);
    QLabel* heading = ProfileForm::sectionTitle(title);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    heading->setIndent(12);
    heading->setWordWrap(true);
    bandLayout->addWidget(heading);

    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("sectionBox"));
    box->setStyleSheet(
        QStringLiteral("#sectionBox { background: white; border: 1px solid %1; border-radius: %2px; }")
            .arg(Theme::css(Theme::kTealBorder))
            .arg(Theme::kRadiusBox));
    auto* body = new QVBoxLayout(box);
    // The same margins that setWindowWidth() applies from 500 on, 14 and below 14 + 2 = 16; its
    // first call in the constructor replaces them.
    body->setContentsMargins(14, 14, 14, 16);
    body->setSpacing(14);
    bandLayout->addWidget(box);
    m_sectionBodies << body;
    return {band, body};
}

Field* EducationalStep::field(const QString& name, const QString& label, const QString& hint, const QPixmap& icon)
{
    auto* result = new Field(label, hint, std::nullopt);
    result->setObjectName(name);
    // As a leading action the icon gets its own space, and the line edit moves its text to the
    // right of it.
    result->input()->addAction(QIcon(icon), QLineEdit::LeadingPosition);
    return result;
}

// board is kept by reference in the handler below, so it must live as long as the picker can emit.
// The two members passed in do; a local variable would not.
Picker* EducationalStep::boardPicker(const QString& name, const QPixmap& icon, QString& board)
{
    auto* picker = new Picker(QStringLiteral("Select Board"), QStringLiteral("Board"));
    picker->setObjectName(name);
    // Both halves of an entry are the same text, so the shown board and the stored board cannot
    // differ.
    QList<Picker::Entry> entries;
    for (const QString& option : boardOptions())
        entries.append({option, option});
    picker->setEntries(entries);

    // The school icon in front of the chosen board, as the text fields have theirs.
    QComboBox* combo = picker->combo();
    // The rule is appended so that the combo's existing style stays in force. The icon starts 11
    // in and is 18 wide, ending at 29, so a padding of 36 leaves about 7 before the text.
    combo->setStyleSheet(combo->styleSheet() +
                         QStringLiteral(" QComboBox { padding-left: 36px; padding-right: 4px; }"));
    auto* iconLabel = new QLabel(combo);
    iconLabel->setObjectName(QStringLiteral("boardIcon"));
    iconLabel->setPixmap(icon);
    // Clicks on the icon pass through to the combo, which would otherwise not open there.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    iconLabel->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // A layout on the combo itself keeps the icon centred when the combo changes height, and the
    // stretch holds it at the left.
    auto* overlay = new QHBoxLayout(combo);
    overlay->setContentsMargins(11, 0, 0, 0);
    overlay->addWidget(iconLabel, 0, Qt::AlignVCenter);
    overlay->addStretch();

    connect(picker, &Picker::chosen, this, [&board](const QString& value) { board = value; });
    return picker;
}

// Puts both fields in one wrapping row and enters them in m_halfWidth, through which
// setWindowWidth() reaches them. Fields added to a layout without this call are not resized.
QWidget* EducationalStep::pair(Field* first, Field* second)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("fieldPair"));
    auto* layout = new ProfileForm::WrapLayout(row, 16, 14);
    layout->setFilled(true);
    layout->addWidget(first);
    layout->addWidget(second);
    m_halfWidth << first << second;
    return row;
}

// The limit of 500 switches two things at once. At 500 the inset is 14 and a half-width field is
// at least 113 wide (500 / 4.4 = 113.6); at 499 the inset is 10 and the minimum is 0.
void EducationalStep::setWindowWidth(int windowWidth)
{
    if (windowWidth == m_windowWidth)
        return;
    m_windowWidth = windowWidth;
    // Narrow windows give the inputs more of the section's width.
    const int inset = windowWidth >= 500 ? 14 : 10;
    for (QVBoxLayout* body : std::as_const(m_sectionBodies))
        body->setContentsMargins(inset, inset, inset, inset + 2);
    // A half-width item is its share of the window wide at least; the two of
    // a pair then fill their line, so they end where the full-width fields
    // do. Below 500, and where a pair does not fit, each takes a whole line.
    for (QWidget* item : std::as_const(m_halfWidth))
        item->setMinimumWidth(windowWidth >= 500 ? int(windowWidth / 4.4) : 0);
    // Margins and minimum widths feed into the step's size hint, so the layout around it is told
    // to ask again.
    updateGeometry();
}

void EducationalStep::setProfessionalDegreeStatus(const QString& status)
{
    // Stored before degreesAsked() runs, since that reads the member and not the argument.
    m_professionalDegreeStatus = status;
    // Hiding the field keeps its text.
    const bool asked = degreesAsked();
    m_degreesLabel->setVisible(asked);
    m_degrees->setVisible(asked);
}

// False for "No" and also while nothing is chosen. Visibility, validate() and values() all ask
// here, so a hidden field can neither block the step nor be reported.
bool EducationalStep::degreesAsked() const
{
    return !m_professionalDegreeStatus.isEmpty() && m_professionalDegreeStatus != QLatin1String("No");
}

// Hiding the field leaves its text in place, so switching on again brings it back.
void EducationalStep::setExtraCurricular(bool on)
{
    m_extraCurricular = on;
    m_extraDetails->setVisible(on);
}

// Runs through all the inputs instead of stopping at the first failure, so the student sees each
// missing answer at once. An unanswered professional degree question passes.
bool EducationalStep::validate()
{
    bool ok = true;
    for (Picker* picker : {m_tenthBoardPicker, m_twelfthBoardPicker}) {
        const QString& board = picker == m_tenthBoardPicker ? m_tenthBoard : m_twelfthBoard;
        picker->setError(board.isEmpty() ? kRequired : QString());
        ok = !board.isEmpty() && ok;
    }
    // The check stands to the left of && on purpose: with ok first, one failure would skip the
    // remaining checks and their messages.
    for (Field* required :
         {m_tenthYear, m_tenthScore, m_twelfthStream, m_twelfthYear, m_twelfthScore, m_graduationDegree,
          m_graduationUniversity, m_graduationCollege, m_graduationYear, m_graduationScore})
        ok = checkFilled(required) && ok;
    // When the field is not asked for, its message is cleared; otherwise an old "Required" would
    // reappear on switching back from "No".
    if (degreesAsked())
        ok = checkFilled(m_degrees) && ok;
    else
        m_degrees->setError(QString());
    return ok;
}

// Takes a snapshot: boards, status and switch from the members, the rest from the fields as they
// are now. The degrees text keeps its default when it is not asked for.
HomeScreenProvider::EducationalBackground EducationalStep::values() const
{
    HomeScreenProvider::EducationalBackground b;
    b.tenthBoard = m_tenthBoard;
    b.tenthYear = m_tenthYear->text();
    b.tenthScore = m_tenthScore->text();
    b.twelfthBoard = m_twelfthBoard;
    b.twelfthStream = m_twelfthStream->text();
    b.twelfthYear = m_twelfthYear->text();
    b.twelfthScore = m_twelfthScore->text();
    b.graduationDegree = m_graduationDegree->text();
    b.graduationUniversity = m_graduationUniversity->text();
    b.graduationCollege = m_graduationCollege->text();
    b.graduationYear = m_graduationYear->text();
    b.graduationScore = m_graduationScore->text();
    // The degrees text counts only while its field is shown.
    if (degreesAsked())
        b.professionalDegree = m_degrees->text();
    // Despite its name this carries the whole status: "Completed", "Pursuing", "No", or empty
    // while unanswered.
    b.pursuingProfessionalDegree = m_professionalDegreeStatus;
    b.extraCurricular = m_extraCurricular;
    b.extraCurricularDetails = m_extraDetails->text();
    return b;
}

// The values are collected before the request is made, so edits made while it runs are not part of
// it.
QFuture<bool> EducationalStep::save(QObject* context)
{
    return m_home.updateStudentEducational(context, values());
}
