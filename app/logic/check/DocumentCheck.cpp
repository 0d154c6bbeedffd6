/*
 * Turns the persons of a document file into rule subjects, runs the check rules over them and
 * tallies the findings into a Result. The file-based run opens a PersonReader, copies the
 * document's custom field names into the context and keeps only the wanted positions. It then
 * hands those subjects to the list-based run, which fills the shared counts before any person is
 * checked. positionsKept maps a narrowed copy back to document positions by matching the 主表 rowids
 * read from both files.
 */
#include "logic/check/DocumentCheck.h"

#include "logic/exchange/ExchangeStore.h"
#include "logic/store/DatabaseFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace DocumentCheck {

CheckRules::Subject subjectOf(const ExchangeMap::Person &person, int position)
{
    CheckRules::Subject subject;
    subject.position = position;
    subject.texts = person.texts;
    subject.items = person.items;
    if (!person.photo.isEmpty()) {
        // The header gives the size without decoding the picture.
        QByteArray bytes = person.photo;
        // QBuffer takes a pointer to a modifiable byte array, hence the local copy of the photo
        // bytes.
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // An invalid size means no readable image header, so the photo is Unreadable; an empty
        // photo never gets here and stays Missing with an invalid size.
        subject.photo = size.isValid() ? CheckRules::Subject::Photo::Present
                                       : CheckRules::Subject::Photo::Unreadable;
        subject.photoPixels = size;
    }
    return subject;
}

Result run(const QList<CheckRules::Subject> &subjects, CheckRules::Context context)
{
    // The duplicate counts are taken over exactly these subjects before any is checked, and the
    // context is a copy, so the caller's counts stay as they were.
    CheckRules::countShared(subjects, context);
    Result result;
    result.persons = int(subjects.size());
    for (const CheckRules::Subject &subject : subjects) {
        // check only appends, so growth of the list means this person got at least one finding.
        const qsizetype before = result.findings.size();
        CheckRules::check(subject, context, result.findings);
        if (result.findings.size() > before)
            ++result.faultyPersons;
    }
    for (const CheckRules::Finding &finding : std::as_const(result.findings))
        ++(finding.severity == CheckRules::Severity::Error ? result.errors : result.notices);
    return result;
}

namespace {

// The rowids of the persons' 主表 rows, in the order of the persons.
std::optional<QList<qint64>> mainRows(const QString &path, QString *failure)
{
    const auto file = DatabaseFile::open(path);
    // Both the failed open and the failed query report the same message through this.
    const auto unreadable = [&] {
        if (failure)
            *failure = u"无法读取文档“%1”"_s.arg(path);
        return std::nullopt;
    };
    if (!file)
        return unreadable();
    QSqlQuery rows(file->connection());
    rows.setForwardOnly(true);
    // A rowid's index in this list is taken as the person's position, which positionsKept relies
    // on.
    if (!rows.exec(u"SELECT rowid FROM %1 ORDER BY rowid"_s.arg(quotedName(FieldMap::MainTable))))
        return unreadable();
    QList<qint64> found;
    while (rows.next())
        found << rows.value(0).toLongLong();
    return found;
}

} // namespace

std::optional<QList<int>> positionsKept(const QString &path, const QString &narrowed,
                                        QString *failure)
{
    const auto all = mainRows(path, failure);
    // When both files fail, failure holds the narrowed file's message, written last.
    const auto kept = mainRows(narrowed, failure);
    if (!all || !kept)
        return std::nullopt;
    // For example, rowids [1, 2, 5, 7] in the document and [2, 7] in the narrowed copy give
    // positions [1, 3], ascending.
    const QSet<qint64> keptRows(kept->begin(), kept->end());
    QList<int> positions;
    for (int position = 0; position < all->size(); ++position)
        if (keptRows.contains(all->at(position)))
            positions << position;
    return positions;
}

std::optional<Result> run(const QString &path, const std::optional<QList<int>> &positions,
                          CheckRules::Context context, QString *failure)
{
    ExchangeStore::PersonReader reader;
    if (!reader.open(path)) {
        if (failure)
            *failure = u"无法读取文档“%1”"_s.arg(path);
        return std::nullopt;
    }
    context.customNames = reader.customNames();
    QSet<int> wanted;
    if (positions)
        wanted = QSet<int>(positions->begin(), positions->end());
    QList<CheckRules::Subject> subjects;
    ExchangeMap::Person person;
    // position counts every person read, kept or not, so findings carry document positions; the
    // shared counts cover only the selected persons.
    for (int position = 0; reader.next(person); ++position)
        if (!positions || wanted.contains(position))
            subjects << subjectOf(person, position);
    return run(subjects, context);
}

} // namespace DocumentCheck
