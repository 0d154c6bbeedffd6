#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>

// A title-bar button (xptopbuttons): one of four faces drawn from a picture
// strip of four looks (normal, hover, pressed, disabled). It fixes its own
// size and raises click and pointer events to the window that hosts it.
class TitleButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue NOTIFY valueChanged)

public:
    // Value: the face.
    enum Face : int { Close = 0, Maximise = 1, Minimise = 2, Restore = 3, FaceCount = 4 };
    // The looks, one cell each of a face's strip.
    enum Cell : int { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3, CellCount = 4 };
    // 315 twips square.
    static constexpr int Side = 21;
    // How often the pointer is looked for once it has moved over the button.
    static constexpr int LeaveCheckMs = 10;

    // name becomes the objectName and accessible description, caption the
    // accessible name.
    TitleButton(const QString &name, const QString &caption, QWidget *parent = nullptr);

    int Value() const { return m_value; }
    // Any value is kept; only 0 to 3 change the face.
    void setValue(int value);

    int face() const { return m_face; }
    int cell() const { return m_cell; }
    // The cell on show.
    QPixmap shownPicture() const { return m_pictures[m_face][m_cell]; }

    // Runs from a pointer move until the pointer is found off the button.
    const QTimer &leaveTimer() const { return m_leaveTimer; }

    // The strip of a face: its four looks side by side.
    static QString stripPath(int face);

    QSize sizeHint() const override { return {Side, Side}; }

    // A press that comes from no pointer (a screen reader's press action):
    // the click of an enabled button.
    void press();

signals:
    void valueChanged(int value);
    void Click();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // The pointer has gone from the button.
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showFace();
    void showCell(int cell);
    bool inside(QPoint pos) const;
    void checkPointer();

    int m_value = Close;
    int m_face = Close;
    int m_cell = Normal;
    bool m_pressed = false;
    QTimer m_leaveTimer;
    std::array<std::array<QPixmap, CellCount>, FaceCount> m_pictures;
};
