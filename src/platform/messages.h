#pragma once
#include <QString>

class QMessageBox;
class QWidget;
namespace data {
struct LoadResult;
}

namespace platform {

// The system's texts.
inline const QString kDataFileMissing = QStringLiteral("読み込みに必要なCSVファイルが見つかりません。");
inline const QString kPictureInvalid = QStringLiteral("読み込む画像データが不正か、または、存在しません。");
inline const QString kAlreadyRunning = QStringLiteral("すでに実行されています");

// A modal message with the default title "pelvaro", an OK button only and no icon.
void showMessage(QWidget* parent, const QString& text);

// The exit question: title "終了", text "終了しますか？" and a carriage return, Yes and No,
// the question icon. True for Yes.
bool confirmExit(QWidget* parent);

// Gives a box's Yes and No buttons the texts 「はい」「いいえ」, as a Japanese system's own
// message boxes label them, whatever language Qt speaks; their roles stay. Every Yes/No box
// goes through here.
void labelYesNo(QMessageBox& box);

// After a read of the data file: when the file could not be opened, tells the pupil and,
// for a guarded open, ends the program. True when the action may go on.
bool dataFileReadable(const data::LoadResult& result, QWidget* parent);

}  // namespace platform
