/*
 * Reads a package part into a tree of XmlNode values and writes such a tree back as XML.
 * readChildren consumes the reader's tokens recursively: each start tag becomes an element whose
 * children are read by a nested call until its end tag returns control to the caller.
 * XmlTree::read runs it on a holder node for the whole document and keeps only the first top-level
 * element. XmlTree::write walks the tree depth-first with writeNode. Namespace processing is off
 * on reading, so names and xmlns attributes go out exactly as they came in.
 */
#include "logic/word/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

// Word nests tables in tables, but not this deep; the limit keeps the
// recursion of a crafted part off the end of the stack.
constexpr int DeepestNesting = 256;

// Appends nodes to parent until the end tag that closes it, calling itself once per child element.
// It returns false with error set on excess depth, a DTD or a reader error. The holder node is
// depth 0 and the root element is read at depth 1, so an element met at depth 256 is refused: at
// most 256 nested element levels, root included.
bool readChildren(QXmlStreamReader &reader, XmlNode &parent, int depth, QString *error)
{
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (depth >= DeepestNesting) {
                *error = u"XML层次过深"_s;
                return false;
            }
            XmlNode node = XmlNode::element(reader.qualifiedName().toString(), reader.attributes());
            // The nested call consumes everything up to and including this element's end tag, so
            // the node is complete before it is moved in.
            if (!readChildren(reader, node, depth + 1, error))
                return false;
            parent.children.push_back(std::move(node));
            break;
        }
        // This closes parent, and the caller resumes with parent's next sibling.
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Characters:
            parent.children.push_back(XmlNode::characters(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            parent.children.push_back({XmlNode::Comment, {}, {}, reader.text().toString(), {}});
            break;
        case QXmlStreamReader::ProcessingInstruction:
            parent.children.push_back({XmlNode::Instruction,
                                       reader.processingInstructionTarget().toString(),
                                       {},
                                       reader.processingInstructionData().toString(),
                                       {}});
            break;
        case QXmlStreamReader::DTD:
            *error = u"含有文档类型定义"_s;
            return false;
        // Start and end of document and every other token leave no node.
        default:
            break;
        }
    }
    // The loop also stops on a reader error, so hasError tells a clean end from a broken part.
    if (reader.hasError())
        *error = reader.errorString();
    return !reader.hasError();
}

void writeNode(QXmlStreamWriter &writer, const XmlNode &node)
{
    switch (node.type) {
    case XmlNode::Element:
        writer.writeStartElement(node.name);
        // Attributes, including namespace declarations, are written by their qualified names,
        // which keeps their prefixes.
        for (const QXmlStreamAttribute &attribute : node.attributes)
            writer.writeAttribute(attribute.qualifiedName().toString(),
                                  attribute.value().toString());
        for (const XmlNode &child : node.children)
            writeNode(writer, child);
        writer.writeEndElement();
        break;
    case XmlNode::Text:
        writer.writeCharacters(node.text);
        break;
    case XmlNode::Comment:
        writer.writeComment(node.text);
        break;
    case XmlNode::Instruction:
        writer.writeProcessingInstruction(node.name, node.text);
        break;
    }
}

// Depth-first, so runs of text appear in document order.
void collectText(const XmlNode &node, QString &out)
{
    if (node.type == XmlNode::Text)
        out += node.text;
    for (const XmlNode &child : node.children)
        collectText(child, out);
}

} // namespace

XmlNode XmlNode::element(const QString &name, const QXmlStreamAttributes &attributes)
{
    XmlNode node;
    node.name = name;
    node.attributes = attributes;
    return node;
}

XmlNode XmlNode::characters(const QString &text)
{
    XmlNode node;
    node.type = Text;
    node.text = text;
    return node;
}

// The result points into children and becomes invalid once that vector reallocates or is cleared.
XmlNode *XmlNode::child(QStringView qualifiedName)
{
    for (XmlNode &node : children) {
        if (node.is(qualifiedName))
            return &node;
    }
    return nullptr;
}

const XmlNode *XmlNode::child(QStringView qualifiedName) const
{
    // Reuses the non-const search; nothing is modified.
    return const_cast<XmlNode *>(this)->child(qualifiedName);
}

// An absent attribute and an empty one both give an empty string.
QString XmlNode::attribute(QStringView qualifiedName) const
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == qualifiedName)
            return attribute.value().toString();
    }
    return QString();
}

// An existing attribute of that name is replaced where it stands, keeping the order; otherwise it
// goes last.
void XmlNode::setAttribute(const QString &qualifiedName, const QString &value)
{
    for (QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == qualifiedName) {
            attribute = QXmlStreamAttribute(qualifiedName, value);
            return;
        }
    }
    attributes.append(qualifiedName, value);
}

QString XmlNode::allText() const
{
    QString out;
    collectText(*this, out);
    return out;
}

namespace XmlTree {

std::optional<XmlNode> read(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader reader(bytes);
    // Prefixes stay as written: the part's other readers know them so.
    reader.setNamespaceProcessing(false);
    XmlNode document;
    // document is only a holder for the top-level tokens.
    if (!readChildren(reader, document, 0, error))
        return std::nullopt;
    // Comments or instructions before the root are dropped with the holder.
    for (XmlNode &node : document.children) {
        if (node.type == XmlNode::Element)
            return std::move(node);
    }
    *error = u"没有根元素"_s;
    return std::nullopt;
}

QByteArray write(const XmlNode &root)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // Passing true writes standalone="yes" in the declaration.
    writer.writeStartDocument(u"1.0"_s, true);
    writeNode(writer, root);
    writer.writeEndDocument();
    return bytes;
}

} // namespace XmlTree
