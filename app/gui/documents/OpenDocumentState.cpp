#include "gui/documents/OpenDocumentState.h"

#include "logic/records/DocumentFiles.h"
#include "logic/records/WorkingCopy.h"

void OpenDocumentState::adopt(const QString &path, const FileIdentity &identity)
{
    m_path = path;
    m_known = {path, identity};
    // The unnamed document lives in the program's own folder, which no
    // other program shares.
    if (DocumentFiles::samePath(path, WorkingCopy::unnamedPath()))
        m_lock.release();
    else
        m_lock.take(path);
}
