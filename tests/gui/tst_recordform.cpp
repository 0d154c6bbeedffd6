/*
 * Qt Test suite that puts one RecordForm in a window for the whole run and checks it through its
 * public members and child object names. It covers editor names and labels, layout order, Tab and
 * Enter navigation, side buttons, the control bar, the photo box, text round trips, marking, the
 * edit menu request, the preset and date tool panels, and the choice of Han font fallbacks.
 * initTestCase builds the window once. init clears every editor's text and mark before each data
 * row, so typing in one row cannot leak into the next. The index tables at the top feed the data
 * functions, and two helpers find labels by exact text and measure tops in form coordinates. The
 * panel tests build their own throwaway host widget instead of using the shared form.
 */
#include "TestPointer.h"
#include "gui/form/DateToolPanel.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/HanFaces.h"
#include "gui/form/PresetPanel.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/ScrollBar.h"
#include "logic/records/FieldMap.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Heading captions in the order they must appear from top to bottom. headingTop indexes this list,
// so a section number here is also the section column used by editorsStandInTheirSection.
const QStringList SectionCaptions = {u"基本档案>>>"_s, u"主要家庭成员及社会关系>>>"_s,
                                     u"工作情况>>>"_s, u"任免信息>>>"_s,
                                     u"表格落款>>>"_s, u"自定义字段>>>"_s};
// Column captions of the relations table, expected left to right between the headings of sections
// 1 and 2.
const QStringList RelationHeadings = {u"称谓"_s, u"姓名"_s, u"出生日期"_s, u"政治面貌"_s,
                                      u"工作单位及职务"_s};
// Indices of editors expected to be multi-line. Every other index below FieldMap::EditorCount is
// expected to be a one-line box.
const QList<int> LongEditors = {16, 20, 21, 22, 23, 60, 62, 64, 66};
// Editors expected to own a preset button. sideButtons also checks the form's preset button map
// against this count. No index appears both here and in DateEditors, so an editor owns at most one
// side button.
const QList<int> PresetEditors = {1,  3,  4,  6,  7,  9,  10, 13, 15, 25, 27,
                                  30, 32, 35, 37, 40, 42, 45, 47, 50, 52, 67};
// Editors expected to own a date tool button. The form's date tool button map must hold exactly
// this many entries.
const QList<int> DateEditors = {2, 5, 8, 26, 31, 36, 41, 46, 51, 57, 58, 59};

// Whether every character shows with the given underline: a character's own
// format wins over the document's default font.
bool everyCharacterUnderlined(const FieldEditor *editor, bool underlined)
{
    // Walks every fragment of every block and returns false at the first one whose shown underline
    // differs from the wanted value.
    const QTextDocument *document = editor->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Either property means the fragment sets underline itself. Otherwise the document's
            // default font decides. For example, a fragment with no underline property in a
            // document whose default font is underlined counts as underlined.
            const bool own = format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                             format.hasProperty(QTextFormat::FontUnderline);
            if ((own ? format.fontUnderline() : document->defaultFont().underline()) != underlined)
                return false;
        }
    }
    // An empty document has no fragments, so it passes for both true and false.
    return true;
}

} // namespace

// One form instance is shared by all slots. Qt Test calls initTestCase once and init before every
// data row, so each test starts with empty, unmarked editors but keeps the layout and the scroll
// position left by earlier tests.
class TestRecordForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void editorsCarryLabels_data();
    void editorsCarryLabels();
    void everyEditorIsNamed();
    void opinionLabelsInTwoParts_data();
    void opinionLabelsInTwoParts();
    void longEditorsAreTallBoxes_data();
    void longEditorsAreTallBoxes();
    void headingsInReadingOrder();
    void editorsStandInTheirSection_data();
    void editorsStandInTheirSection();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void enterInShortFieldMovesOn_data();
    void enterInShortFieldMovesOn();
    void enterInLongFieldBreaksLine_data();
    void enterInLongFieldBreaksLine();
    void sideButtons_data();
    void sideButtons();
    void controlBar_data();
    void controlBar();
    void photoBox();
    void showPhotoFitsTheBox_data();
    void showPhotoFitsTheBox();
    void fieldTextRoundTrip_data();
    void fieldTextRoundTrip();
    void sameTextRaisesNoChange_data();
    void sameTextRaisesNoChange();
    void markCoversLaterText_data();
    void markCoversLaterText();
    void editMenuAtPointer_data();
    void editMenuAtPointer();
    void noStandardContextMenu();
    void presetPanelEntries_data();
    void presetPanelEntries();
    void presetPanelChoosesAndCloses();
    void dateToolPanelControls_data();
    void dateToolPanelControls();
    void dateToolDragsByDisplacement_data();
    void dateToolDragsByDisplacement();
    void fallbacksFollowTheWeight_data();
    void fallbacksFollowTheWeight();
    void rareCharacterKeepsTheWeight();

private:
    // Indexes the form's editors list directly, with no bounds check, so data rows must keep the
    // index within that list.
    FieldEditor *editor(int i) const { return m_form->editors[i]; }
    // Returns the single form child QLabel whose text matches exactly, or null when there is none
    // or more than one.
    QLabel *labelWithText(const QString &text) const;
    // Returns the top of a section heading in form coordinates; see the definition for the
    // out-of-range and missing cases.
    int headingTop(int section) const;
    // Maps the widget's origin into the form, so widgets with different parents can be compared by
    // height.
    int topInForm(const QWidget *widget) const { return widget->mapTo(m_form, QPoint()).y(); }

    // Owns the top-level window. The form is its child and is deleted with it.
    std::unique_ptr<QWidget> m_window;
    RecordForm *m_form = nullptr;
};

void TestRecordForm::initTestCase()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(u"Picture视图(0)"_s);
    // Zero margins let the form fill the window, so the form and window sizes match.
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new RecordForm(m_window.get());
    layout->addWidget(m_form);
    // A fixed size gives the layout checks a known width and height on every run.
    m_window->resize(1100, 800);
    TestPointer::park();
    m_window->show();
    m_window->activateWindow();
    // Keyboard and focus tests need an active window, so the whole case stops here if activation
    // never happens.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestRecordForm::init()
{
    // Resets each editor. Without this, text such as "ab" typed by an Enter row would break the
    // fieldText comparisons of later rows.
    for (FieldEditor *box : m_form->editors) {
        box->setFieldText(QString());
        box->setMarked(false);
    }
}

QLabel *TestRecordForm::labelWithText(const QString &text) const
{
    QLabel *found = nullptr;
    for (QLabel *label : m_form->findChildren<QLabel *>()) {
        if (label->text() == text) {
            // A second match makes the text ambiguous, so null is returned rather than picking
            // either label.
            if (found)
                return nullptr;
            found = label;
        }
    }
    return found;
}

int TestRecordForm::headingTop(int section) const
{
    // Past the last caption the bottom is open. For example, section 5 compares against
    // headingTop(6), which is INT_MAX, so any editor below the last heading passes the upper
    // check.
    if (section >= SectionCaptions.size())
        return std::numeric_limits<int>::max();
    QLabel *heading = labelWithText(SectionCaptions[section]);
    // Returns -1 when the heading is missing or its caption is not unique.
    return heading ? topInForm(heading) : -1;
}

// Each row pairs an editor index with the accessible name it must carry. The custom name editors
// carry numbered names.
void TestRecordForm::editorsCarryLabels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::newRow("name") << 0 << u"姓名"_s;
    QTest::newRow("sex") << 1 << u"性别"_s;
    QTest::newRow("joined the party") << 5 << u"共产党员入党时间"_s;
    QTest::newRow("skills") << 16 << u"熟悉何种专业技术以及有何特长"_s;
    QTest::newRow("relation 1 name") << 24 << u"姓名"_s;
    QTest::newRow("relation 6 work") << 53 << u"工作单位及职务"_s;
    QTest::newRow("reporting unit") << 54 << u"表格呈报单位"_s;
    QTest::newRow("reporting date") << 57 << u"呈报日期"_s;
    QTest::newRow("custom value 1") << 60 << u"自定义字段1"_s;
    QTest::newRow("custom name 1") << 61 << u"自定义名称1"_s;
    QTest::newRow("custom name 2") << 63 << u"自定义名称2"_s;
    QTest::newRow("custom name 3") << 65 << u"自定义名称3"_s;
    QTest::newRow("training") << 66 << u"培训情况"_s;
    QTest::newRow("political status") << 67 << u"政治面貌"_s;
}

void TestRecordForm::editorsCarryLabels()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    // The same "RichTextBox(n)" string must serve as the object name used by findChild and as the
    // accessible description.
    const QString name = u"RichTextBox(%1)"_s.arg(index);
    auto *box = m_form->findChild<FieldEditor *>(name);
    QVERIFY(box);
    // The widget found by name must be the very entry at that position in the editors list, which
    // ties list order to names.
    QCOMPARE(box, editor(index));
    QCOMPARE(box->index(), index);
    QCOMPARE(box->accessibleName(), label);
    QCOMPARE(box->accessibleDescription(), name);
}

void TestRecordForm::opinionLabelsInTwoParts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // Each caption is split over two lines in the label, while the editor's accessible name stays
    // the unsplit FieldMap label.
    QTest::newRow("approving authority") << 55 << u"审批机关\n意见"_s;
    QTest::newRow("appointing authority") << 56 << u"行政任免机关\n意见"_s;
}

void TestRecordForm::opinionLabelsInTwoParts()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    auto *label = m_form->findChild<QLabel *>(u"Label字段(%1)"_s.arg(index));
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    // The buddy links the label to its editor, so the label's mnemonic and accessibility refer to
    // that box.
    QCOMPARE(label->buddy(), editor(index));
    QCOMPARE(editor(index)->accessibleName(), FieldMap::field(index).label);
}

void TestRecordForm::everyEditorIsNamed()
{
    // Custom name editors skip the FieldMap label check because their accessible names are
    // numbered captions, as the editorsCarryLabels rows show.
    for (int i = 0; i < FieldMap::FormEditorCount; ++i) {
        const QString name = u"RichTextBox(%1)"_s.arg(i);
        QVERIFY2(editor(i), qPrintable(name));
        QCOMPARE(editor(i)->objectName(), name);
        QCOMPARE(editor(i)->accessibleDescription(), name);
        QVERIFY(editor(i)->isVisible());
        if (!FieldMap::isCustomName(i))
            QCOMPARE(editor(i)->accessibleName(), FieldMap::field(i).label);
        // Exactly one child may carry each name; a duplicate would make findChild lookups
        // ambiguous.
        QCOMPARE(m_form->findChildren<FieldEditor *>(name).size(), 1);
    }
    // The total count must equal FormEditorCount, so the form holds no FieldEditor outside the
    // numbered set.
    QCOMPARE(m_form->findChildren<FieldEditor *>().size(), FieldMap::FormEditorCount);
}

void TestRecordForm::longEditorsAreTallBoxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("isLong");
    // One row per index, with the expected kind taken from LongEditors.
    for (int i = 0; i < FieldMap::EditorCount; ++i)
        QTest::addRow("RichTextBox(%d)", i) << i << LongEditors.contains(i);
}

void TestRecordForm::longEditorsAreTallBoxes()
{
    QFETCH(int, index);
    QFETCH(bool, isLong);
    FieldEditor *box = editor(index);
    // Editor 0 is a one-line box and gives the reference height for every other editor.
    const int oneLine = editor(0)->height();
    QCOMPARE(box->isMultiLine(), isLong);
    if (isLong) {
        // A long box must be at least three one-line heights tall, wrap at the widget width and
        // scroll vertically when needed.
        QVERIFY2(box->height() >= 3 * oneLine, qPrintable(QString::number(box->height())));
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(box->lineWrapMode(), QTextEdit::WidgetWidth);
    } else {
        // Short boxes must match editor 0 exactly and never show scroll bars.
        QCOMPARE(box->height(), oneLine);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // One line of Han characters and Latin letters shows uncut.
        box->setFieldText(u"汉字Ag"_s);
        // The sample mixes Han characters with letters that rise and descend, so the document
        // height tests the tallest parts of a line against the viewport.
        QVERIFY(box->document()->size().height() <= box->viewport()->height());
    }
}

void TestRecordForm::headingsInReadingOrder()
{
    // Starting at -1 lets the first heading sit at any non-negative top; after that each top must
    // be strictly greater.
    int previous = -1;
    for (int section = 0; section < SectionCaptions.size(); ++section) {
        QLabel *heading = labelWithText(SectionCaptions[section]);
        QVERIFY2(heading, qPrintable(SectionCaptions[section]));
        QVERIFY(heading->isVisible());
        QVERIFY(topInForm(heading) > previous);
        previous = topInForm(heading);
    }

    // The relations' column headings, left to right under their section.
    int left = -1;
    for (const QString &caption : RelationHeadings) {
        QList<QLabel *> headings;
        // Captions such as the name one also label editors elsewhere, so labelWithText would
        // return null. The search is therefore limited to labels lying strictly between the
        // headings of sections 1 and 2.
        for (QLabel *label : m_form->findChildren<QLabel *>()) {
            if (label->text() == caption && topInForm(label) > headingTop(1) &&
                topInForm(label) < headingTop(2))
                headings << label;
        }
        QCOMPARE(headings.size(), 1);
        const int x = headings.first()->mapTo(m_form, QPoint()).x();
        QVERIFY(x > left);
        left = x;
        // Every column heading must sit above editor 25, a cell of the first relation row.
        QVERIFY(topInForm(headings.first()) < topInForm(editor(25)));
    }
}

void TestRecordForm::editorsStandInTheirSection_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("section");
    // The position in the outer list is the section number. Each listed editor's top must fall
    // strictly between that section's heading and the next one.
    const QList<QList<int>> sections = {
        {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 16, 20, 67},
        {24, 25, 26, 27, 28, 29, 33, 38, 43, 48, 49, 50, 51, 52, 53},
        {8, 12, 13, 14, 15, 17, 21, 22, 66},
        {18, 19, 23},
        {54, 55, 56, 57, 58, 59},
        {60, 61, 62, 63, 64, 65}};
    for (qsizetype s = 0; s < sections.size(); ++s) {
        for (int i : sections[s])
            QTest::addRow("RichTextBox(%d)", i) << i << int(s);
    }
}

void TestRecordForm::editorsStandInTheirSection()
{
    QFETCH(int, index);
    QFETCH(int, section);
    const int top = topInForm(editor(index));
    // Both bounds are strict, so an editor level with a heading fails.
    QVERIFY(top > headingTop(section));
    QVERIFY(top < headingTop(section + 1));
}

void TestRecordForm::tabFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Each row is named "from to to" after the two object names.
    auto row = [](const QString &from, const QString &to) {
        QTest::addRow("%s to %s", qPrintable(from), qPrintable(to)) << from << to;
    };
    // Tab from the record scroller in the control bar must enter the form at editor 0.
    row(u"HScroll2"_s, u"RichTextBox(0)"_s);
    row(u"RichTextBox(0)"_s, u"RichTextBox(1)"_s);
    // The steps 1 to 3 to 2 show that Tab follows the screen layout, not the editor numbering.
    row(u"RichTextBox(1)"_s, u"RichTextBox(3)"_s);
    row(u"RichTextBox(3)"_s, u"RichTextBox(2)"_s);
    row(u"RichTextBox(11)"_s, u"RichTextBox(16)"_s);
    row(u"RichTextBox(20)"_s, u"RichTextBox(25)"_s);
    row(u"RichTextBox(28)"_s, u"RichTextBox(30)"_s);
    row(u"RichTextBox(53)"_s, u"RichTextBox(8)"_s);
    row(u"RichTextBox(15)"_s, u"RichTextBox(21)"_s);
    row(u"RichTextBox(22)"_s, u"RichTextBox(19)"_s);
    row(u"RichTextBox(23)"_s, u"RichTextBox(55)"_s);
    row(u"RichTextBox(57)"_s, u"RichTextBox(61)"_s);
    row(u"RichTextBox(61)"_s, u"RichTextBox(60)"_s);
    row(u"RichTextBox(60)"_s, u"RichTextBox(63)"_s);
    row(u"RichTextBox(65)"_s, u"RichTextBox(64)"_s);
    // The exchange items' section follows the custom fields.
    row(u"RichTextBox(64)"_s, u"RichTextBox(68)"_s);
    row(u"RichTextBox(68)"_s, u"RichTextBox(69)"_s);
    // After the last exchange editor, Tab reaches the first photo button.
    row(u"RichTextBox(78)"_s, u"SmartNetButton照片(0)"_s);
}

void TestRecordForm::tabFollowsReadingOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    auto *start = m_form->findChild<QWidget *>(from);
    auto *target = m_form->findChild<QWidget *>(to);
    QVERIFY(start && target);
    start->setFocus(Qt::OtherFocusReason);
    // QTRY waits because focus changes can be delivered after setFocus returns.
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

void TestRecordForm::enterInShortFieldMovesOn_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("key");
    // Key_Return and the keypad Key_Enter must both move on from a short field.
    QTest::newRow("name to sex") << 0 << 1 << int(Qt::Key_Return);
    QTest::newRow("birth date to birthplace") << 2 << 7 << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << 7 << 4 << int(Qt::Key_Enter);
    QTest::newRow("relation across the row") << 26 << 27 << int(Qt::Key_Return);
    // Enter in a custom name moves to its value editor, which has the lower index.
    QTest::newRow("custom name to its value") << 61 << 60 << int(Qt::Key_Return);
}

void TestRecordForm::enterInShortFieldMovesOn()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, key);
    editor(from)->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(editor(from)->hasFocus());
    // The spy is made before typing, so it counts only the focus signal caused by this move.
    // Exactly one signal is expected, carrying the target's index.
    QSignalSpy focused(editor(to), &FieldEditor::focused);
    QTest::keyClicks(editor(from), u"ab"_s);
    QTest::keyClick(editor(from), Qt::Key(key));
    QTRY_VERIFY(editor(to)->hasFocus());
    // Enter must not put a break into a short field: the text stays "ab", and the target stays
    // empty because init cleared it.
    QCOMPARE(editor(from)->fieldText(), u"ab"_s);
    QCOMPARE(editor(to)->fieldText(), QString());
    QCOMPARE(focused.size(), 1);
    QCOMPARE(focused.first().first().toInt(), to);
}

void TestRecordForm::enterInLongFieldBreaksLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Return, keypad Enter and Shift+Return are each tried on a different long editor.
    QTest::newRow("résumé, Return") << 20 << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("custom value, keypad Enter")
        << 60 << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("training, Shift+Return")
        << 66 << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestRecordForm::enterInLongFieldBreaksLine()
{
    QFETCH(int, index);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    editor(index)->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(editor(index)->hasFocus());
    QTest::keyClick(editor(index), Qt::Key_A);
    QTest::keyClick(editor(index), Qt::Key(key), modifiers);
    QTest::keyClick(editor(index), Qt::Key_B);
    // The break is stored as CR LF, and focus stays in the long editor instead of moving on.
    QCOMPARE(editor(index)->fieldText(), u"a\r\nb"_s);
    QVERIFY(editor(index)->hasFocus());
}

void TestRecordForm::sideButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("presets");
    QTest::addColumn<bool>("dateTool");
    // One row per index, flagged from the two tables.
    for (int i = 0; i < FieldMap::EditorCount; ++i)
        QTest::addRow("RichTextBox(%d)", i)
            << i << PresetEditors.contains(i) << DateEditors.contains(i);
}

void TestRecordForm::sideButtons()
{
    QFETCH(int, index);
    QFETCH(bool, presets);
    QFETCH(bool, dateTool);
    QCOMPARE(m_form->presetButtons.size(), PresetEditors.size());
    QCOMPARE(m_form->dateToolButtons.size(), DateEditors.size());

    const QString presetName = u"SmartNetButton菜单(%1)"_s.arg(index);
    const QString dateName = u"SmartNetButton菜单日期岁(%1)"_s.arg(index);
    QCOMPARE(m_form->presetButtons.contains(index), presets);
    QCOMPARE(m_form->dateToolButtons.contains(index), dateTool);
    QCOMPARE(m_form->findChild<FlatButton *>(presetName) != nullptr, presets);
    QCOMPARE(m_form->findChild<FlatButton *>(dateName) != nullptr, dateTool);
    // QMap::value returns null for a missing key. Because the tables never share an index, at most
    // one lookup can find a button.
    FlatButton *button =
        presets ? m_form->presetButtons.value(index) : m_form->dateToolButtons.value(index);
    // An index with neither kind of button has no geometry to check.
    if (!button)
        return;
    QCOMPARE(button->objectName(), presets ? presetName : dateName);
    QVERIFY(button->isVisible());
    // Right beside its editor, on the same line.
    const QRect box(editor(index)->mapTo(m_form, QPoint()), editor(index)->size());
    const QRect beside(button->mapTo(m_form, QPoint()), button->size());
    QVERIFY(beside.left() >= box.right());
    // The gap must stay under 10 pixels, and the button's vertical center must lie strictly inside
    // the editor's height.
    QVERIFY(beside.left() - box.right() < 10);
    QVERIFY(beside.center().y() > box.top() && beside.center().y() < box.bottom());
}

void TestRecordForm::controlBar_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // Captions in button index order: previous, next, first, last, add, delete.
    const QStringList captions = {u"<上一条"_s,    u"下一条>"_s,  u"<<第一条"_s,
                                  u"最后一条>>"_s, u"添加记录"_s, u"删除当前记录"_s};
    for (int i = 0; i < captions.size(); ++i)
        QTest::addRow("SmartNetButtonDATA(%d)", i) << i << captions[i];
}

void TestRecordForm::controlBar()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QWidget *bar = m_form->controlBar;
    QCOMPARE(bar->objectName(), u"Picture顶部控制栏(0)"_s);
    // The bar must sit entirely above the scroll area: its bottom may not pass the scroll area's
    // top.
    QVERIFY(bar->geometry().bottom() <= m_form->scrollArea->geometry().top());

    FlatButton *button = m_form->barButtons[index];
    QCOMPARE(button, bar->findChild<FlatButton *>(u"SmartNetButtonDATA(%1)"_s.arg(index)));
    QCOMPARE(button->caption(), caption);
    QCOMPARE(button->accessibleName(), caption);
    QVERIFY(button->isVisible());

    ScrollBar *scroller = m_form->personScroll;
    QCOMPARE(scroller, bar->findChild<ScrollBar *>(u"HScroll2"_s));
    QCOMPARE(scroller->orientation(), Qt::Horizontal);
    // The record scroller starts at 0 in a fresh form.
    QCOMPARE(scroller->Value(), 0);
    QCOMPARE(scroller->accessibleName(), u"滚动记录"_s);
    QLabel *scrollerCaption = labelWithText(u"滚动记录"_s);
    QVERIFY(scrollerCaption && bar->isAncestorOf(scrollerCaption));

    QCOMPARE(m_form->positionLabel, bar->findChild<QLabel *>(u"LabelDATA"_s));
    // Setting the text must also update the accessible name, so a screen reader reads the position
    // the label shows.
    m_form->positionLabel->setText(u" 3/ 10"_s);
    QCOMPARE(m_form->positionLabel->text(), u" 3/ 10"_s);
    // A screen reader reads the position shown.
    QCOMPARE(m_form->positionLabel->accessibleName(), u" 3/ 10"_s);
    QCOMPARE(m_form->positionLabel->accessibleDescription(), u"LabelDATA"_s);
    QVERIFY(m_form->positionLabel->isVisible());
}

void TestRecordForm::photoBox()
{
    QLabel *picture = m_form->photoBox;
    QCOMPARE(picture->objectName(), u"Picture照片"_s);
    QCOMPARE(picture->accessibleName(), u"照片"_s);
    // The photo box has a fixed size of 120 by 160.
    QCOMPARE(picture->size(), QSize(120, 160));
    QLabel *caption = labelWithText(u"照片"_s);
    QVERIFY(caption);
    QVERIFY(topInForm(caption) < topInForm(picture));
    // Its caption must sit above it, less than 40 pixels higher.
    QVERIFY(topInForm(picture) - topInForm(caption) < 40);

    // At the right of the basic section's fields, below its heading.
    const int left = picture->mapTo(m_form, QPoint()).x();
    // mapTo of the point (width, 0) gives the x just past each editor's right edge; the picture
    // must start further right than all six editors.
    for (int i : {0, 1, 2, 3, 67, 11}) {
        QWidget *box = editor(i);
        QVERIFY(left > box->mapTo(m_form, QPoint(box->width(), 0)).x());
    }
    QVERIFY(topInForm(picture) > headingTop(0));
    // The whole picture, bottom included, must lie above editor 20.
    QVERIFY(topInForm(picture) + picture->height() < topInForm(editor(20)));

    const QStringList captions = {u"清除"_s, u"浏览..."_s};
    // Two buttons, clear and browse, named by index and placed below the picture.
    for (int i = 0; i < 2; ++i) {
        FlatButton *button = m_form->photoButtons[i];
        QCOMPARE(button->objectName(), u"SmartNetButton照片(%1)"_s.arg(i));
        QCOMPARE(button->caption(), captions[i]);
        QVERIFY(button->isVisible());
        QVERIFY(topInForm(button) > topInForm(picture));
    }
}

void TestRecordForm::showPhotoFitsTheBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(400, 100);
    QTest::newRow("small square") << QSize(10, 10);
    QTest::newRow("thin strip") << QSize(1000, 1);
}

void TestRecordForm::showPhotoFitsTheBox()
{
    QFETCH(QSize, size);
    // A solid fill is enough because only the size matters to the fit checks.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    m_form->showPhoto(picture);
    QVERIFY(m_form->hasPhoto());
    // contentsRect excludes the frame, so "room" is the area the pixmap may take.
    const QSize room = m_form->photoBox->contentsRect().size();
    const QSize shown = m_form->photoBox->pixmap().size();
    QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
    // The scaled pixmap must fit both sides and touch at least one, so it is as large as it can
    // be.
    QVERIFY(shown.width() == room.width() || shown.height() == room.height());
    const double aspect = double(size.width()) / size.height();
    // The tolerance allows whole-pixel rounding. With the 400 by 100 row the aspect is 4, so
    // rounding the height by one pixel moves height × 4 by 4, and the tolerance is 4. With the
    // portrait row the aspect is 0.75, and the tolerance stays at 1.
    QVERIFY(qAbs(shown.width() - shown.height() * aspect) <= std::max(1.0, aspect));

    // A null image must clear the photo.
    m_form->showPhoto(QImage());
    QVERIFY(!m_form->hasPhoto());
}

void TestRecordForm::fieldTextRoundTrip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // 10000 copies of one Han character, all on one line.
    const QString longLine(10000, u'字');
    QString longLines;
    // 100 lines of 98 letters plus CR LF, 100 characters each, 10000 in all. The letters cycle
    // from a through z.
    for (int i = 0; i < 100; ++i)
        longLines += QString(98, QChar(u'a' + i % 26)) + u"\r\n"_s;
    QTest::newRow("plain") << 0 << u"张伟"_s << u"张伟"_s;
    // A null string gives a block count of 1, since it contains no CR LF.
    QTest::newRow("empty") << 20 << QString() << QString();
    QTest::newRow("CR LF") << 20 << u"一\r\n二"_s << u"一\r\n二"_s;
    // A lone LF or a lone CR must come back as CR LF.
    QTest::newRow("lone LF") << 20 << u"一\n二"_s << u"一\r\n二"_s;
    QTest::newRow("lone CR") << 20 << u"一\r二"_s << u"一\r\n二"_s;
    // In "d\n\re" the LF comes before the CR, so they are not a CR LF pair. They count as two
    // breaks and leave an empty line between d and e.
    QTest::newRow("mixed") << 20 << u"a\rb\nc\r\nd\n\re"_s << u"a\r\nb\r\nc\r\nd\r\n\r\ne"_s;
    // Two breaks and no text give three empty blocks.
    QTest::newRow("breaks only") << 20 << u"\r\n\r\n"_s << u"\r\n\r\n"_s;
    QTest::newRow("trailing break") << 0 << u"x\r\n"_s << u"x\r\n"_s;
    // Characters outside the BMP are surrogate pairs and must survive whole.
    QTest::newRow("non-BMP") << 0 << u"𠀀𝄞😀"_s << u"𠀀𝄞😀"_s;
    QTest::newRow("no-break space") << 0 << u"a\u00a0b"_s << u"a\u00a0b"_s;
    QTest::newRow("10000 characters") << 0 << longLine << longLine;
    // A long field shows no more than it stores: 10000 characters in lines go
    // to a field without that limit, and a long field is filled to it.
    QTest::newRow("10000 characters in lines") << 0 << longLines << longLines;
    // 50 lines of 8 letters plus CR LF, 10 characters each, 500 characters in all, stored in
    // editor 64.
    QString fullLines;
    for (int i = 0; i < 50; ++i)
        fullLines += QString(8, QChar(u'a' + i % 26)) + u"\r\n"_s;
    QTest::newRow("a long field full, in lines") << 64 << fullLines << fullLines;
}

void TestRecordForm::fieldTextRoundTrip()
{
    QFETCH(int, index);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    editor(index)->setFieldText(stored);
    QCOMPARE(editor(index)->fieldText(), expected);
    // Each CR LF must become its own block. For example, "\r\n\r\n" has two and gives three
    // blocks.
    QCOMPARE(editor(index)->document()->blockCount(), expected.count(u"\r\n"_s) + 1);
}

void TestRecordForm::sameTextRaisesNoChange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("changes");
    // Texts that differ only in their break style are treated as the same and must raise no
    // change.
    QTest::newRow("same") << u"a\r\nb"_s << u"a\r\nb"_s << 0;
    QTest::newRow("same lines, LF") << u"a\r\nb"_s << u"a\nb"_s << 0;
    QTest::newRow("same lines, CR") << u"a\rb"_s << u"a\r\nb"_s << 0;
    QTest::newRow("both empty") << QString() << QString() << 0;
    QTest::newRow("other text") << u"a"_s << u"b"_s << 1;
    // A trailing space counts as different text.
    QTest::newRow("trailing blank") << u"a"_s << u"a "_s << 1;
    QTest::newRow("emptied") << u"a"_s << QString() << 1;
}

void TestRecordForm::sameTextRaisesNoChange()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, changes);
    // Editor 21 is a long editor, so multi-line text stays as it is.
    FieldEditor *box = editor(21);
    box->setFieldText(first);
    // The spy is created after the first call, so it counts only the second one.
    QSignalSpy changed(box, &FieldEditor::fieldChanged);
    box->setFieldText(second);
    QCOMPARE(changed.size(), changes);
    if (changes)
        QCOMPARE(changed.first().first().toInt(), 21);
}

void TestRecordForm::markCoversLaterText_data()
{
    QTest::addColumn<int>("index");
    // The mark is tried on one short and one long editor.
    QTest::newRow("short") << 1;
    QTest::newRow("long") << 20;
}

void TestRecordForm::markCoversLaterText()
{
    QFETCH(int, index);
    FieldEditor *box = editor(index);
    // The text is set before marking, so the mark must also underline text that already exists.
    box->setFieldText(u"男"_s);
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QSignalSpy changed(box, &FieldEditor::fieldChanged);

    box->setMarked(true);
    QVERIFY(box->isMarked());
    // Marking is a display change and must not raise fieldChanged.
    QCOMPARE(changed.size(), 0);
    QVERIFY(everyCharacterUnderlined(box, true));
    // Typing at both ends checks that new characters take the mark whether inserted before or
    // after marked text.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, u"x"_s);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, u"y"_s);
    QCOMPARE(box->fieldText(), u"x男y"_s);
    // Two keystrokes give two change signals, and the last one carries the index.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toInt(), index);
    QVERIFY(everyCharacterUnderlined(box, true));
    // Replacing the whole text, here with two lines, must keep the mark.
    box->setFieldText(u"新的\r\n内容"_s);
    QVERIFY(everyCharacterUnderlined(box, true));

    // Unmarking removes the underline from every character, and text typed afterwards stays plain.
    box->setMarked(false);
    QVERIFY(!box->isMarked());
    QVERIFY(everyCharacterUnderlined(box, false));
    QTest::keyClicks(box, u"z"_s);
    QVERIFY(everyCharacterUnderlined(box, false));
}

void TestRecordForm::editMenuAtPointer_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("right button, short field") << 0 << false;
    QTest::newRow("right button, long field") << 20 << false;
    QTest::newRow("menu key, short field") << 0 << true;
    QTest::newRow("menu key, long field") << 20 << true;
}

void TestRecordForm::editMenuAtPointer()
{
    QFETCH(int, index);
    QFETCH(bool, byKey);
    FieldEditor *box = editor(index);
    // Scrolls editor 20 into view, so the pointer can be placed over it on screen.
    m_form->ensureVisible(index);
    box->setFieldText(u"文字"_s);
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    // The pointer away from the caret: the menu goes where the pointer is.
    const QPoint pointer = box->mapToGlobal(QPoint(box->width() - 8, box->height() / 2));
    QVERIFY(TestPointer::place(pointer));

    QSignalSpy requested(box, &FieldEditor::editMenuRequested);
    // The menu key must also count as one user editing signal; a right click must count as none.
    QSignalSpy keys(box, &FieldEditor::userEditing);
    if (byKey)
        QTest::keyClick(box, Qt::Key_Menu);
    else
        QTest::mouseClick(box->viewport(), Qt::RightButton, {}, QPoint(4, 4));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().at(0).toInt(), index);
    QCOMPARE(requested.first().at(1).toPoint(), pointer);
    QCOMPARE(keys.size(), byKey ? 1 : 0);
    // The editor only raises the request: no popup may open, and the text must stay unchanged.
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(box->fieldText(), u"文字"_s);
}

void TestRecordForm::noStandardContextMenu()
{
    FieldEditor *box = editor(0);
    m_form->ensureVisible(0);
    // Sends each reason straight to the viewport; neither may open the standard context menu.
    for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        QContextMenuEvent event(reason, QPoint(4, 4), box->viewport()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(box->viewport(), &event);
        QVERIFY(!QApplication::activePopupWidget());
    }
}

void TestRecordForm::presetPanelEntries_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("entries");
    // Rows give a panel number with its entries in order. Index 2, a date editor, has no presets.
    QTest::newRow("1") << 1 << QStringList{u"男"_s, u"女"_s};
    QTest::newRow("3") << 3 << QStringList{u"汉族"_s, u"少数民族"_s};
    QTest::newRow("4") << 4 << QStringList{u"省"_s, u"市"_s, u"县"_s};
    QTest::newRow("6") << 6 << QStringList{u"健康"_s};
    QTest::newRow("9") << 9 << QStringList{u"研究生"_s, u"本科"_s, u"专科"_s, u"高中"_s, u"初中"_s};
    QTest::newRow("10") << 10
                        << QStringList{u"院士"_s, u"博士后"_s, u"博士"_s, u"硕士"_s, u"学士"_s};
    QTest::newRow("13") << 13 << QStringList{u"."_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                             u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"0"_s};
    QTest::newRow("25") << 25 << QStringList{u"父亲"_s, u"母亲"_s};
    QTest::newRow("27") << 27 << QStringList{u"共产党员"_s, u"群众"_s};
    QTest::newRow("67") << 67 << QStringList{u"共产党员"_s, u"民主党派"_s};
    QTest::newRow("none") << 2 << QStringList();
}

void TestRecordForm::presetPanelEntries()
{
    QFETCH(int, panel);
    QFETCH(QStringList, entries);
    // The static list must match the row; a panel built from it under a plain host is then
    // checked.
    QCOMPARE(PresetPanel::presetsOf(panel), entries);
    QWidget host;
    PresetPanel presets(panel, PresetPanel::presetsOf(panel), &host);
    QCOMPARE(presets.objectName(), u"Picture下拉菜单(%1)"_s.arg(panel));
    QCOMPARE(presets.panel(), panel);
    // A new panel stays hidden until it is popped up.
    QVERIFY(presets.isHidden());
    QCOMPARE(presets.entries().size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        FlatButton *entry = presets.entries()[i];
        // All entries share one object name, so they are told apart only by caption and position.
        QCOMPARE(entry->objectName(), u"SmartNetButton下拉菜单"_s);
        QCOMPARE(entry->caption(), entries[i]);
        QCOMPARE(entry->parentWidget(), &presets);
    }
}

void TestRecordForm::presetPanelChoosesAndCloses()
{
    QWidget host;
    // Made before the editor, so it has to be raised to stand above it.
    auto *panel = new PresetPanel(3, PresetPanel::presetsOf(3), &host);
    auto *layout = new QVBoxLayout(&host);
    auto *box = new FieldEditor(3, u"民族"_s, false, &host);
    auto *other = new QLineEdit(&host);
    layout->addWidget(box);
    layout->addWidget(other);
    layout->addStretch();
    host.resize(400, 300);
    TestPointer::park();
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());

    // The box's geometry is in host coordinates. The panel is also a host child, so its position
    // uses the same coordinates.
    const QPoint over = box->geometry().topLeft() + QPoint(20, 4);
    panel->popUpAt(over);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), over);
    // Popping up must move focus into the panel.
    QTRY_VERIFY(panel->isAncestorOf(QApplication::focusWidget()));
    // The widget a few pixels inside the panel's corner must be the panel or one of its children,
    // which shows it was raised above the editor.
    QWidget *onTop = host.childAt(over + QPoint(4, 4));
    QVERIFY(onTop == panel || panel->isAncestorOf(onTop));

    QSignalSpy chosen(panel, &PresetPanel::entryChosen);
    // Clicking the second entry must emit its caption once.
    QTest::mouseClick(panel->entries()[1], Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toString(), u"少数民族"_s);
    // Moving between its own entries keeps it open.
    panel->entries()[0]->setFocus(Qt::TabFocusReason);
    QVERIFY(panel->isVisible());

    // Focus leaving to a widget outside the panel must close it without choosing another entry.
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(chosen.size(), 1);
}

void TestRecordForm::dateToolPanelControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Each row pairs a button's object name with its caption.
    QTest::newRow("date to years") << u"SmartNetButton日期岁"_s << u"↓"_s;
    QTest::newRow("years to date") << u"SmartNetButton岁日期"_s << u"↑"_s;
    QTest::newRow("today") << u"SmartNetButton日期岁当前时间"_s << u"当前的日期"_s;
    QTest::newRow("close") << u"SmartNetButton日期岁关"_s << u"关闭此活动工具箱"_s;
}

void TestRecordForm::dateToolPanelControls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget host;
    host.resize(500, 400);
    DateToolPanel tool(&host);
    QCOMPARE(tool.objectName(), u"Picture下拉菜单日期岁"_s);
    QVERIFY(tool.isHidden());
    QCOMPARE(tool.yearsBox->objectName(), u"RichTextBox岁日期"_s);
    QCOMPARE(tool.handle->objectName(), u"Picture日期岁句柄"_s);
    QCOMPARE(tool.handle->text(), u"日期与距今年限转换"_s);
    // The button found by name must be one of the four public members.
    const QList<FlatButton *> members = {tool.dateToYearsButton, tool.yearsToDateButton,
                                         tool.todayButton, tool.closeButton};
    auto *button = tool.findChild<FlatButton *>(name);
    QVERIFY(button);
    QVERIFY(members.contains(button));
    QCOMPARE(button->caption(), caption);

    TestPointer::park();
    host.show();
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // For each row the click must emit Click exactly once, and the test expects the panel still
    // visible afterwards.
    QSignalSpy clicked(button, &FlatButton::Click);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(tool.isVisible());
}

void TestRecordForm::dateToolDragsByDisplacement_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("steps");
    QTest::addColumn<QPoint>("shift");
    // The shift column is the expected move of the panel. Holding the right button must not move
    // it.
    QTest::newRow("right and down")
        << Qt::LeftButton << QPoint(10, 5) << QList<QPoint>{{30, 20}} << QPoint(30, 20);
    QTest::newRow("left and down, in steps")
        << Qt::LeftButton << QPoint(40, 8) << QList<QPoint>{{-5, 4}, {-10, 12}, {-15, 22}}
        << QPoint(-15, 22);
    // Going out and coming back must leave the panel where it started.
    QTest::newRow("there and back")
        << Qt::LeftButton << QPoint(20, 6) << QList<QPoint>{{50, 50}, {0, 0}} << QPoint(0, 0);
    QTest::newRow("right button held")
        << Qt::RightButton << QPoint(10, 5) << QList<QPoint>{{30, 20}} << QPoint(0, 0);
}

void TestRecordForm::dateToolDragsByDisplacement()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, steps);
    QFETCH(QPoint, shift);
    QWidget host;
    host.resize(600, 500);
    DateToolPanel tool(&host);
    tool.move(150, 120);
    TestPointer::park();
    host.show();
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QLabel *handle = tool.handle;
    // Each step is an offset from the grabbed global point. Every move is mapped back into the
    // handle's current coordinates after the handle has moved, so the panel's final move equals
    // the last step.
    const QPoint grabbed = handle->mapToGlobal(press);
    QTest::mousePress(handle, button, {}, press);
    // The pointer moves on the screen; the handle moves under it.
    for (const QPoint &step : steps)
        QTest::mouseMove(handle, handle->mapFromGlobal(grabbed + step));
    // The release happens at the final point with the same button.
    QTest::mouseRelease(handle, button, {}, handle->mapFromGlobal(grabbed + steps.last()));
    // The panel started at (150, 120), so the expected position is that point plus the shift.
    QCOMPARE(tool.pos(), QPoint(150, 120) + shift);
}

// Faces written "family:weight".
static QList<HanFaces::Face> faces(const QStringList &written)
{
    // The part before the first colon is the family and the rest is the weight; toInt gives 0 for
    // a missing or bad weight. For example, "Main TC:700" becomes {"Main TC", 700}.
    QList<HanFaces::Face> list;
    for (const QString &face : written)
        list << HanFaces::Face{face.section(u':', 0, 0), face.section(u':', 1).toInt()};
    return list;
}

void TestRecordForm::fallbacksFollowTheWeight_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QStringList>("fallbacks");
    // The installed faces weigh either 300 or 400, which gives two weight groups to order.
    const QStringList installed{u"AR PL UMing CN:300"_s,    u"AR PL UMing HK:300"_s,
                                u"Noto Sans CJK JP:400"_s,  u"Noto Sans CJK SC:400"_s,
                                u"Noto Serif CJK SC:400"_s, u"Noto Sans CJK TC:400"_s};
    // The main face is left out of its own list. With a main weight of 400, every 400 face must
    // come before both 300 faces.
    QTest::newRow("regular face: the lighter ones last")
        << u"Noto Sans CJK SC:400"_s << installed
        << QStringList{u"Noto Sans CJK JP"_s, u"Noto Sans CJK TC"_s, u"Noto Serif CJK SC"_s,
                       u"AR PL UMing CN"_s, u"AR PL UMing HK"_s};
    // With a main weight of 300, the other 300 face comes first, followed by the 400 faces.
    QTest::newRow("light face: the light ones first")
        << u"AR PL UMing CN:300"_s << installed
        << QStringList{u"AR PL UMing HK"_s, u"Noto Sans CJK JP"_s, u"Noto Sans CJK SC"_s,
                       u"Noto Serif CJK SC"_s, u"Noto Sans CJK TC"_s};
    // The distances from 500 are Regular 100, Main TC 200, Light 200 and Black 400. Main TC and
    // Light tie at 200, and the row expects Main TC first.
    QTest::newRow("nearer weight before farther")
        << u"Main SC:500"_s
        << QStringList{u"Black:900"_s, u"Light:300"_s, u"Regular:400"_s, u"Main TC:700"_s}
        << QStringList{u"Regular"_s, u"Main TC"_s, u"Light"_s, u"Black"_s};
    // When the main face is the only candidate, the list is empty.
    QTest::newRow("none besides") << u"Noto Sans CJK SC:400"_s
                                  << QStringList{u"Noto Sans CJK SC:400"_s} << QStringList();
}

void TestRecordForm::fallbacksFollowTheWeight()
{
    QFETCH(QString, main);
    QFETCH(QStringList, candidates);
    QFETCH(QStringList, fallbacks);
    // The main face is parsed through the same helper and taken as its single entry.
    QCOMPARE(HanFaces::fallbacksFor(faces({main}).first(), faces(candidates)), fallbacks);
}

// A rare character of a name (𠈌, U+2020C) is drawn in a face of the weight
// of the characters around it, and not as a missing glyph.
void TestRecordForm::rareCharacterKeepsTheWeight()
{
    // Skips the test when no Han face is installed, since nothing could be checked.
    const QStringList &han = HanFaces::installed();
    if (han.isEmpty())
        QSKIP("no face for Simplified Chinese is installed");
    // The form's font families must start with the installed Han faces, in the same order.
    QCOMPARE(m_form->font().families().first(han.size()), han);
    // Laid out in the font the name editor's text is drawn in.
    QTextLayout layout(u"王\U0002020C明"_s, editor(0)->document()->defaultFont());
    // One line is enough for three characters, which makes glyphRuns cover the whole text.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QSet<int> weights;
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        // Every run must use one of the Han faces, and no glyph may be index 0, the font's missing
        // glyph.
        QVERIFY2(han.contains(face.familyName()), qPrintable(face.familyName()));
        weights << QFontDatabase::weight(face.familyName(), face.styleName());
        for (const quint32 glyph : run.glyphIndexes()) {
            QVERIFY(glyph != 0);
            ++glyphs;
        }
    }
    // Three glyphs for three characters: the rare one is drawn, not split or dropped.
    QCOMPARE(glyphs, 3);
    // All runs must share one weight, even when the rare character comes from a fallback face.
    QCOMPARE(weights.size(), 1);
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestRecordForm)
#include "tst_recordform.moc"
