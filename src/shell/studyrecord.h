#pragma once
// The record window as the program opens it: from the File menu over the main window, or alone
// (`tessimora --record`); either way its review buttons open the quizzes in review mode.
//
//   ﾌｧｲﾙ > 学習の記録 ──> RecordWindow (modal, the record read afresh)
//       「苦手な岩石で…」 ──> mondai2 / mondai3 in review mode, modal over it
//       「クラスの記録を見る」 ──> the teacher's class view, modal over it

class QString;
class QWidget;

namespace record {
class RecordWindow;
}

namespace shell {

// The folder of the record the quizzes write to now; the user's state folder while
// recording is off.
QString recordFolder();
// Gives the window what its buttons open: the quizzes in review mode, the class view.
void offerOpeners(record::RecordWindow& window);
// The record window, modal over `owner`; returns once it has closed.
void openRecordWindow(QWidget* owner);

}  // namespace shell
