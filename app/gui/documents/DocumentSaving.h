#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class Assistant;
class DialogService;
class EditorWrites;
class OpenDocumentState;
class QuestionAnswers;
class RecentDocuments;
class RecordSources;
class WorkingCopy;

// Saving the open document as the user meets it: Save, Save As with its
// questions (a file that exists, a file another program has open, a document
// another clerk saved meanwhile) and "save, then go on" for what waits for a
// save. Every edit goes into the working copy first, which is then copied
// over the document file; a save that fails says so and leaves the document
// file and the user's work as they were.
class DocumentSaving : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        OpenDocumentState &state;
        WorkingCopy &copy;
        RecordSources &sources;
        EditorWrites &editorWrites;
        Assistant &assistant;
        DialogService &dialogs;
        RecentDocuments &recent;
        // ValidateRecord: may the current person be left?
        std::function<bool()> validateRecord;
    };

    explicit DocumentSaving(Parts parts, QObject *parent = nullptr);

    // Toolbar button 2: validate, then save shortly after (the timer named
    // Timer保存).
    void saveCommand();
    // Saves as saveCommand does, then goes on with next once a save has
    // made the document unmodified; waitingStatus shows meanwhile. A
    // cancelled Save As calls next off.
    void saveThen(const QString &waitingStatus, std::function<void()> next);
    // A save is about to run, or an action waits for one.
    bool savePending() const;
    // An action waits for a save to finish.
    bool waitingForSave() const { return bool(m_afterSave); }
    void save();
    void saveAs();
    // Writes the current rows of the five data sources into the working
    // copy; false when one of them could not be written.
    bool storeAllRecords();

    // The branches of the questions saving asks.
    void addAnswers(QuestionAnswers &answers);

signals:
    // The program state's text in the status row.
    void statusChanged(const QString &text);
    // A cancelled Save As ends the waiting state.
    void waitingEnded();

private:
    // Copies the working copy over the document file, whatever happened to
    // the file since; a failure is said in the balloon.
    void saveOverDocument();
    void overwriteAfterSaveAs();
    // The copy saved under the name chosen in Save As becomes the document.
    void adoptChosen(const QString &target);
    void reportSaveAsFailure();
    // A save made the document unmodified: the status says so and the
    // action that waited for it goes on.
    void saved();
    // Goes on with the action that waited for a save, once the save's own
    // steps have ended.
    void continueAfterSave();

    Parts m_parts;
    // The file chosen in the last Save As dialog, for the overwrite answer.
    QString m_chosenFile;
    // Runs the save shortly after the command, so the command's own events end first.
    QTimer m_saveTimer{this};
    // What goes on after the next save.
    std::function<void()> m_afterSave;
};
