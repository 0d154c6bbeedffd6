#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's one file dialog. Callers set title, filter, file name and
// whether it opens or saves; the folder is where the dialog was last pointed
// (setInitialDirectory), as one shared dialog would remember it. Tests put a
// scripted service in its place.
class DialogService
{
public:
    struct Request
    {
        QString title;
        // Descriptions and patterns separated by "|": "文档(*.tvx)|*.tvx|所有文件(*.*)|*.*".
        QString filter;
        QString fileName;
        bool save = false;
    };
    // accepted is false when the user cancelled; fileName is then empty.
    struct Result
    {
        bool accepted = false;
        QString fileName;
    };

    // A question with answers of its own ("当前人员", "全部人员").
    struct Choice
    {
        QString title;
        QString text;
        QStringList answers;
    };

    virtual ~DialogService() = default;
    virtual Result show(const Request &request) = 0;
    // Several existing files at once (request.save plays no part); empty
    // when the user cancelled.
    virtual QStringList showMany(const Request &request) = 0;
    // A folder; "" when the user cancelled.
    virtual QString chooseFolder(const QString &title) = 0;
    // The index of the answer taken; -1 when the user cancelled.
    virtual int choose(const Choice &choice) = 0;
    void setInitialDirectory(const QString &dir) { m_initialDirectory = dir; }
    QString initialDirectory() const { return m_initialDirectory; }

    // The "|"-separated filter as a Qt name filter list ("a (*.x);;b (*)").
    static QString qtFilter(const QString &filter);
    // The extension a saved name without one gets: that of the filter's
    // first pattern ("pdf" for "PDF文件(*.pdf)|*.pdf"), "" for "*.*".
    static QString defaultSuffix(const QString &filter);

private:
    QString m_initialDirectory;
};

// The real dialog, over QFileDialog.
class FileDialogService : public DialogService
{
public:
    explicit FileDialogService(QWidget *parent) : m_parent(parent) {}
    Result show(const Request &request) override;
    QStringList showMany(const Request &request) override;
    QString chooseFolder(const QString &title) override;
    int choose(const Choice &choice) override;

private:
    QWidget *m_parent;
};
