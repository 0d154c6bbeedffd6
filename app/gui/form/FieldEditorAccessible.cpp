/*
 * Presents a field editor to screen readers and automation tools as an editable text. install()
 * registers, once, a factory that builds this interface for each widget whose class name is
 * FieldEditor, and interface_cast hands out its plain-text and editable-text views. Reads come
 * from the editor's document and text cursor, with offsets kept inside the text by cursorAt. Every
 * write, whether setText on the value or an insert, delete or replace, is one replaceRange call on
 * the editor, with incoming text converted by FieldEditor::editorText.
 */
#include "gui/form/FieldEditorAccessible.h"

#include "gui/form/FieldEditor.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Answers null for any other class name or for an object that is not a widget, so Qt goes on to
// its other factories and its own defaults; the static_cast rests on the class-name match.
QAccessibleInterface *fieldEditorFactory(const QString &className, QObject *object)
{
    if (className == "FieldEditor"_L1 && object && object->isWidgetType())
        return new FieldEditorAccessible(static_cast<FieldEditor *>(object));
    return nullptr;
}

} // namespace

FieldEditorAccessible::FieldEditorAccessible(FieldEditor *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

void FieldEditorAccessible::install()
{
    // A function-local static runs its lambda only on the first call to install(), so later calls
    // never register the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(fieldEditorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

FieldEditor *FieldEditorAccessible::editor() const
{
    return static_cast<FieldEditor *>(widget());
}

// Each base class sits at its own address inside this object, so the pointer is cast to the exact
// interface the client asks for; any other kind goes to the widget's default.
void *FieldEditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldEditorAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = editor()->isMultiLine();
    // Exactly one of readOnly and editable is set, following the editor's own read-only flag.
    if (editor()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QString FieldEditorAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return editor()->toPlainText();
    return QAccessibleWidget::text(type);
}

void FieldEditorAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // The whole text, offsets 0 to characterCount(), is replaced in a single call rather than
    // cleared and then refilled.
    editor()->replaceRange(0, characterCount(), FieldEditor::editorText(text));
}

QTextCursor FieldEditorAccessible::cursorAt(int offset) const
{
    QTextCursor cursor(editor()->document());
    // Client offsets may lie outside the text: in a 10-character text, offset 50 gives a cursor at
    // 10 and offset -3 gives one at 0.
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    return cursor;
}

void FieldEditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = editor()->textCursor();
    // A text cursor holds at most one selection, so only index 0 can report one; every other case
    // leaves both offsets at 0.
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int FieldEditorAccessible::selectionCount() const
{
    return editor()->textCursor().hasSelection() ? 1 : 0;
}

void FieldEditorAccessible::addSelection(int startOffset, int endOffset)
{
    // Only one selection exists, so adding one replaces the current selection.
    setSelection(0, startOffset, endOffset);
}

void FieldEditorAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = editor()->textCursor();
    cursor.clearSelection();
    editor()->setTextCursor(cursor);
}

void FieldEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = cursorAt(startOffset);
    // The anchor is at startOffset and the position at endOffset; if endOffset is smaller, the
    // selection runs backwards, but selectionStart() and selectionEnd() still report it in order.
    cursor.setPosition(cursorAt(endOffset).position(), QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
}

int FieldEditorAccessible::cursorPosition() const
{
    return editor()->textCursor().position();
}

void FieldEditorAccessible::setCursorPosition(int position)
{
    editor()->setTextCursor(cursorAt(position));
}

QString FieldEditorAccessible::text(int startOffset, int endOffset) const
{
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(cursorAt(endOffset).position(), QTextCursor::KeepAnchor);
    // The selected range passes through storedText and then editorText, the conversion that
    // setText and the edit methods also apply to the text they receive.
    return FieldEditor::editorText(FieldEditor::storedText(cursor.selectedText()));
}

int FieldEditorAccessible::characterCount() const
{
    // QTextDocument counts the closing paragraph separator as well, so "abc" reports 4 and yields
    // 3, and an empty field yields 0.
    return editor()->document()->characterCount() - 1;
}

QRect FieldEditorAccessible::characterRect(int offset) const
{
    const QTextCursor cursor = cursorAt(offset);
    QRect rect = editor()->cursorRect(cursor);
    QTextCursor next = cursor;
    // cursorRect gives only a thin caret. The rectangle is widened to the next character's left
    // edge when that character is in the same block, on the same visual line (equal tops) and
    // further right; otherwise the caret width stays.
    if (next.movePosition(QTextCursor::NextCharacter) && next.block() == cursor.block()) {
        const QRect after = editor()->cursorRect(next);
        if (after.top() == rect.top() && after.left() > rect.left())
            rect.setRight(after.left() - 1);
    }
    return QRect(editor()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int FieldEditorAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = editor()->viewport()->mapFromGlobal(point);
    // Points outside the editor's viewport answer -1 rather than the nearest position.
    if (!editor()->viewport()->rect().contains(local))
        return -1;
    return editor()->cursorForPosition(local).position();
}

void FieldEditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // cursorRect returns viewport coordinates, so a negative top lies above the visible area and a
    // bottom beyond viewHeight lies below it.
    const QRect start = editor()->cursorRect(cursorAt(startIndex));
    const QRect end = editor()->cursorRect(cursorAt(endIndex));
    QScrollBar *bar = editor()->verticalScrollBar();
    const int viewHeight = editor()->viewport()->height();
    // Scrolling down is limited to start.top(), so the start stays in view. For example, start.top
    // 100, end.bottom 700 and viewHeight 400 give an overflow of 300 but a scroll of only 100.
    if (start.top() < 0)
        bar->setValue(bar->value() + start.top());
    else if (end.bottom() > viewHeight)
        bar->setValue(bar->value() + std::min(start.top(), end.bottom() - viewHeight));
}

QString FieldEditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One plain text without attributes of its own.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void FieldEditorAccessible::deleteText(int startOffset, int endOffset)
{
    // Deletion is a replacement with empty text, so it takes the same single replaceRange path as
    // insertion and replacement.
    editor()->replaceRange(startOffset, endOffset, QString());
}

void FieldEditorAccessible::insertText(int offset, const QString &text)
{
    // Insertion is a replacement of the empty range at offset.
    editor()->replaceRange(offset, offset, FieldEditor::editorText(text));
}

void FieldEditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    editor()->replaceRange(startOffset, endOffset, FieldEditor::editorText(text));
}
