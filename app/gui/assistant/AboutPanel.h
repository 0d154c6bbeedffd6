#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

class Assistant;
class ClickLabel;
class FlatButton;
class QFrame;
class QWidget;

// The about panel: shown centred over the window in the waiting state, left
// only through its own button. Two links on it open the maker's mail and
// web site.
class AboutPanel : public QObject
{
    Q_OBJECT
public:
    AboutPanel(Assistant &assistant, QWidget *window);

    static const QUrl MailLink;
    static const QUrl WebSite;

    // Hands a link to the system (the desktop's mail program or browser);
    // tests put their own here so nothing is really opened.
    std::function<void(const QUrl &)> openUrl;

    QFrame *panel() const { return m_panel; }
    FlatButton *closeButton() const { return m_close; }
    ClickLabel *mailLabel() const { return m_mail; }
    ClickLabel *webLabel() const { return m_web; }
    // Centres the panel in the window, shows it and focuses its button.
    void showCentred();

signals:
    void closed();

protected:
    // While the panel is up, its button's access key is its own: the menu
    // bar's item with the same letter is shut off in the waiting state, but
    // would still make the key ambiguous.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close();

    Assistant &m_assistant;
    QWidget *m_window;
    QFrame *m_panel;
    ClickLabel *m_mail;
    ClickLabel *m_web;
    FlatButton *m_close;
};
