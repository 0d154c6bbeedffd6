#pragma once

#include <QString>

// The document open in the window as the areas below the window see it: its
// file, and the one change they make to its state.
class OpenDocument
{
public:
    virtual ~OpenDocument() = default;
    // The document file; the unnamed document's file for a new document.
    virtual QString path() const = 0;
    // The user changed the document: it has unsaved changes now.
    virtual void markModified() = 0;
};
