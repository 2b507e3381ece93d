/*
 * Builds the program's modal message boxes; each call blocks in exec() until the box is answered.
 * The data-file check tells of a failed open through the plain message box.
 */
#include "platform/messages.h"

#include "data/recordtable.h"
#include "platform/programend.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace platform {

void showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("pelvaro"), text, QMessageBox::Ok, parent);
    box.exec();  // application-modal, centred on `parent` when there is one
}

bool confirmExit(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("終了"), QStringLiteral("終了しますか？") + QChar(u'\r'),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    labelYesNo(box);
    box.exec();
    // The button is compared, not its text, so labelYesNo cannot change the answer; Escape counts
    // as No.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void labelYesNo(QMessageBox& box)
{
    // button() gives null for a button the box lacks, so either may be absent.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("はい"));
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("いいえ"));
}

bool dataFileReadable(const data::LoadResult& result, QWidget* parent)
{
    if (!result.openFailed())
        return true;
    // Shown first, since the program may end right after.
    showMessage(parent, kDataFileMissing);
    if (result.mustEndProgram())
        endProgram();
    return false;
}

}  // namespace platform
