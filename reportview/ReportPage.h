#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

// The page of the report view: the one report file it was given and nothing
// else. Values are placed into the report as HTML, so the page may ask for
// anything; it gets only what a report needs.

// Never leaves the report file: a refresh, a link or a frame that would show
// another address is refused. The host's own loads and reloads of the file
// go through. A link to the file itself with a query is not followed
// either: linkFollowed hears its query.
class ReportPage : public QWebEnginePage
{
public:
    ReportPage(const QString &file, QWebEngineProfile *profile, QObject *parent);
    std::function<void(const QString &query)> linkFollowed = [](const QString &) {};

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_url;
};

// What the report file may load: pictures, style sheets and fonts from its
// own folder (the application folder, where the photos are written), never a
// frame, object or embed, and nothing from past the computer.
class ReportResources : public QWebEngineUrlRequestInterceptor
{
public:
    ReportResources(const QString &file, QObject *parent);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    bool inFolder(const QUrl &url) const;

    QUrl m_url;
    QString m_folder;
};
