#pragma once

// Working a field editor as the user does: a key press first (it tells the
// program the change is the user's), then the text at the caret.

#include "gui/form/FieldEditor.h"

#include <QTest>
#include <QTextCursor>

namespace EditorInput {

// Types text at the end of the editor.
inline void type(FieldEditor *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    editor->setTextCursor(cursor);
}

// Replaces the editor's whole text.
inline void retype(FieldEditor *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(text);
    editor->setTextCursor(cursor);
}

// Selects length characters from from.
inline void select(FieldEditor *editor, int from, int length)
{
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

} // namespace EditorInput
