#include "reportview/ReportPage.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

bool sameFile(const QUrl &url, const QUrl &file)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == file;
}

} // namespace

ReportPage::ReportPage(const QString &file, QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent), m_url(QUrl::fromLocalFile(file))
{
}

bool ReportPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && type == NavigationTypeLinkClicked && sameFile(url, m_url) &&
        url.hasQuery()) {
        linkFollowed(url.query());
        return false;
    }
    // Typed is the host's load of the file, Reload its 刷新; a refresh the
    // page asks for itself arrives as a redirect.
    return isMainFrame && (type == NavigationTypeTyped || type == NavigationTypeReload) &&
           sameFile(url, m_url);
}

ReportResources::ReportResources(const QString &file, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_url(QUrl::fromLocalFile(file)),
      m_folder(QFileInfo(file).absolutePath())
{
}

bool ReportResources::inFolder(const QUrl &url) const
{
    // Links are followed, so a link in the folder cannot lead out of it.
    const QString folder = QDir(m_folder).canonicalPath();
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !folder.isEmpty() && path.startsWith(folder + u'/');
}

void ReportResources::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        info.block(!sameFile(url, m_url));
        return;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeSubResource:
        break;
    default:
        // Frames, objects, embeds and everything a script or a plugin
        // would ask for.
        info.block(true);
        return;
    }
    const QString scheme = url.scheme();
    if (scheme == u"file"_s)
        info.block(!inFolder(url));
    else
        info.block(scheme != u"data"_s && scheme != u"qrc"_s);
}
