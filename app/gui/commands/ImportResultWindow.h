#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

// What an import of several exchange files came to, on screen until the
// user closes it: each file refused with its reason, each item changed on
// the way (cut, flagged, put elsewhere), and the report file to open.
// The window does not hold the program up: the imported persons are already
// in the document when it appears.
class ImportResultWindow : public QDialog
{
    Q_OBJECT
public:
    // One line of the list: the file it is about and what happened.
    struct Entry
    {
        QString file;
        QString text;
    };
    struct Result
    {
        QString heading;
        QList<Entry> refused;
        QList<Entry> changed;
        // The report file with the whole list; "" when it could not be written.
        QString reportFile;
    };

    explicit ImportResultWindow(const Result &result, QWidget *parent = nullptr);

    QLabel *heading() const { return m_heading; }
    // Two levels: a group for the refused files and one for the changed
    // items, each line under them one file's reason or change.
    QTreeWidget *list() const { return m_list; }
    QPushButton *openReportButton() const { return m_openReport; }
    QPushButton *closeButton() const { return m_close; }

    // The groups' captions, with the number of lines under them.
    static QString refusedCaption(qsizetype count);
    static QString changedCaption(qsizetype count);

signals:
    // 打开报告文件 was pressed: the report file is to be opened.
    void openReportRequested(const QString &path);

private:
    QLabel *m_heading;
    QTreeWidget *m_list;
    QPushButton *m_openReport;
    QPushButton *m_close;
};
