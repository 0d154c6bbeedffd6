#pragma once

#include "logic/batch/BatchNames.h"
#include "logic/batch/PdfBook.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// What a batch output has made so far, apart from what draws the pages: the
// pieces in a hidden folder beside the target, the book being joined, the
// persons that failed and those whose photo could not be read. The pieces
// are put in place only once every person is done; a run that goes before
// that (cancelled, or its target failed) takes its pieces with it and leaves
// nothing behind.
class BatchRun
{
public:
    enum class Output {
        // Every person's pages joined into one book: one PDF, or a print job.
        Book,
        // A file each, named after the person in the target folder.
        Files
    };

    // The files' suffix for Files: BatchNames::Suffix or WordSuffix.
    explicit BatchRun(Output output, QLatin1StringView suffix = BatchNames::Suffix);
    ~BatchRun();
    BatchRun(const BatchRun &) = delete;
    BatchRun &operator=(const BatchRun &) = delete;

    // Makes the pieces' folder in folder, on the target's disk, so that
    // putting a piece in place is a rename and a full disk shows before
    // anything is placed. false when it cannot be made; error says why.
    bool open(const QString &folder, QString *error);

    // How a person (counted from 0) called name is titled in the book and
    // the folder: the name, else "第n人".
    static QString title(int person, const QString &name);

    enum class Added {
        Yes,
        // The person's parts cannot be joined: the person is counted failed.
        PersonFailed,
        // A piece cannot be written: the run is over.
        RunFailed
    };
    // A person done: parts are the person's PDFs a side each (joined into
    // one file for Files), or the one Word document. withoutPhoto: the
    // stored photo could not be read and the person is shown without it.
    // error says why when not Added::Yes.
    Added add(int person, const QString &name, const QList<QByteArray> &parts, bool withoutPhoto,
              QString *error);
    // A person that could not be made, and why; the others still are.
    void fail(int person, const QString &name, const QString &why);

    // Adds the pages added since to the book, for instance while the next
    // person is drawn; false when the book refuses one (error says why) and
    // the run is over.
    bool bind(QString *error);

    // The persons made, and their pages.
    int persons() const { return m_persons; }
    int pages() const { return m_pages; }
    // What the closing message says beside the count: the persons that
    // failed, the persons shown without their photo; empty when nothing.
    QStringList summary() const;

    // Book: writes the book as target once the pieces have made room for
    // it; "" when it is in place, else why not, and target is untouched.
    QString writeBook(const QString &target);
    // Book: writes the book into the pieces' folder for the print program,
    // where it stays until the run goes; its path, or "" with error set.
    QString writePrintFile(QString *error);

    struct Placed
    {
        int count = 0;
        // The names of the files that could not be put in place, and why.
        QStringList unplaced;
        QString why;
    };
    // Files: puts every person's file into folder under the person's name,
    // never over anything the folder holds, also what appears there meanwhile.
    Placed place(const QString &folder);

private:
    struct Made
    {
        QString file;
        QString name;
    };

    Output m_output;
    QLatin1StringView m_suffix;
    std::unique_ptr<QTemporaryDir> m_pieces;
    // Files: the persons' files, to be put in place at the end.
    QList<Made> m_made;
    // Book: the pages added but not yet bound, with their outline titles.
    PdfBook::Book m_book;
    QList<QPair<QByteArray, QString>> m_unbound;
    int m_persons = 0;
    int m_pages = 0;
    QStringList m_failures;
    QStringList m_withoutPhoto;
};
