/*
 * Builds the assistant's balloon, a read-only text with two hidden Yes/No buttons, and its picture
 * label, both as children of the window. say, note and ask set the balloon text. AnimateAssistant
 * copies a GIF over 助理.gif, which showPicture reloads. Two single-shot timers share the state: the
 * help timer returns the balloon to the welcome text after 8 s unless the work area is disabled,
 * and the animation timer clears m_animationBusy.
 */
#include "gui/assistant/Assistant.h"

#include "gui/widgets/FlatButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/TimeScale.h"
#include "logic/records/DocumentFiles.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString Assistant::WelcomeText = u"欢迎使用本软件！"_s;

namespace {
const QString PictureFile = u"助理.gif"_s;
}

Assistant::Assistant(QWidget *window, QWidget *background)
    : QObject(window), m_background(background)
{
    m_balloon = new QFrame(window);
    nameWidget(m_balloon, u"Picture气球"_s, u"助手的话"_s);
    m_balloon->setFrameShape(QFrame::StyledPanel);
    m_balloon->setStyleSheet(u"#Picture气球 { background: rgb(255, 255, 225); border: 1px solid "
                             u"rgb(160, 150, 110); border-radius: 8px; }"_s);
    auto *layout = new QVBoxLayout(m_balloon);
    layout->setContentsMargins(6, 6, 6, 6);
    m_help = new QTextEdit(m_balloon);
    nameWidget(m_help, u"help"_s, u"助手的话"_s);
    m_help->setReadOnly(true);
    m_help->setFrameShape(QFrame::NoFrame);
    m_help->setStyleSheet(u"background: transparent;"_s);
    m_help->setFocusPolicy(Qt::NoFocus);
    setBalloonText(WelcomeText);
    layout->addWidget(m_help, 1);
    auto *buttons = new QHBoxLayout;
    const QString captions[2] = {u"是(&Y)  "_s, u"否(&N)  "_s};
    // Each button captures its index, so Yes answers 0 and No answers 1.
    for (int i = 0; i < 2; ++i) {
        auto *button = new FlatButton(u"SmartNetButtonMSG(%1)"_s.arg(i), captions[i], m_balloon);
        button->setFocusFaceColours(QColor(255, 255, 192));
        button->hide();
        connect(button, &FlatButton::Click, this, [this, i] { emit answered(i); });
        buttons->addWidget(button);
        m_answers[i] = button;
    }
    layout->addLayout(buttons);

    m_picture = new QFrame(window);
    nameWidget(m_picture, u"Picture助手"_s, u"助手"_s);
    auto *pictureLayout = new QVBoxLayout(m_picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QLabel(m_picture);
    nameWidget(m_browser, u"WebBrowser助手"_s, u"助手"_s);
    m_browser->setAlignment(Qt::AlignCenter);
    pictureLayout->addWidget(m_browser);

    m_helpTimer.setObjectName(u"TimerHELP"_s);
    m_helpTimer.setSingleShot(true);
    connect(&m_helpTimer, &QTimer::timeout, this, [this] {
        // While the work area is disabled, a waiting question keeps its text after the timer runs
        // out.
        if (m_background->isEnabled())
            setBalloonText(WelcomeText);
    });
    m_animationTimer.setObjectName(u"Timer动作状态"_s);
    m_animationTimer.setSingleShot(true);
    // Once the lock's 8 s are over, a new animation may play again.
    connect(&m_animationTimer, &QTimer::timeout, this, [this] { m_animationBusy = false; });
}

void Assistant::setBalloonText(const QString &text)
{
    // The text is only replaced when it differs, but the accessible name is set every time.
    if (m_help->toPlainText() != text)
        m_help->setPlainText(text);
    // A new name is announced to assistive technology (NameChanged).
    m_help->setAccessibleName(text);
}

QString Assistant::balloonText() const
{
    return m_help->toPlainText();
}

void Assistant::startHelpTimer()
{
    TimeScale::start(m_helpTimer, 8000);
}

void Assistant::say(const QString &text, const QString &animation)
{
    setBalloonText(text);
    AnimateAssistant(animation);
    startHelpTimer();
}

// The reset timer is not restarted, so a reset already running still fires at its own time.
void Assistant::note(const QString &text, const QString &animation)
{
    setBalloonText(text);
    AnimateAssistant(animation);
}

void Assistant::withdraw(const QString &text)
{
    // Only a message still in the balloon is withdrawn; an empty text withdraws nothing.
    if (!text.isEmpty() && balloonText() == text)
        setBalloonText(WelcomeText);
}

void Assistant::ask(const QString &key, const QString &text)
{
    // The key is stored before questionAsked is emitted, so its handlers already see
    // pendingQuestion.
    m_pendingQuestion = key;
    emit questionAsked();
    showAnswerButtons(true);
    AnimateAssistant(Animation::注意);
    setBalloonText(text);
    // Shutting off the work area may have handed the focus on to an answer.
    if (QWidget *focused = QApplication::focusWidget();
        focused == m_answers[0] || focused == m_answers[1])
        focused->clearFocus();
}

void Assistant::showAnswerButtons(bool visible)
{
    for (FlatButton *button : m_answers)
        button->setVisible(visible);
}

bool Assistant::answersShown() const
{
    // Checking button 0 is enough because showAnswerButtons always shows or hides both together.
    return !m_answers[0]->isHidden();
}

bool Assistant::locked() const
{
    return !m_background->isEnabled();
}

void Assistant::AnimateAssistant(const QString &name)
{
    // "退出" passes the lock and announces itself before playing.
    const bool exiting = name == Animation::退出;
    if (m_animationBusy && !exiting)
        return;
    if (exiting)
        emit exitAnimationPlayed();
    // "无聊" neither takes the lock nor restarts its timer.
    if (name != Animation::无聊) {
        m_animationBusy = true;
        TimeScale::start(m_animationTimer, 8000);
    }
    const QString target = AppDir::file(PictureFile);
    // QFile::copy does not overwrite an existing file, so the old picture is made writable and
    // removed first.
    DocumentFiles::clearAttributes(target);
    DocumentFiles::remove(target);
    // If the named GIF is missing, the copy fails and no target exists, so showPicture leaves the
    // label empty.
    QFile::copy(AppDir::file(u"images/"_s + name + u".gif"_s), target);
    showPicture();
}

void Assistant::playStartAnimation()
{
    // The start animation takes the lock whether or not one is already held.
    m_animationBusy = true;
    TimeScale::start(m_animationTimer, 8000);
    const QString target = AppDir::file(PictureFile);
    DocumentFiles::clearAttributes(target);
    DocumentFiles::remove(target);
    QFile::copy(AppDir::file(u"images/"_s + Animation::开始 + u".gif"_s), target);
    showPicture();
}

void Assistant::showPicture()
{
    // A new movie each time: the file on disk was replaced, and a missing file
    // leaves the assistant without a picture until the next animation.
    delete m_movie;
    m_movie = nullptr;
    m_browser->clear();
    const QString file = AppDir::file(PictureFile);
    if (!QFile::exists(file))
        return;
    m_movie = new QMovie(file, QByteArray(), m_browser);
    // All frames are cached, so the looping movie does not reread the file that the next animation
    // replaces.
    m_movie->setCacheMode(QMovie::CacheAll);
    m_browser->setMovie(m_movie);
    m_movie->start();
}

void Assistant::playRandomAnimation()
{
    // Slot 0 is empty. Since 12.1·r lies in [0, 12.1), n runs from 0 to 12. For example, r = 0.5
    // gives 6.05, so n = 6 and "搜索" plays. n = 0 (r below about 0.083) plays nothing, and n = 12
    // needs r of about 0.992 or more, so "鼓励" is rare.
    static const QString names[] = {
        QString(),       Animation::记录, Animation::惊叹, Animation::保存, Animation::打印,
        Animation::查阅, Animation::搜索, Animation::变换, Animation::招呼, Animation::魔法,
        Animation::注意, Animation::联系, Animation::鼓励};
    const float r = float(QRandomGenerator::global()->generateDouble());
    const int n = int(12.1f * r);
    if (n >= 1 && n <= 12)
        AnimateAssistant(names[n]);
}
