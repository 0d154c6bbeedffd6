#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>

// A flat button that also takes the keyboard: it holds the focus, answers its
// access key ("&" in the caption), Space and Enter, and can colour its face
// while it has the focus, so one widget serves where a picture button needs a
// focusable partner.
//
// Click() is raised once per activation: a mouse click, Space or Enter while
// focused, or the access key. A disabled button raises nothing at all.
class FlatButton : public QToolButton
{
    Q_OBJECT

public:
    // name becomes the objectName and the accessible description; the caption
    // read aloud is the caption without its access-key markers.
    explicit FlatButton(const QString &name, const QString &caption = {},
                        QWidget *parent = nullptr);

    // Shown exactly as given, trailing blanks included.
    void setCaption(const QString &caption);
    QString caption() const { return text(); }

    void setPicture(const QIcon &picture) { setIcon(picture); }
    QIcon picture() const { return icon(); }

    // The face and the background around it take this colour; the shading
    // drawn while hovered or pressed derives from it.
    void setFaceColours(const QColor &colour);
    QColor faceColour() const;

    // From now on the face shows focused while the button has the keyboard
    // focus and unfocused otherwise, in place of the style's focus mark. A
    // pop-up menu opened meanwhile does not count as losing the focus.
    void setFocusFaceColours(const QColor &focused = focusedFace(),
                             const QColor &unfocused = restingFace());

    static QColor restingFace() { return QColor(239, 237, 222); }
    static QColor focusedFace() { return QColor(255, 255, 255); }
    // A view button or tab whose pane is shown, and one whose pane is not.
    static QColor shownFace() { return QColor(186, 179, 150); }
    static QColor hiddenFace() { return QColor(236, 233, 216); }

signals:
    void Click();
    // Positions are in the button's own pixels. Down and up carry the button
    // that changed; move carries the buttons held, none while only hovering.
    void MouseDown(Qt::MouseButtons button, const QPoint &pos);
    void MouseMove(Qt::MouseButtons buttons, const QPoint &pos);
    void MouseUp(Qt::MouseButtons button, const QPoint &pos);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_focusFaces = false;
    QColor m_focusedFace;
    QColor m_unfocusedFace;
};

// A caption as it is read aloud: "&" access-key markers removed, "&&" kept as
// one "&".
QString plainCaption(const QString &caption);
