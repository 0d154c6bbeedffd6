#include "gui/widgets/FlatButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyleOptionToolButton>
#include <QStylePainter>

FlatButton::FlatButton(const QString &name, const QString &caption, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setAccessibleDescription(name);
    setCaption(caption);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::StrongFocus);
    // Hover reports reach MouseMove even with no button held.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFaceColours(restingFace());
    connect(this, &QAbstractButton::clicked, this, &FlatButton::Click);
}

void FlatButton::setCaption(const QString &caption)
{
    setText(caption);
    setAccessibleName(plainCaption(caption));
}

void FlatButton::setFaceColours(const QColor &colour)
{
    QPalette faces = palette();
    faces.setColor(QPalette::Button, colour);
    faces.setColor(QPalette::Window, colour);
    setPalette(faces);
}

QColor FlatButton::faceColour() const
{
    return palette().color(QPalette::Button);
}

void FlatButton::setFocusFaceColours(const QColor &focused, const QColor &unfocused)
{
    m_focusFaces = true;
    m_focusedFace = focused;
    m_unfocusedFace = unfocused;
    setFaceColours(hasFocus() ? focused : unfocused);
}

// The access key takes the focus along with the click, so the face shows
// which button acted.
bool FlatButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut)
        setFocus(Qt::ShortcutFocusReason);
    return QToolButton::event(event);
}

void FlatButton::focusInEvent(QFocusEvent *event)
{
    if (m_focusFaces)
        setFaceColours(m_focusedFace);
    QToolButton::focusInEvent(event);
}

void FlatButton::focusOutEvent(QFocusEvent *event)
{
    if (m_focusFaces && event->reason() != Qt::PopupFocusReason)
        setFaceColours(m_unfocusedFace);
    QToolButton::focusOutEvent(event);
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    // Enter answers a focused button as it answers a dialog's default button;
    // a held key must not repeat the command.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void FlatButton::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(event->button(), event->position().toPoint());
    QToolButton::mousePressEvent(event);
}

void FlatButton::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->buttons(), event->position().toPoint());
    QToolButton::mouseMoveEvent(event);
}

// Up is reported before the click it completes, so a handler of the release
// has run when the command starts.
void FlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(event->button(), event->position().toPoint());
    QToolButton::mouseReleaseEvent(event);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // With focus faces the face colour is the focus mark; the style's own
    // focus shading would cover it.
    if (m_focusFaces)
        option.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

QString plainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 == caption.size())
                break;
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}
