/*
 * Runs find, replace and replace-all over the persons of the open document, driven by two boxes
 * and three buttons built in the left pane's find section. Each step asks a SearchWalk for the
 * next hit from the saved search cursor. It reads the person the walk is at from m_sources and
 * persons ahead through m_scan, which runStep opens and closes around the walk. Find and Replace
 * stop at the first hit and bring the form to that person; replace-all starts from the first
 * person, counting replacements made and refused. The cursor left at the end is kept in m_cursor
 * for the next step.
 */
#include "gui/form/FindReplace.h"

#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PaneSections.h"
#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/records/LongText.h"
#include "logic/records/RecordSources.h"
#include "logic/records/SearchWalk.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The progress value reached at the last person; runStep scales it by current / last.
constexpr int ProgressWidth = 2800;

// The editor counts a CR LF pair of a field's text as one line break.
int editorPosition(const QString &fieldText, int index)
{
    // Each CR LF pair starting before index makes the editor position one smaller. In "a\r\nb",
    // index 3 (the b) becomes 2, and a pair starting exactly at index is not counted.
    int position = index;
    for (qsizetype at = fieldText.indexOf(u"\r\n"_s); at >= 0 && at < index;
         at = fieldText.indexOf(u"\r\n"_s, at + 2))
        --position;
    return position;
}
} // namespace

FindReplace::FindReplace(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                         RecordSources &sources, RecordNavigator &navigator, Speaker &assistant,
                         PaneSections &leftPane, PaneCommands &paneCommands, QObject *parent)
    : QObject(parent), m_writes(writes), m_document(document), m_form(form), m_sources(sources),
      m_navigator(navigator), m_assistant(assistant), m_paneCommands(paneCommands)
{
    QFrame *section =
        leftPane.addSection(u"查找和替换"_s, u"查找和替换>>>"_s, PaneSection::Find, 1200);
    // The boxes start at x 48, so their right edge stops 10 pixels short of the section's edge.
    const int boxWidth = section->width() - 58;
    auto *findLabel = new QLabel(u"查找："_s, section);
    findLabel->setGeometry(10, 0, 40, 20);
    m_find = new QLineEdit(section);
    nameWidget(m_find, u"RichTextBox左窗格(0)"_s, u"查找内容"_s);
    m_find->setGeometry(48, 0, boxWidth, 20);
    auto *replaceLabel = new QLabel(u"替换："_s, section);
    replaceLabel->setGeometry(10, 22, 40, 20);
    m_replacement = new QLineEdit(section);
    nameWidget(m_replacement, u"RichTextBox左窗格(1)"_s, u"替换为"_s);
    m_replacement->setGeometry(48, 22, boxWidth, 20);

    const QString captions[3] = {u"查找   "_s, u"替换   "_s, u"全部替换     "_s};
    const int widths[3] = {46, 46, 72};
    int left = 10;
    // Buttons are laid left to right with 4-pixel gaps (x 10, 60 and 110) and named 10 to 12, the
    // same numbers the pane commands and button() use.
    for (int k = 0; k < 3; ++k) {
        auto *button =
            new FlatButton(u"SmartNetButton按钮(%1)"_s.arg(10 + k), captions[k], section);
        button->setFocusFaceColours();
        button->setGeometry(left, 44, widths[k], 20);
        left += widths[k] + 4;
        m_buttons << button;
    }
    m_paneCommands.add(10, m_buttons[0], [this] { FindNext(); });
    m_paneCommands.add(11, m_buttons[1], [this] { ReplaceNext(); });
    m_paneCommands.add(12, m_buttons[2], [this] { ReplaceAll(); });
}

FlatButton *FindReplace::button(int index) const
{
    // button() takes 10 to 12; any other index gives null through QList::value.
    return m_buttons.value(index - 10);
}

void FindReplace::FindNext()
{
    runStep(Step::Find);
}

void FindReplace::ReplaceNext()
{
    runStep(Step::Replace);
}

void FindReplace::ReplaceAll()
{
    runStep(Step::ReplaceAll);
}

QString FindReplace::storedText(int person, int editor)
{
    // Custom-name fields are read from m_sources, whatever person is asked for; other fields come
    // from the scanned row, or are empty when that person cannot be reached.
    if (FieldMap::isCustomName(editor))
        return m_sources.fieldText(editor);
    return m_scan.seek(person) ? m_scan.fieldText(editor) : QString();
}

void FindReplace::clearSelections()
{
    for (FieldEditor *editor : m_form.editors) {
        QTextCursor cursor = editor->textCursor();
        if (!cursor.hasSelection())
            continue;
        cursor.clearSelection();
        editor->setTextCursor(cursor);
    }
}

void FindReplace::showMatch(const SearchHit &hit, int length)
{
    // The fields tried before this one keep no highlighted text.
    clearSelections();
    FieldEditor *editor = m_form.editors[hit.editor];
    editor->setFocus();
    m_form.setCurrentEditor(hit.editor);
    const QString text = m_sources.fieldText(hit.editor);
    // hit.start counts from 1 in the stored text, so 1 is subtracted before CR LF pairs are
    // discounted to get editor positions.
    const int from = editorPosition(text, hit.start - 1);
    const int to = editorPosition(text, hit.start - 1 + length);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    m_form.ensureVisible(hit.editor);
}

bool FindReplace::replaceInEditor(const SearchHit &hit, const QString &replacement)
{
    // The match is selected first so that insertText overwrites it; on success the inserted text
    // is selected in turn, measured by the replacement's length.
    showMatch(hit, hit.length);
    if (!m_form.editors[hit.editor]->insertText(FieldEditor::editorText(replacement)))
        return false;
    showMatch(hit, int(replacement.size()));
    return true;
}

bool FindReplace::replaceInRow(const SearchHit &hit, const QString &replacement)
{
    QString text = m_sources.fieldText(hit.editor);
    text.replace(hit.start - 1, hit.length, replacement);
    // The length is checked against the field's limit before anything is written, so a refused
    // replacement leaves the row untouched.
    if (LongText::length(text) > FieldMap::textLimit(hit.editor))
        return false;
    m_sources.setFieldText(hit.editor, text);
    return true;
}

void FindReplace::endOfDocument(Step step, int replacements, int refused)
{
    clearSelections();
    // Every ending, found or not, returns the form to the first person with no selection left.
    m_navigator.backToFirstPerson();
    if (step != Step::ReplaceAll) {
        m_assistant.say(u"抱歉，没有找到您所需要的内容。"_s, Animation::注意);
        return;
    }
    QString message = u"恭喜，已经替换了所有可能替换的内容，共替换%1处。"_s.arg(replacements);
    if (refused > 0)
        message +=
            u"另有%1处替换后会超出栏目能容纳的字数（长文本栏目%2字，其他栏目%3字），没有替换。"_s
                .arg(refused)
                .arg(FieldMap::LongTextLimit)
                .arg(FieldMap::ShortTextLimit);
    m_assistant.say(message, refused > 0 ? Animation::注意 : Animation::魔法);
}

void FindReplace::runStep(Step step)
{
    const RaisedFlag busy(m_busy);
    // The RefillingEditors raise is held only for replace-all and lasts until runStep returns; the
    // optional leaves Find and Replace without it.
    std::optional<EditorWrites::Raise> refilling;
    if (step == Step::ReplaceAll)
        refilling.emplace(m_writes, EditorWrites::RefillingEditors);
    clearSelections();
    m_paneCommands.showProgress(step == Step::Find ? u"正在搜索..."_s : u"正在替换..."_s);
    SearchCursor cursor = m_cursor;
    // Replace-all covers the whole document, whichever person a find left
    // the cursor in.
    if (step == Step::ReplaceAll) {
        m_navigator.backToFirstPerson();
        cursor = SearchCursor{};
    }

    m_scan.open(m_sources.databaseName());
    const int last = m_navigator.lastPosition();
    // With a new person pending, the walk starts from the last position instead of the sources'
    // position.
    int current = m_navigator.newPersonPending() ? last : m_sources.position();
    // The person the form shows; replace-all moves the rows on alone.
    const int shown = current;
    const SearchWalk walk(
        [this, &current](int person, int editor) {
            // current is captured by reference, so when the walk moves on, the person it is at is
            // read from m_sources and every other person through storedText.
            return person == current ? m_sources.fieldText(editor) : storedText(person, editor);
        },
        TextRules::Pattern(m_find->text()));
    const QString replacement = m_replacement->text();
    bool replaced = false;
    int replacements = 0;
    int refused = 0;
    for (;;) {
        const std::optional<SearchHit> hit = walk.next(current, last, cursor);
        if (!hit) {
            endOfDocument(step, replacements, refused);
            break;
        }
        // Replace-all moves every record set by the difference without moving the form, which
        // stays on the person it showed; Find and Replace navigate the form to the hit's person.
        if (hit->person != current) {
            if (step == Step::ReplaceAll) {
                const int steps = hit->person - current;
                m_sources.moveAll([steps](RecordSet &set) { set.move(steps); });
            } else {
                m_navigator.goToPerson(hit->person);
            }
            current = hit->person;
            // The check on last keeps the division off zero; with current 5 and last 10, the
            // progress value is 1400.
            if (last > 0)
                m_paneCommands.setProgress(ProgressWidth * current / last);
        }
        if (step == Step::Find) {
            showMatch(*hit, hit->length);
            // Advancing past the hit makes the next FindNext continue after this match rather than
            // find it again.
            SearchWalk::advance(cursor, hit->start, hit->fieldLength);
            m_assistant.say(u"祝贺您，找到了您所需要的内容。"_s, Animation::鼓励);
            break;
        }
        if (step == Step::Replace) {
            // One replacement, then the step ends; the cursor advances past the hit whether or not
            // the replacement was made.
            replaced = replaceInEditor(*hit, replacement);
            SearchWalk::advance(cursor, hit->start, hit->fieldLength);
            break;
        }
        // Persons the form never shows are changed in their rows.
        if (current == shown ? replaceInEditor(*hit, replacement)
                             : replaceInRow(*hit, replacement)) {
            replaced = true;
            ++replacements;
            // A made replacement resumes the walk through resumeAfterReplacement, while a refused
            // one is stepped over with advance as Find does.
            walk.resumeAfterReplacement(cursor, *hit, replacement);
        } else {
            ++refused;
            SearchWalk::advance(cursor, hit->start, hit->fieldLength);
        }
    }
    // The walk's cursor is saved only after the loop, so the next step starts where this one
    // ended.
    m_cursor = cursor;
    m_scan.close();
    // Replacements change the document even though the dispatcher keeps
    // them from counting as typing.
    if (replaced)
        m_document.markModified();
}
