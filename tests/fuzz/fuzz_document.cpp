// Opening and binding a document made of arbitrary bytes: whatever the file
// holds, the program refuses it or binds it without crashing, and a refused
// file is left exactly as it was.

#include "FuzzInput.h"
#include "logic/records/FieldMap.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using FuzzInput::broken;

namespace {

// Rows read per table: enough to walk every row a small file can hold.
constexpr int MaxRows = 64;

// Never destroyed: at exit Qt's own globals may already be gone.
QCoreApplication *app = nullptr;
// Destroyed at exit, which removes the folder.
std::unique_ptr<QTemporaryDir> folder;
QString documentPath;

// A folder in memory when the system has one: a run writes the file anew
// each time.
QString temporaryBase()
{
    const QDir shm(QStringLiteral("/dev/shm"));
    return shm.exists() && QFileInfo(shm.path()).isWritable() ? shm.path() : QDir::tempPath();
}

QByteArray fileBytes()
{
    QFile file(documentPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void removeDocument()
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(documentPath + QLatin1String(suffix));
}

void walkPersons(RecordSources &sources)
{
    for (int row = 0; row < MaxRows; ++row) {
        for (int i = 0; i < FieldMap::EditorCount; ++i)
            sources.fieldText(i);
        sources.photo();
        bool moved = true;
        for (DataSource *source : sources.personSources())
            moved = source->Recordset().moveNext() && moved;
        if (!moved)
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    app = new QCoreApplication(*argc, *argv);
    folder =
        std::make_unique<QTemporaryDir>(temporaryBase() + QStringLiteral("/zanthe-fuzz-XXXXXX"));
    if (!folder->isValid())
        qFatal("No temporary folder: %s", qPrintable(folder->errorString()));
    documentPath = folder->filePath(QStringLiteral("文档.tvx"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(documentPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("Cannot write %s", qPrintable(documentPath));
    }

    QString error;
    if (auto file = DatabaseFile::open(documentPath, &error)) {
        for (const QString &table : {FieldMap::MainTable, FieldMap::CustomTable})
            file->columns(table);
    }
    if (fileBytes() != bytes)
        broken("opening a file leaves it as it was", documentPath);

    {
        RecordSources sources;
        if (sources.bind(documentPath)) {
            walkPersons(sources);
            // Writing into whatever the file turned out to hold must fail
            // cleanly or succeed.
            for (DataSource *source : sources.personSources())
                source->Recordset().moveFirst();
            sources.setFieldText(0, QStringLiteral("试"));
            sources.setFieldText(FieldMap::longEditors().value(0), QString(300, u'长'));
            sources.updateAll();
            sources.detachAll();
        } else if (fileBytes() != bytes) {
            broken("a refused file is left as it was", documentPath);
        }
    }
    // Lets the scheduled commits run, as the program's event loop would.
    QCoreApplication::processEvents();
    removeDocument();
    return 0;
}
