#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>
#include <vector>

// A part of a Word package as a tree of elements and texts, read with
// QXmlStreamReader and written back with QXmlStreamWriter. Names stay as the
// part spells them ("w:p"), namespace declarations as plain attributes, so a
// part comes back with the prefixes its other parts and Word rely on.
struct XmlNode
{
    enum Type { Element, Text, Comment, Instruction };
    Type type = Element;
    // The element's qualified name, or a processing instruction's target.
    QString name;
    QXmlStreamAttributes attributes;
    // A text's characters, a comment's text or an instruction's data.
    QString text;
    std::vector<XmlNode> children;

    static XmlNode element(const QString &name, const QXmlStreamAttributes &attributes = {});
    static XmlNode characters(const QString &text);

    bool is(QStringView qualifiedName) const { return type == Element && name == qualifiedName; }
    // The first child element of that name, or nullptr.
    XmlNode *child(QStringView qualifiedName);
    const XmlNode *child(QStringView qualifiedName) const;
    QString attribute(QStringView qualifiedName) const;
    void setAttribute(const QString &qualifiedName, const QString &value);
    // The characters of every text below the node, in order.
    QString allText() const;
};

namespace XmlTree {

// The part's root element; nullopt when the bytes are no well-formed XML,
// carry a document type (a package part never does) or nest deeper than a
// part sensibly does. error then says why.
std::optional<XmlNode> read(const QByteArray &bytes, QString *error);
// The part as UTF-8, with an XML declaration saying it stands alone.
QByteArray write(const XmlNode &root);

} // namespace XmlTree
