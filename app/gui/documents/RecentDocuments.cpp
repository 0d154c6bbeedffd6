/*
 * Keeps the four recent documents in the settings keys 文件1 to 文件4 and mirrors them on the left
 * pane's labels. remember shifts the list and relabels; pathOf reads a key back only while its
 * label is not "[空]".
 */
#include "gui/documents/RecentDocuments.h"

#include "gui/widgets/ClickLabel.h"
#include "gui/frame/LeftPane.h"
#include "logic/base/Settings.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/WorkingCopy.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int Count = 4;

QString settingsKey(int k)
{
    return u"文件%1"_s.arg(k);
}
} // namespace

RecentDocuments::RecentDocuments(LeftPane &leftPane, QObject *parent)
    : QObject(parent), m_leftPane(leftPane)
{
}

void RecentDocuments::remember(const QString &path)
{
    if (path.isEmpty() || DocumentFiles::samePath(path, WorkingCopy::unnamedPath()))
        return;
    // The shift runs from the bottom up so each key reads its neighbour before that neighbour is
    // overwritten: 文件4 takes 文件3, then 文件3 takes 文件2, then 文件2 takes 文件1, and the old 文件4 is lost.
    for (int k = Count; k > 1; --k)
        Settings::write(settingsKey(k), Settings::read(settingsKey(k - 1)));
    Settings::write(settingsKey(1), path);
    showLabels();
}

void RecentDocuments::showLabels()
{
    for (int k = 1; k <= Count; ++k)
        m_leftPane.showRecent(k, Settings::read(settingsKey(k)));
}

std::optional<QString> RecentDocuments::pathOf(int k) const
{
    if (m_leftPane.label(k)->text() == u"[空]"_s)
        return std::nullopt;
    return Settings::read(settingsKey(k));
}
