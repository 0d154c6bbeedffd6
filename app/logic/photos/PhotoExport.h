#pragma once

#include <QString>
#include <QStringList>

class DatabaseFile;

// Every person's photo written into a folder as 姓名_身份证号.jpg, or
// 姓名.jpg for a person without a number: names made safe for a file name
// as the batch output's, a repeated name numbered, nothing in the folder
// replaced.
namespace PhotoExport {

struct Result
{
    int written = 0;
    int withoutPhoto = 0;
    // "file: reason" for each photo that could not be written.
    QStringList failed;
};

// false (with the reason) when the persons of file cannot be read.
bool exportAll(DatabaseFile &file, const QString &folder, Result &result, QString *error);

} // namespace PhotoExport
