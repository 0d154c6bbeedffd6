/*
 * Reads and writes the two page shift texts under the shared keys, storing each exactly as typed.
 */
#include "logic/pagesetup/PageShift.h"

#include "logic/base/Settings.h"

PageShift PageShift::saved()
{
    return {Settings::read(RightKey), Settings::read(DownKey)};
}

void PageShift::saveRight(const QString &text)
{
    Settings::write(RightKey, text);
}

void PageShift::saveDown(const QString &text)
{
    Settings::write(DownKey, text);
}
