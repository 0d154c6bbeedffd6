#pragma once

#include <QString>
#include <functional>
#include <optional>

class DialogService;
class OpenDocument;
class Speaker;

// The file an export writes, as the clerk chooses it: the save dialog, the
// suffix added to a name without one, the documents and the program's
// working files refused, and replacing a file that is there asked in the
// balloon first. Each export keeps its own dialog, words and question.
class ExportTarget
{
public:
    struct Kind
    {
        // The save dialog's title and filter.
        QString title;
        QString filter;
        // Added to a name without one, without the dot ("pdf").
        QString suffix;
        // The kind of file as a refusal names it ("PDF").
        QString what;
        // The key of the question whether to replace a file.
        QString question;
    };
    struct Parts
    {
        DialogService &dialogs;
        Speaker &speaker;
        // The open document, which an export never overwrites.
        const OpenDocument &document;
        // Asks a question in the balloon with Yes and No; the answer comes
        // back through answer().
        std::function<void(const QString &key, const QString &text)> ask;
    };
    // What follows the choice.
    struct Steps
    {
        // The file may be written as path.
        std::function<void(const QString &path)> write;
        // No to the replace question: the export starts over.
        std::function<void()> again;
        // The chosen file is refused; the balloon has said why.
        std::function<void()> refused = [] {};
    };

    ExportTarget(const Parts &parts, const Kind &kind);

    // Shows the save dialog proposing fileName; nothing follows when it is
    // cancelled.
    void choose(const Steps &steps, const QString &fileName = QString());
    // The answer to the replace question: Yes (0) writes the file, No (1)
    // starts over.
    void answer(int button);
    // Whether the replace question waits for its answer.
    bool waiting() const { return m_waiting.has_value(); }

    // The file a chosen name stands for: "." and suffix added to a name
    // without an extension.
    static QString withSuffix(const QString &fileName, const QString &suffix);
    // Why a file of the kind named what, ending in suffix, must not be
    // written as path, or "" when it may: documents (documentPath the open
    // one), the program's working files, and links.
    static QString refusal(const QString &path, const QString &documentPath, const QString &suffix,
                           const QString &what);

private:
    struct Waiting
    {
        QString path;
        Steps steps;
    };

    Parts m_parts;
    Kind m_kind;
    std::optional<Waiting> m_waiting;
};
