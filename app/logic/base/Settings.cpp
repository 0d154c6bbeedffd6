#include "logic/base/Settings.h"

#include <QSettings>
#include <memory>

using namespace Qt::StringLiterals;

namespace Settings {

namespace {

const QString Application = u"MarquellTavrin"_s;
const QString Section = u"程序状态信息"_s;

// Opened per call: the print program may write the same file, and a fresh
// QSettings always sees what is on disk.
std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Application,
                                       Application);
}

} // namespace

QString read(const QString &key)
{
    const QVariant value = openStore()->value(Section + u'/' + key);
    // A hand-edited value with bare commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void write(const QString &key, const QString &value)
{
    const auto settings = openStore();
    settings->setValue(Section + u'/' + key, value);
    settings->sync();
}

void write(const QList<std::pair<QString, QString>> &values)
{
    const auto settings = openStore();
    for (const auto &[key, value] : values)
        settings->setValue(Section + u'/' + key, value);
    settings->sync();
}

QString filePath()
{
    return openStore()->fileName();
}

} // namespace Settings
