#include "gui/form/FieldEditor.h"

#include "gui/form/FieldEditorAccessible.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/records/FieldMap.h"
#include "logic/records/LongText.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {
constexpr int LongBoxLines = 4;
constexpr int TextMargin = 2;
} // namespace

FieldEditor::FieldEditor(int index, const QString &label, bool multiLine, QWidget *parent)
    : QTextEdit(parent), m_index(index), m_multiLine(multiLine)
{
    nameWidget(this, u"RichTextBox(%1)"_s.arg(index), label);
    setAcceptRichText(false);
    // Tab walks the form in reading order instead of typing a tab.
    setTabChangesFocus(true);
    document()->setDocumentMargin(TextMargin);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (multiLine) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setLineWrapMode(QTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    fitHeight();
    FieldEditorAccessible::install();
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_changePending = true; });
    // The document's own signal: the editor's textChanged misses texts the
    // program puts in with setPlainText.
    connect(document(), &QTextDocument::contentsChanged, this, &FieldEditor::contentChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &FieldEditor::rememberCaret);
    connect(this, &QTextEdit::selectionChanged, this, &FieldEditor::rememberCaret);
}

QString FieldEditor::fieldText() const
{
    // The raw text keeps no-break spaces, which toPlainText() would turn into
    // blanks; both separators are line breaks the user typed.
    return storedText(document()->toRawText());
}

QString FieldEditor::editorText(QString fieldText)
{
    fieldText.replace(u"\r\n"_s, u"\n"_s);
    fieldText.replace(u'\r', u'\n');
    return fieldText;
}

QString FieldEditor::storedText(QString documentText)
{
    documentText.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    documentText.replace(QChar::LineSeparator, u"\r\n"_s);
    return documentText;
}

void FieldEditor::setFieldText(const QString &text)
{
    const QString shown = editorText(text);
    QString stored = shown;
    stored.replace(u'\n', u"\r\n"_s);
    // Refilling every editor on each record change stays cheap, and an
    // unchanged field raises no change.
    if (stored == fieldText())
        return;
    // A long field's stored text does not pass its limit: the program
    // writes no more. A short field's may, in a rescued working copy from before the
    // limit; it is shown as stored rather than refused.
    const QScopedValueRollback showing(m_showingStored, !FieldMap::isLong(m_index));
    setPlainText(shown);
}

bool FieldEditor::holds(const QString &fieldText) const
{
    return LongText::length(fieldText) <= FieldMap::textLimit(m_index);
}

bool FieldEditor::insertText(const QString &text)
{
    m_lastChangeRefused = false;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    if (m_lastChangeRefused)
        return false;
    setTextCursor(cursor);
    return true;
}

bool FieldEditor::replaceRange(int start, int end, const QString &text)
{
    if (isReadOnly())
        return false;
    emit userEditing(m_index);
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    m_lastChangeRefused = false;
    // Removing and inserting as one change: text that does not fit leaves
    // the old text, not an empty field.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    return !m_lastChangeRefused;
}

void FieldEditor::contentChanged()
{
    m_changePending = false;
    if (m_restoring)
        return;
    // The raw text leaves out what an input method is still composing.
    const QString now = document()->toRawText();
    if (now == m_kept)
        return;
    // A text already past the limit may still be shortened.
    const QString stored = storedText(now);
    if (!holds(stored) && !m_showingStored &&
        LongText::length(stored) > LongText::length(storedText(m_kept))) {
        m_lastChangeRefused = true;
        restoreKept(now);
        emit textRefused(m_index);
        return;
    }
    m_kept = now;
    rememberCaret();
    emit fieldChanged(m_index);
}

void FieldEditor::restoreKept(const QString &text)
{
    // Only the stretch that differs is put back: the rest keeps its place on
    // screen. A stretch never starts or ends inside a surrogate pair.
    const qsizetype common = std::min(text.size(), m_kept.size());
    qsizetype head = 0;
    while (head < common && text[head] == m_kept[head])
        ++head;
    if (head > 0 && text[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < common - head && text[text.size() - 1 - tail] == m_kept[m_kept.size() - 1 - tail])
        ++tail;
    if (tail > 0 && text[text.size() - tail].isLowSurrogate())
        --tail;

    const QScopedValueRollback restoring(m_restoring, true);
    QTextCursor cursor(document());
    cursor.setPosition(int(head));
    cursor.setPosition(int(text.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(m_kept.mid(head, m_kept.size() - head - tail));
    const int last = document()->characterCount() - 1;
    cursor.setPosition(std::min(m_keptAnchor, last));
    cursor.setPosition(std::min(m_keptPosition, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void FieldEditor::rememberCaret()
{
    if (m_changePending || m_restoring)
        return;
    const QTextCursor cursor = textCursor();
    m_keptAnchor = cursor.anchor();
    m_keptPosition = cursor.position();
}

void FieldEditor::setMarked(bool marked)
{
    m_marked = marked;
    // The editor's font is the document's default format, so the underline
    // covers every character, also those typed or loaded later. Only the
    // underline is set here; everything else is still inherited.
    QFont underline;
    underline.setUnderline(marked);
    setFont(underline);
}

void FieldEditor::fitHeight()
{
    // Measured on Han characters and Latin letters: a line that mixes fonts
    // is taller than the font's own line spacing. Measured once per font:
    // the form has 68 editors in two sizes.
    static QHash<QString, int> heights;
    const QString key = font().key() + (m_multiLine ? u"|long"_s : u"|short"_s);
    auto found = heights.constFind(key);
    if (found == heights.cend()) {
        QTextDocument probe;
        probe.setDefaultFont(font());
        probe.setDocumentMargin(document()->documentMargin());
        probe.setPlainText(QStringList(m_multiLine ? LongBoxLines : 1, u"汉字Ag"_s).join(u'\n'));
        found = heights.insert(key, qCeil(probe.size().height()));
    }
    setFixedHeight(found.value() + 2 * frameWidth());
}

void FieldEditor::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

void FieldEditor::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    emit focused(m_index);
}

namespace {

// The edit commands whose standard keys run the program's own commands, so
// that they reach the undo history and the multi-clipboard.
QString editCommandOf(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo))
        return QStringLiteral("key撤销");
    if (event->matches(QKeySequence::Redo))
        return QStringLiteral("key重复");
    if (event->matches(QKeySequence::Cut))
        return QStringLiteral("key剪切");
    if (event->matches(QKeySequence::Copy))
        return QStringLiteral("key复制");
    if (event->matches(QKeySequence::Paste))
        return QStringLiteral("key粘贴");
    return QString();
}

} // namespace

bool FieldEditor::event(QEvent *event)
{
    // The edit box would take these keys for itself before they arrive as
    // key presses.
    if (event->type() == QEvent::ShortcutOverride &&
        !editCommandOf(static_cast<QKeyEvent *>(event)).isEmpty()) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void FieldEditor::keyPressEvent(QKeyEvent *event)
{
    emit userEditing(m_index);
    if (const QString command = editCommandOf(event); !command.isEmpty()) {
        emit editShortcut(command);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Menu) {
        emit editMenuRequested(m_index, QCursor::pos());
        event->accept();
        return;
    }
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A one-line field takes no line break: Enter goes on to the next field.
    if (!m_multiLine && lineBreak) {
        focusNextChild();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Text composed in an input method reaches the editor without key presses.
void FieldEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
        event->replacementLength() > 0)
        emit userEditing(m_index);
    QTextEdit::inputMethodEvent(event);
}

void FieldEditor::insertFromMimeData(const QMimeData *source)
{
    emit userEditing(m_index);
    QTextEdit::insertFromMimeData(source);
}

void FieldEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit editMenuRequested(m_index, QCursor::pos());
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

// The program's own edit menu replaces the standard one.
void FieldEditor::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
