/*
 * Converts description|pattern filter strings into Qt file-dialog filters and default suffixes.
 * FileDialogService shows modal file, folder and choice dialogs over m_parent. The file and folder
 * dialogs open in the last directory, which they update only when the user accepts.
 */
#include "gui/widgets/DialogService.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

// Reads the parts in pairs and ignores an odd last part: "图片(*.jpg;*.png)|*.jpg;*.png|所有文件|*.*"
// gives "图片 (*.jpg *.png);;所有文件 (*)".
QString DialogService::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        // "*.*" means every file, with or without an extension.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        patterns.replace(u';', u' ');
        QString description = parts.at(i);
        const qsizetype paren = description.indexOf(u'(');
        if (paren >= 0)
            description.truncate(paren);
        filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

// Only the first pattern of the first pair counts: "*.pdf" gives "pdf", and "*.*" gives nothing,
// since "*" still contains '*'; fewer than two parts also gives nothing.
QString DialogService::defaultSuffix(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2)
        return QString();
    const QString pattern = parts.at(1).section(u';', 0, 0).trimmed();
    const QString suffix = pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
    return suffix.contains(u'*') ? QString() : suffix;
}

DialogService::Result FileDialogService::show(const Request &request)
{
    QFileDialog dialog(m_parent, request.title, initialDirectory(), qtFilter(request.filter));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // An open dialog gets no suffix, so it does not add one to the name the user types.
    if (request.save)
        dialog.setDefaultSuffix(defaultSuffix(request.filter));
    Result result;
    // An accepted dialog with no selection is treated as a cancel, and the directory is kept only
    // on success.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result.accepted = true;
        result.fileName = dialog.selectedFiles().constFirst();
        setInitialDirectory(dialog.directory().absolutePath());
    }
    return result;
}

QStringList FileDialogService::showMany(const Request &request)
{
    QFileDialog dialog(m_parent, request.title, initialDirectory(), qtFilter(request.filter));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling returns an empty list and leaves the last directory unchanged.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    setInitialDirectory(dialog.directory().absolutePath());
    return dialog.selectedFiles();
}

QString FileDialogService::chooseFolder(const QString &title)
{
    QFileDialog dialog(m_parent, title, initialDirectory());
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString folder = dialog.selectedFiles().constFirst();
    // The chosen folder itself, not its parent, becomes the next starting directory.
    setInitialDirectory(folder);
    return folder;
}

// Returns the index of the clicked answer, with the first answer as the default; Cancel or any
// other button gives -1, because indexOf does not find it.
int FileDialogService::choose(const Choice &choice)
{
    QMessageBox box(QMessageBox::Question, choice.title, choice.text, QMessageBox::Cancel,
                    m_parent);
    box.setObjectName(QStringLiteral("ChoiceDialog"));
    QList<QAbstractButton *> buttons;
    for (const QString &answer : choice.answers)
        buttons << box.addButton(answer, QMessageBox::AcceptRole);
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(buttons.constFirst()));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}
