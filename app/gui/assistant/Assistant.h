#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <utility>

#include "gui/widgets/Speaker.h"

class FlatButton;
class QFrame;
class QLabel;
class QMovie;
class QTextEdit;
class QWidget;

// The assistant: its animated picture, the balloon it speaks in, and the two
// answer buttons of its questions. Every message the program shows goes
// through here; there are no message boxes.
class Assistant : public QObject, public Speaker
{
    Q_OBJECT
public:
    // background is the work area: while it is disabled (a question waits)
    // the balloon keeps its text.
    Assistant(QWidget *window, QWidget *background);

    QFrame *balloon() const { return m_balloon; }
    QFrame *picture() const { return m_picture; }
    QTextEdit *help() const { return m_help; }

    // A message: balloon text, an animation, and the balloon reset 8 s later.
    void say(const QString &text, const QString &animation) override;
    // Balloon text and an animation, without restarting the reset.
    void note(const QString &text, const QString &animation) override;
    void withdraw(const QString &text) override;
    // A question: the pending key, the waiting state, the answer buttons,
    // "注意" and the question text. The answer arrives as answered(i). The
    // keyboard focus is not put on an answer, so a key still held from the
    // typing before answers nothing.
    void ask(const QString &key, const QString &text);
    // The balloon's words, also its accessible name, so a screen reader is
    // told of each new message.
    void setBalloonText(const QString &text);
    QString balloonText() const;
    void showAnswerButtons(bool visible);
    // The answer buttons are out: a question waits.
    bool answersShown() const;
    // The key of the question waiting for its answer; empty when none waits.
    QString pendingQuestion() const { return m_pendingQuestion; }
    // The waiting question's key, which is then no longer waiting.
    QString takePendingQuestion() { return std::exchange(m_pendingQuestion, QString()); }
    // The window waits for an answer or for the about panel to close: the
    // assistant's own menu is shut off meanwhile.
    bool locked() const;

    // Plays "images/<name>.gif": copied over "助理.gif", which the picture
    // then reloads. Ignored while an earlier animation holds its 8-second
    // lock, except "退出".
    void AnimateAssistant(const QString &name);
    // The assistant menu's show: a random animation, or none.
    void playRandomAnimation();
    // The start animation, copied without the routine (it takes the lock too).
    void playStartAnimation();
    // An animation holds its 8-second lock.
    bool animationBusy() const { return m_animationBusy; }
    // Restarts the 8-second balloon reset.
    void startHelpTimer();
    // A message stands in the balloon until its 8 seconds are over.
    bool messageShowing() const { return m_helpTimer.isActive(); }

    static const QString WelcomeText;

signals:
    // A question is being asked: the window enters its waiting state.
    void questionAsked();
    // An answer button was pressed: 0 Yes, 1 No.
    void answered(int answer);
    // The "退出" animation stops the clock.
    void exitAnimationPlayed();

private:
    void showPicture();

    QString m_pendingQuestion;
    bool m_animationBusy = false;
    QWidget *m_background;
    QFrame *m_balloon;
    QTextEdit *m_help;
    std::array<FlatButton *, 2> m_answers{};
    QFrame *m_picture;
    QLabel *m_browser;
    QMovie *m_movie = nullptr;
    // The balloon's reset to the welcome text and the animations' lock.
    QTimer m_helpTimer{this};
    QTimer m_animationTimer{this};
};
