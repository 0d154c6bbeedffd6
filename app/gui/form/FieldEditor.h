#pragma once

#include <QTextEdit>

// One field editor RichTextBox(i) of the record form: a plain-text edit box
// whose line breaks are CR LF pairs towards the program, and whose whole text
// is underlined while the field is marked invalid.
//
// A field holds no more than it can store (a long field 5,000 characters,
// any other 255). The limit is kept where the
// document's content changes, whatever changed it (keys, an input method, a
// paste or drop, a screen reader, the program): a change that would not fit
// is taken back at once, whole, before it is shown or passed on.
class FieldEditor : public QTextEdit
{
    Q_OBJECT
public:
    FieldEditor(int index, const QString &label, bool multiLine, QWidget *parent = nullptr);

    int index() const { return m_index; }
    bool isMultiLine() const { return m_multiLine; }
    // The text with CR LF line breaks, as fields store it.
    QString fieldText() const;
    // Shows a stored text; CR LF and lone CR or LF all show as line breaks.
    void setFieldText(const QString &text);
    // A stored text as the editor takes it in: every line break a "\n".
    static QString editorText(QString fieldText);
    // Text from the editor's document (a selection, say) as fields store it:
    // every line break a CR LF pair.
    static QString storedText(QString documentText);
    // Whether a field text (CR LF line breaks) fits this field.
    bool holds(const QString &fieldText) const;
    // Puts text, with "\n" line breaks, in place of the selection; text that
    // would not fit is refused whole, with textRefused.
    bool insertText(const QString &text);
    // The user's edit from outside the keyboard (a screen reader): the
    // characters from start to end become text, with "\n" line breaks, as one
    // change, so text that would not fit leaves the old text in place.
    bool replaceRange(int start, int end, const QString &text);
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }

signals:
    void focused(int index);
    // The user is about to change the text: any key pressed in the editor,
    // text from an input method, a drop or a middle-click paste, an edit
    // through the accessibility interface, announced before it is made.
    void userEditing(int index);
    // The right button, or the context-menu key: the edit menu at the pointer.
    void editMenuRequested(int index, const QPoint &globalPos);
    // A change the field could not hold was taken back.
    void textRefused(int index);
    // The text changed and was kept, whoever changed it.
    void fieldChanged(int index);
    // An edit command's standard key (Ctrl+Z, Ctrl+C, ...): its menu key
    // ("key撤销", "key复制", ...).
    void editShortcut(const QString &key);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    // Drops and the middle-click paste of the selection arrive here.
    void insertFromMimeData(const QMimeData *source) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Fixes the height to one line, or to several for a multi-line box, in
    // the current font.
    void fitHeight();
    // After every change of the document: keeps it, or takes it back.
    void contentChanged();
    // Puts the last kept text back in place of text, and the caret and
    // selection where they stood.
    void restoreKept(const QString &text);
    void rememberCaret();

    int m_index;
    bool m_multiLine;
    bool m_marked = false;
    // The document's raw text as last kept, and the caret and selection in it.
    QString m_kept;
    int m_keptAnchor = 0;
    int m_keptPosition = 0;
    // Between a change of the document and its check the caret stands in
    // text that may yet be taken back.
    bool m_changePending = false;
    bool m_restoring = false;
    // A stored text is being shown, whatever its length.
    bool m_showingStored = false;
    bool m_lastChangeRefused = false;
};
