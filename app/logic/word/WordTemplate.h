#pragma once

#include "logic/reports/Filling.h"
#include "logic/word/DocxPackage.h"
#include "logic/word/XmlTree.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A Word template of the approval form (.docx) and the documents filled
// from it: the placeholders of the HTML templates ("[姓名]",
// "[出生日期:yyyy.mm]", "[简历]", "[照片]") replaced in word/document.xml by
// the person's values as the HTML form shows them, also where Word has split
// a placeholder over several runs. A value of several lines becomes a
// paragraph a line, the résumé with its text indented under itself after the
// period; the photo an inline picture sized to its cell; the row holding
// "[其他家庭成员行]" a row for each family member after the sixth (their
// five items in its cells from the placeholder's on), or nothing. What looks
// like a placeholder but is none stays as typed.
class WordTemplate
{
public:
    // nullopt when the bytes are no Word document; error then says why.
    static std::optional<WordTemplate> open(const QByteArray &bytes, QString *error);
    // The template file at path; error then is the message to show.
    static std::optional<WordTemplate> load(const QString &path, QString *error);

    // The document for person, with photoJpeg as the photo (none when empty
    // or not a picture); empty, error saying why, when it could not be made.
    QByteArray fill(const Filling::Person &person, const Filling::Context &context,
                    const QByteArray &photoJpeg, QString *error) const;

    // The shipped template in the application folder.
    static const QString ShippedName;
    static QString shippedPath();

private:
    WordTemplate(DocxPackage package, XmlNode document, XmlNode relationships,
                 XmlNode contentTypes);

    DocxPackage m_package;
    XmlNode m_document;
    XmlNode m_relationships;
    XmlNode m_contentTypes;
};
