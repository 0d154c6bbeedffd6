/*
 * Writes each person's stored photo from the main table into a folder as a JPEG file, in row
 * order. exportAll reads name, identity number and photo in one query, converts the photo with
 * PhotoBytes::asJpeg, lets BatchNames choose a free file name, and has ExchangeStore write the
 * file. Each outcome is added to the caller's Result.
 */
#include "logic/photos/PhotoExport.h"

#include "logic/batch/BatchNames.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/records/PhotoBytes.h"
#include "logic/store/DatabaseFile.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace PhotoExport {

namespace {

constexpr int NameEditor = 0;
constexpr QLatin1StringView Suffix{".jpg"};

} // namespace

bool exportAll(DatabaseFile &file, const QString &folder, Result &result, QString *error)
{
    // Without the exchange items table, the number column is selected as an empty literal and no
    // join is made, so every file is named by the name alone.
    const bool withItems = !file.columns(ExchangeItems::Table).isEmpty();
    const QString id = withItems
                           ? u"i.%1"_s.arg(quotedName(ExchangeItems::name(ExchangeItems::IdNumber)))
                           : u"''"_s;
    const QString join =
        withItems ? u"LEFT JOIN %1 i ON i.rowid = m.rowid"_s.arg(quotedName(ExchangeItems::Table))
                  : QString();
    QSqlQuery query(file.connection());
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT m.%1, %2, m.%3 FROM %4 m %5 ORDER BY m.rowid"_s.arg(
            quotedName(FieldMap::field(NameEditor).name), id, quotedName(FieldMap::PhotoField),
            quotedName(FieldMap::MainTable), join))) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    BatchNames names(folder, Suffix);
    while (query.next()) {
        // A row whose photo converts to nothing is counted as without photo. Result's counts are
        // only added to here, never reset.
        const QByteArray jpeg = PhotoBytes::asJpeg(query.value(2).toByteArray());
        if (jpeg.isEmpty()) {
            ++result.withoutPhoto;
            continue;
        }
        const QString name = query.value(0).toString().trimmed();
        const QString number = query.value(1).toString().trimmed();
        // A row with no matching exchange items row reads an empty number through the LEFT JOIN,
        // so its file is named by the name alone.
        const QString path =
            names.take(number.isEmpty() || name.isEmpty() ? name : name + u'_' + number);
        QString why;
        if (ExchangeStore::writeFile(path, jpeg, &why))
            ++result.written;
        else
            result.failed << u"%1：%2"_s.arg(QFileInfo(path).fileName(), why);
    }
    return true;
}

} // namespace PhotoExport
